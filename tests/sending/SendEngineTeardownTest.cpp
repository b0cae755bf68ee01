#include "SendingTestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonDocument>

using namespace kestrelay;
using namespace kestrelay::sendingtest;
using namespace Qt::StringLiterals;

namespace {

// Where a run stands when its engine is destroyed.
enum class TeardownMoment {
    beforeFirstStep, // started, the event loop not yet turned
    betweenMessages, // the countdown before the second message
    pausedByUser,    // the user's pause, before any message
    duringHandoff,   // the first handoff held open by the mail client
    duringProbe,     // a resend's readiness check held open by the mail client
};

struct TeardownCase
{
    const char *name;
    TeardownMoment moment;
};

void PrintTo(const TeardownCase &teardownCase, std::ostream *out)
{
    *out << teardownCase.name;
}

// An engine of its own, destroyed in the middle of a run. The run's frames hold the closings the
// run was started with (copied into its context): the test's map is shared while they exist and
// alone again once they are gone.
class SendEngineTeardownTest : public SendEngineFixture, public ::testing::WithParamInterface<TeardownCase>
{
protected:
    SendEngineTeardownTest()
    {
        m_clock.setAutoAdvance(false);
        m_closings.insert(u"sälj@firma.se"_s, sellerClosing());
        m_runEngine = std::make_unique<SendEngine>(
            120, [this](MailService &) { return heldProbe(); }, m_delivery.operation(),
            SendEngine::Services{.store = *m_store,
                                 .mailService = m_mail,
                                 .clock = m_clock,
                                 .activityInhibitor = m_inhibitor,
                                 .announcer = m_announcer,
                                 .random = [](qint64 lower, qint64) { return lower; }});
        followField(*m_runEngine, &SendRunState::phaseText, m_runEngine.get(),
                    [this] { m_runPhases.append(m_runEngine->state().phaseText); });
    }

    // The probe answers "ready", after a release() when it was asked to hold.
    QCoro::Task<MailRecoveryReadiness> heldProbe()
    {
        if (std::exchange(m_holdProbe, false)) {
            m_probeHeld = true;
            co_await m_probeRelease;
        }
        co_return MailRecoveryReadiness::ready;
    }

    // Turns the event loop (the store's saves finish on a worker thread) until `reached`.
    void turnUntil(const std::function<bool()> &reached)
    {
        QDeadlineTimer limit(10'000);
        while (!reached() && !limit.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_TRUE(reached()) << "the run never got there";
    }

    QByteArray storedJson() const { return QJsonDocument(stored(m_campaignID).toJson()).toJson(); }

    QUuid m_campaignID;
    ClosingsBySender m_closings;
    bool m_holdProbe = false;
    bool m_probeHeld = false;
    AsyncEvent m_probeRelease;
    QStringList m_runPhases;
    std::unique_ptr<SendEngine> m_runEngine;
};

TEST_P(SendEngineTeardownTest, DestroyingTheEngineEndsTheRunWhereItStandsAndNothingOfItRunsAfterwards)
{
    const TeardownMoment moment = GetParam().moment;
    Campaign campaign = campaignTo({recipient(u"r1@exempel.se"_s, RecipientStatus::pending, u"R1"_s),
                                    recipient(u"r2@exempel.se"_s, RecipientStatus::pending, u"R2"_s)});
    campaign.status = CampaignStatus::ready;
    campaign.settings.longPauseEvery = 1000;
    if (moment == TeardownMoment::duringProbe)
        makeResend(campaign);
    storeCampaigns({campaign});
    m_campaignID = campaign.id;

    if (moment == TeardownMoment::duringHandoff)
        m_delivery.holdNext();
    if (moment == TeardownMoment::duringProbe)
        m_holdProbe = true;
    ASSERT_TRUE(m_runEngine->start(campaign.id, m_closings, false));
    ASSERT_FALSE(m_closings.isDetached()) << "the run keeps no copy of its closings: the check below sees nothing";

    switch (moment) {
    case TeardownMoment::beforeFirstStep:
        break;
    case TeardownMoment::betweenMessages:
        turnUntil([this] { return m_runPhases.contains(u"Nästa meddelande om 12 s"_s); });
        ASSERT_EQ(m_delivery.calls(), 1);
        break;
    case TeardownMoment::pausedByUser:
        m_runEngine->pause();
        turnUntil([this] { return m_clock.pendingSleepCount() == 1; });
        break;
    case TeardownMoment::duringHandoff:
        turnUntil([this] { return m_delivery.entered().isSet(); });
        break;
    case TeardownMoment::duringProbe:
        turnUntil([this] { return m_probeHeld; });
        break;
    }
    ASSERT_TRUE(m_runEngine->state().running);
    const QByteArray storedBefore = storedJson();
    const qsizetype announcementsBefore = announcements().size();
    const qsizetype deliveriesBefore = m_delivery.calls();

    m_runEngine.reset();

    // The run's frames are gone, its waits disarmed and its activity released, at once.
    EXPECT_TRUE(m_closings.isDetached());
    EXPECT_EQ(m_clock.pendingSleepCount(), 0);
    EXPECT_EQ(m_inhibitor.held(), 0);

    // What the run waited for comes, and time passes: nothing of the run acts on it.
    if (moment == TeardownMoment::duringHandoff)
        m_delivery.release();
    if (moment == TeardownMoment::duringProbe)
        m_probeRelease.set();
    m_clock.advance(3600);
    QCoreApplication::processEvents();
    EXPECT_EQ(storedJson(), storedBefore);
    EXPECT_EQ(announcements().size(), announcementsBefore);
    EXPECT_EQ(m_delivery.calls(), deliveriesBefore);
}

INSTANTIATE_TEST_SUITE_P(Moments, SendEngineTeardownTest,
                         ::testing::Values(TeardownCase{"before_its_first_step", TeardownMoment::beforeFirstStep},
                                           TeardownCase{"between_messages", TeardownMoment::betweenMessages},
                                           TeardownCase{"paused_by_the_user", TeardownMoment::pausedByUser},
                                           TeardownCase{"during_a_handoff", TeardownMoment::duringHandoff},
                                           TeardownCase{"during_a_readiness_check", TeardownMoment::duringProbe}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
