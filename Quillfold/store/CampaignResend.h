#pragma once

#include <QSet>
#include <QUuid>

// Recovering after a run: resending chosen recipients as a campaign of their own, and confirming
// by hand the messages the user found in the mail client's sent folder. A part of the campaign
// store, reached as `store.resend()`.

namespace kestrelay {

class CampaignStore;
class MailService;
class StoreEditor;
class SuppressionList;

class CampaignResend
{
public:
    // `campaigns` is the store's owner, which keeps the campaigns and their attachment files.
    CampaignResend(StoreEditor &editor, CampaignStore &campaigns, const SuppressionList &suppression);

    // Makes a draft campaign at the review step for the selected recipients of a finished or
    // stopped campaign, each locked to the sender of its message: the message kept from the run,
    // else the one rendered now with the sender's closing in the campaign language from
    // `mailService`. Their attachments are copied for it. The new campaign is put first, selected
    // and saved; the source gains a `resendPrepared` log entry per recipient. Throws, with nothing
    // changed: DeliveryRecoveryError `unavailable` for a running, paused or scheduled source, an
    // empty selection, an id that names no recipient, a recipient not sent, failed or uncertain,
    // or now on the suppression list, or a message that cannot be built; `missingAttachment` for
    // a missing attachment file; AttachmentFileError when a copy fails.
    QUuid prepareResend(const QUuid &sourceCampaignID, const QSet<QUuid> &recipientIDs, const MailService &mailService);
    // The user found these messages in the mail client's sent folder: the selected failed or
    // uncertain recipients become sent, each with a `manualSent` log entry; others are skipped.
    // Does nothing for a running, paused or scheduled campaign.
    void confirmManualSend(const QUuid &campaignID, const QSet<QUuid> &recipientIDs);

private:
    StoreEditor &m_editor;
    CampaignStore &m_campaigns;
    const SuppressionList &m_suppression;
};

} // namespace kestrelay
