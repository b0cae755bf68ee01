#pragma once

#include "foundation/Error.h"

#include <QString>

namespace kestrelay {

// Why the send step could not schedule a campaign. The send step shows the description.
class CampaignSchedulingError : public Error
{
public:
    enum class Kind {
        missingSignature,     // the sender's closing could not be locked into the schedule
        campaignMissing,      // the campaign is no longer in the store
        tooSoon,              // the start is less than two minutes ahead
        notReady,             // review issues, a missing test mail or nobody to send to
        integrityUnavailable, // the campaign's fingerprint could not be computed
    };

    explicit CampaignSchedulingError(Kind kind);
    static CampaignSchedulingError missingSignature(QString senderAddress);

    Kind kind() const { return m_kind; }
    // The sender of missingSignature, empty for the other kinds.
    const QString &senderAddress() const { return m_senderAddress; }
    QString description() const override;
    // Never names the address, which is private.
    const char *what() const noexcept override;

    bool operator==(const CampaignSchedulingError &other) const
    {
        return m_kind == other.m_kind && m_senderAddress == other.m_senderAddress;
    }

private:
    Kind m_kind;
    QString m_senderAddress;
};

} // namespace kestrelay
