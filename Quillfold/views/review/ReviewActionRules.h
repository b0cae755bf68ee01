#pragma once

#include "mail/MailService.h"
#include "mail/OutgoingMail.h"
#include "model/Campaign.h"
#include "model/DeliveryLog.h"
#include "views/review/ReviewScreenModel.h"

#include <QString>

#include <exception>
#include <optional>

// The rules behind the review step's two mail-client actions, a real test mail from one sender
// and the shown message opened as a visible draft: when each may run and why not, what the test
// mail and its log entry hold, what the "Kräv före utskick" toggle does to the status, and what a
// failed action shows. Widget-free; every text is already localised.

namespace kestrelay {

class ReviewActionRules
{
public:
    // `testRecipientEmail` as the user typed it.
    ReviewActionRules(const ReviewScreenModel &screen, QString testRecipientEmail);

    // A resend reuses the kept messages and so needs no closing.
    bool hasSignature(const QString &senderAddress) const;
    // None: the draft may be opened for the recipient.
    std::optional<QString> draftBlockReason(const Recipient &recipient) const;
    // None: a test may be sent from the sender.
    std::optional<QString> testBlockReason(const QString &senderAddress) const;
    // The orange hint under the field: shown for a typed address that is not valid, not for an
    // empty field.
    bool showsTestAddressHint() const;

    // The test copy of a recipient's rendered message from the tested sender to the test address
    // (trimmed): "Test – <name>" (the recipient's address when the name is blank).
    static OutgoingMail testMail(const Recipient &recipient, const RenderedMessage &message,
                                 const QString &testedSender, const QString &testAddress,
                                 const QList<QUrl> &attachments);

    // The status after "Kräv före utskick" was set on `campaign` (which holds the new value). Only
    // a campaign that is a draft or ready changes: turned on with untested senders it becomes a
    // draft; otherwise without review issues it is ready; else it keeps its status.
    static CampaignStatus statusAfterTestRequirement(const Campaign &campaign);

    // What a failed action shows.
    struct Failure
    {
        enum class Kind { promptOnly, alert };
        enum class Button { none, accessibilitySettings, automationSettings };

        Kind kind = Kind::alert;
        QString message;
        Button button = Button::none;

        bool operator==(const Failure &) const = default;
    };
    // The first accessibility refusal of an untrusted process in a run of the app only asks the
    // system for the permission prompt; every later failure shows the alert, with a button to the
    // settings that can fix it.
    static Failure failure(const std::exception_ptr &error, bool trusted, bool hasRequestedPrompt,
                           MailService::ConnectionState::Kind connection);

private:
    const ReviewScreenModel &m_screen;
    QString m_testRecipientEmail;
};

} // namespace kestrelay
