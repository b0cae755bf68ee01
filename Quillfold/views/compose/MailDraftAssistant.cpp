/*
 * Runs a draft request as a coroutine and reports its progress through stateChanged().
 * requestDraft() cancels the token of the request before, makes a new one and starts generate(),
 * which keeps its own copy and checks it after the wait, before it touches any member.
 */
#include "views/compose/MailDraftAssistant.h"

#include "foundation/Error.h"
#include "foundation/TextRules.h"
#include "text/MailIntelligence.h"

namespace kestrelay {

MailDraftAssistant::MailDraftAssistant(QString languageCode, QStringList allowedTokens,
                                       std::shared_ptr<LanguageModel> model, QObject *parent)
    : QObject(parent)
    , m_languageCode(std::move(languageCode))
    , m_allowedTokens(std::move(allowedTokens))
    , m_model(std::move(model))
{}

MailDraftAssistant::~MailDraftAssistant()
{
    // The request's coroutine outlives the assistant; cancelled, it never touches it again.
    m_cancellation.cancel();
}

void MailDraftAssistant::setBrief(const QString &brief)
{
    if (brief == m_brief)
        return;
    m_brief = brief;
    emit briefChanged();
}

bool MailDraftAssistant::canGenerate(QStringView brief)
{
    // The limit counts graphemes, so a letter with a combining accent is one, not two.
    return !isBlank(brief) && graphemeCount(brief) <= MailIntelligence::maximumBriefLength;
}

void MailDraftAssistant::requestDraft()
{
    ++m_requestID;
    m_cancellation.cancel();
    // A cancelled token cannot serve the new request; the older coroutine still holds its copy of
    // the old one.
    m_cancellation = CancellationToken();
    setState(DraftAssistantState::loading());
    QCoro::Task<> run = generate(m_cancellation);
}

void MailDraftAssistant::cancel()
{
    // Leaves m_state as it is and emits nothing: a request cancelled while loading stays `loading`
    // until requestDraft() runs again.
    m_cancellation.cancel();
}

QCoro::Task<> MailDraftAssistant::generate(CancellationToken cancellation)
{
    const MailIntelligence service(m_model);
    QCoro::Task<MailDraftSuggestion> request =
        service.generateDraft(m_brief, m_languageCode, m_tone, m_length, m_allowedTokens, cancellation);
    DraftAssistantState next;
    try {
        MailDraftSuggestion suggestion = co_await request;
        next = DraftAssistantState::ready(std::move(suggestion));
    } catch (const TaskCancelled &) {
        // Leaves without a state change, as `this` may already be destroyed.
        co_return;
    } catch (const Error &error) {
        next = DraftAssistantState::failed(error.description());
    }
    // A newer request, or the sheet's closing, cancelled this one: its answer is not shown, and
    // `this` may be gone.
    if (cancellation.isCancelled())
        co_return;
    setState(std::move(next));
}

void MailDraftAssistant::setState(DraftAssistantState state)
{
    m_state = std::move(state);
    emit stateChanged();
}

} // namespace kestrelay
