#pragma once

#include "foundation/CancellationToken.h"
#include "text/LanguageModel.h"
#include "text/MailDraftChoices.h"
#include "views/compose/DraftAssistantState.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>

// What the drafting sheet knows and does, without its widgets: the user's brief, tone and length,
// the request counter and the state, and the one draft request under way. Each request asks the
// drafting service with the campaign's language and allowed tokens; a newer request, or closing
// the sheet, cancels the one before it, whose late answer is then dropped. GUI thread only.

namespace kestrelay {

class MailDraftAssistant : public QObject
{
    Q_OBJECT

public:
    // The model must answer on the GUI thread; the assistant keeps it alive while it asks.
    MailDraftAssistant(QString languageCode, QStringList allowedTokens, std::shared_ptr<LanguageModel> model,
                       QObject *parent = nullptr);
    // Cancels a request under way.
    ~MailDraftAssistant() override;

    const QString &languageCode() const { return m_languageCode; }
    const QStringList &allowedTokens() const { return m_allowedTokens; }

    const QString &brief() const { return m_brief; }
    void setBrief(const QString &brief);
    MailDraftTone tone() const { return m_tone; }
    void setTone(MailDraftTone tone) { m_tone = tone; }
    MailDraftLength length() const { return m_length; }
    void setLength(MailDraftLength length) { m_length = length; }

    // How many drafts were asked for; 0 until the first.
    int requestID() const { return m_requestID; }
    const DraftAssistantState &state() const { return m_state; }

    // A brief the sheet may send: something besides white space, and at most the service's limit
    // as typed. The service counts the trimmed brief, so a brief at the limit followed by a line
    // break is refused here although the service would take it.
    static bool canGenerate(QStringView brief);
    bool canGenerate() const { return canGenerate(m_brief); }

    // Asks for a new draft with the current brief, tone and length; the state becomes `loading`
    // at once, and the offered draft or failure text gives way. A request under way is cancelled.
    void requestDraft();
    // The sheet closes: a request under way is cancelled and its answer dropped.
    void cancel();

signals:
    void briefChanged();
    void stateChanged();

private:
    QCoro::Task<> generate(CancellationToken cancellation);
    void setState(DraftAssistantState state);

    QString m_languageCode;
    QStringList m_allowedTokens;
    std::shared_ptr<LanguageModel> m_model;
    QString m_brief;
    MailDraftTone m_tone = MailDraftTone::warmProfessional;
    MailDraftLength m_length = MailDraftLength::medium;
    int m_requestID = 0;
    DraftAssistantState m_state;
    CancellationToken m_cancellation;
};

} // namespace kestrelay
