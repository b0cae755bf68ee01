#pragma once

#include "views/review/ReviewActionRules.h"
#include "views/review/ReviewWorkingAction.h"

#include <QObject>
#include <QString>
#include <QUuid>

#include <exception>
#include <memory>
#include <optional>

// What the review step's actions do, without their widgets. "Öppna i Mail" composes the shown
// message as a visible draft and a test composes a real mail from one sender to the user's own
// address ("testRecipientEmail" in the settings); both reach the mail client only through the
// sending service, which also records a sent test. At most one action runs at a time and none is
// cancelled. A failure becomes what its alert offers, and the settings that can fix it are
// opened from here.
//
// GUI thread only; the document, the services and the preview model must outlive it.

namespace kestrelay {

class CampaignDocument;
class MailService;
class ReviewPreviewModel;
class SendingService;
class SettingsStore;

class ReviewActionsModel : public QObject
{
    Q_OBJECT

public:
    struct Inputs
    {
        // The campaign shown.
        CampaignDocument &document;
        // Only for the campaign's closings and the mail client's permissions; mail goes through
        // `sending`.
        MailService &mailService;
        SendingService &sending;
        // Keeps the test address; never null.
        std::shared_ptr<SettingsStore> settings;
        const ReviewPreviewModel &preview;
    };

    explicit ReviewActionsModel(Inputs inputs, QObject *parent = nullptr);
    ~ReviewActionsModel() override;

    // The review screen's rules for the campaign as it is now.
    ReviewScreenModel screen() const;
    const std::optional<ReviewWorkingAction> &workingAction() const { return m_workingAction; }
    // The recipient whose draft was opened last.
    const std::optional<QUuid> &draftOpenedRecipientID() const { return m_draftOpenedRecipientID; }

    // The test address as the user typed it.
    QString testAddress() const;
    void setTestAddress(const QString &address);

    // Opens the shown recipient's message as a draft; nothing while an action runs or before the
    // message is rendered.
    void openDraft();
    // Sends the shown recipient's message from one of the campaign's senders to the test address;
    // nothing while an action runs, for an address that is not the campaign's sender, or without
    // its closing.
    void sendTest(const QString &senderAddress);
    // "Kräv före utskick".
    void setTestRequired(bool required);

    ReviewActionRules::Failure failureFor(const std::exception_ptr &failure) const;
    // The system's permission prompt, asked once per run of the app.
    void requestAccessibilityPrompt();
    void openAccessibilitySettings();
    void openAutomationSettings();

signals:
    // The test address changed.
    void changed();
    void workingActionChanged();
    // An action ended; `failure` is the mail service's error, or none.
    void actionFinished(std::exception_ptr failure);

private:
    void setWorkingAction(const std::optional<ReviewWorkingAction> &action);
    void finish(const std::exception_ptr &failure);

    Inputs m_inputs;
    std::optional<ReviewWorkingAction> m_workingAction;
    std::optional<QUuid> m_draftOpenedRecipientID;
};

} // namespace kestrelay
