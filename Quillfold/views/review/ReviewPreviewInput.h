#pragma once

#include "model/CampaignLanguage.h"
#include "model/CampaignSender.h"
#include "model/MessageVariant.h"
#include "model/Recipient.h"
#include "model/SenderLocalizedClosing.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Everything in a campaign and in the mail service's closings that the review preview depends
// on, copied compactly. The review step keeps the input of its last computation and computes
// again only when a newly built input differs, so equality decides when the expensive work (the
// delivery plan and rendering every planned message) happens. Building one is cheap: the copies
// share their text with the campaign.
//
// What does not change the preview stays out: a recipient's status message and hand-over
// times, the case and surrounding blanks of its preferred sender, and the closings of senders
// that are not active or of other languages. Text compares by canonical equivalence, as records
// do; RTF compares byte for byte.

namespace kestrelay {

struct Campaign;

struct ReviewPreviewInput
{
    struct RecipientInput
    {
        QUuid id;
        QString name;
        QString email;
        QString company;
        ContactFields fields;
        std::optional<QString> preferredSenderAddress; // trimmed, lower-cased; absent when blank
        RecipientStatus status = RecipientStatus::pending;

        bool operator==(const RecipientInput &other) const;
    };

    QList<RecipientInput> recipients; // every recipient, in list order, whatever its status
    QList<MessageVariant> variants;   // the main message first
    QList<CampaignSender> activeSenders;
    SenderAssignments senderAssignments; // empty when the campaign has none
    qint64 maximumPerRun = 0;
    QString languageCode; // the campaign language
    // The active senders' closings in the campaign language, in the mail service's order.
    QList<SenderLocalizedClosing> senderClosings;

    bool operator==(const ReviewPreviewInput &other) const;
};

// The language a campaign's messages are written in: its own normalised code, else the user's
// first preferred language.
QString reviewCampaignLanguage(const Campaign &campaign,
                               const QStringList &preferredLanguages = CampaignLanguage::preferredLanguages());

// The input for the campaign as it is now and the mail service's closings (of every sender in
// every language). No side effects.
ReviewPreviewInput makeReviewPreviewInput(const Campaign &campaign,
                                          const QList<SenderLocalizedClosing> &senderClosings);

} // namespace kestrelay
