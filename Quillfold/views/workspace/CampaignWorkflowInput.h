#pragma once

#include "model/Campaign.h"

#include <QList>
#include <QString>

#include <optional>

// The parts of a campaign its workflow snapshot is computed from: the message variants, the
// active senders, and each recipient's status and preferred sender. The workspace builds it on
// every change of the campaign and computes the snapshot again only when it differs, so that a
// new title, test requirement or pacing does not convert every body's RTF again.

namespace kestrelay {

struct CampaignWorkflowInput
{
    struct RecipientInput
    {
        RecipientStatus status = RecipientStatus::pending;
        // Trimmed and lower-cased; absent when the recipient has none or only white space.
        std::optional<QString> preferredSenderAddress;

        bool operator==(const RecipientInput &) const = default;
    };

    QList<MessageVariant> variants; // Campaign::messageVariants()
    QList<CampaignSender> activeSenders;
    QList<RecipientInput> recipients; // in list order

    static CampaignWorkflowInput from(const Campaign &campaign);

    // Variants, then senders, then recipients, element by element with each type's own equality.
    bool operator==(const CampaignWorkflowInput &) const = default;
};

} // namespace kestrelay
