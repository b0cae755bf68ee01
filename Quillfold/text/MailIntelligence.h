#pragma once

#include "foundation/CancellationToken.h"
#include "text/LanguageModel.h"
#include "text/MailDraftChoices.h"
#include "text/MailDraftSuggestion.h"
#include "text/MailIntelligenceAvailability.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>

// Drafts a subject and a plain-text body for a campaign message from the user's brief with the
// on-device language model. The draft is written in the campaign's language, may use only the
// campaign's own {{Token}} variables, and is cleaned and checked before it is offered: the
// sender's closing is added separately, so closing phrases and everything below them are cut.
// A draft that fails a check is discarded whole.
//
// The service has no switch of its own; whether drafting is offered at all is the sheet's
// business. GUI thread; several drafts may be under way at once, each in its own session.

namespace kestrelay {

class MailIntelligence
{
public:
    // Limits in characters as a person counts them, after trimming.
    static constexpr qsizetype maximumBriefLength = 2000;
    static constexpr qsizetype maximumSubjectLength = 200;
    static constexpr qsizetype maximumBodyLength = 8000;

    explicit MailIntelligence(std::shared_ptr<LanguageModel> model);

    // Whether the model can write drafts in the language: never `temporarilyDisabled` and never
    // `requiresMacOS26` (the system check belongs to generateDraft).
    MailIntelligenceAvailability availability(const QString &languageCode) const;

    // A checked draft for the brief. Fails with MailIntelligenceError, checked in this order: an
    // empty brief, a brief over the limit, a system without models, a model unavailable for the
    // language; then any failure of the model becomes `generationFailed` and the checks of
    // validatedSuggestion() apply. When `cancellation` is raised before the answer is used, fails
    // with TaskCancelled and the answer is dropped. The task keeps the model alive by itself.
    QCoro::Task<MailDraftSuggestion> generateDraft(QString brief, QString languageCode, MailDraftTone tone,
                                                   MailDraftLength length, QStringList allowedTokens,
                                                   CancellationToken cancellation = {}) const;

    // The model's instructions: eight Swedish lines for a Swedish campaign, nine English ones for
    // any other language, joined by line feeds. `variables` is the text that lists the allowed
    // tokens.
    static QString instructions(const QString &languageCode, MailDraftTone tone, MailDraftLength length,
                                const QString &variables);

    // The subject trimmed and the body cleaned, when both are within their limits and every token
    // in them is one of `allowedTokens`, exactly as written there. Throws MailIntelligenceError
    // `invalidOutput` or `unsafeVariables`.
    static MailDraftSuggestion validatedSuggestion(const QString &subject, const QString &body,
                                                   const QStringList &allowedTokens);

    // The body split into lines at every line-break character (so a CR LF pair leaves an empty
    // line between), cut at the first line that starts with a closing phrase ("Med vänlig
    // hälsning", "Best regards", … in any case and with or without accents) together with every
    // line after it, joined with line feeds and trimmed.
    static QString cleanedBody(QStringView body);

private:
    std::shared_ptr<LanguageModel> m_model;
};

} // namespace kestrelay
