#include "store/CampaignStore.h"

#include "foundation/TextRules.h"
#include "store/CampaignRunState.h"

#include <algorithm>

namespace kestrelay {

void CampaignStore::markRunStarted(const QUuid &campaignID)
{
    updateCampaign(campaignID, [](Campaign &campaign) {
        campaign.status = CampaignStatus::running;
        campaign.step = CampaignStep::send;
    });
}

void CampaignStore::markCampaignPaused(const QUuid &campaignID)
{
    setCampaignStatus(campaignID, CampaignStatus::paused);
}

void CampaignStore::markCampaignRunning(const QUuid &campaignID)
{
    setCampaignStatus(campaignID, CampaignStatus::running);
}

void CampaignStore::setCampaignStatus(const QUuid &campaignID, CampaignStatus status)
{
    updateCampaign(campaignID, [&](Campaign &campaign) { campaign.status = status; });
}

void CampaignStore::markRunFinished(const QUuid &campaignID, bool cancelled)
{
    updateCampaign(campaignID, [&](Campaign &campaign) {
        // Only `pending` is left to send: failed and uncertain recipients are finished business
        // for this run, and the campaign shows them as problems.
        const bool anyPending = std::any_of(campaign.recipients.cbegin(), campaign.recipients.cend(),
                                            [](const Recipient &r) { return r.status == RecipientStatus::pending; });
        if (cancelled)
            campaign.status = CampaignStatus::cancelled;
        else
            campaign.status = anyPending ? CampaignStatus::ready : CampaignStatus::completed;
    });
}

void CampaignStore::markScheduleNeedsAttention(const QUuid &campaignID, const QString &message)
{
    updateCampaign(campaignID, [&](Campaign &campaign) {
        if (campaign.schedule)
            applyScheduleNeedsAttention(campaign, *campaign.schedule, message);
    });
}

void CampaignStore::markTestEmailSent(const QUuid &campaignID, const QString &senderAddress)
{
    const Timestamp now = m_editor.now();
    updateCampaign(campaignID, [&](Campaign &campaign) {
        QMap<QString, Timestamp> dates = campaign.senderTestDates.value_or(QMap<QString, Timestamp>());
        // The key under which hasTestEmailForSender() looks.
        dates.insert(normalizedEmail(senderAddress), now);
        campaign.senderTestDates = dates;
        if (campaign.activeSenders().size() == 1)
            campaign.testSentAt = now;
        // A test sent while the campaign is scheduled, running or finished (it may complete after
        // the campaign moved on) says nothing about its readiness.
        if (campaign.status == CampaignStatus::draft || campaign.status == CampaignStatus::ready)
            campaign.status = statusByTestRule(campaign);
    });
}

void CampaignStore::cancelSchedule(const QUuid &campaignID)
{
    updateCampaign(campaignID, [](Campaign &campaign) {
        campaign.schedule.reset();
        campaign.status = statusByTestRule(campaign);
    });
}

QCoro::Task<std::optional<CampaignSchedule>> CampaignStore::takeSchedule(const QUuid &campaignID)
{
    const qsizetype index = m_editor.campaignIndex(campaignID);
    if (index < 0 || !campaigns().at(index).schedule)
        co_return std::nullopt;
    Campaign &campaign = m_editor.state().campaigns[index];
    const CampaignSchedule taken = *campaign.schedule;
    campaign.schedule.reset();
    campaign.status = CampaignStatus::ready;
    campaign.updatedAt = m_editor.now();
    m_editor.announce(StoreChange(StoreChange::Records::campaigns, StoreChange::Kind::edited, {campaignID}));
    // Written before the run starts: if the app dies during the run, the file must not hold a
    // schedule that would start it again on the next launch. A failed write stops the run anyway
    // (the engine does not start while saving is unhealthy).
    QCoro::Task<std::optional<PersistenceError>> written = m_persistence.saveNowAsync();
    co_await written;
    co_return taken;
}

} // namespace kestrelay
