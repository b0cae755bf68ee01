#include "AppTestSupport.h"

#include "foundation/UuidText.h"
#include "mail/MailService.h"
#include "platform/LocalMailClient.h"
#include "richtext/RichTextConversion.h"
#include "sending/SendingService.h"
#include "store/CampaignStore.h"
#include "store/CampaignStoredState.h"
#include "store/StorePaths.h"
#include "support/MailTestServers.h"
#include "support/RecordBuilders.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <functional>
#include <optional>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

const QString sender = u"sara@kestrelay.test"_s;

// What is handing a message over when the application ends.
enum class Handing { runMessage, testMail };

struct QuitCase
{
    const char *name;
    Handing handing;
    // Holds the handoff in one of its timed waits on the GUI thread.
    SimulatedMailFault fault;
    // The last key the handoff posts before it waits there.
    KeyChord lastKey;
};

void PrintTo(const QuitCase &quitCase, std::ostream *out)
{
    *out << quitCase.name;
}

// The application's services over a campaign to one recipient, ready to send. The services then
// go as they go when the application quits after its event loop has ended: no event is handled
// any more.
class QuitFixture : public AppServicesFixture
{
protected:
    void start(std::unique_ptr<AppServices> services, std::optional<MailServer> server = std::nullopt)
    {
        m_services = std::move(services);
        m_services->mailClient().setAccounts(
            {LocalMailAccount{u"ACC-1"_s, u"Arbete"_s, u"Sara Lind"_s, QStringList{sender}, true, server}});
        m_services->mailService().saveClosing(rtfDataFromPlainText(u"Hälsningar Sara"_s, MailTextStyle()), sender,
                                              u"sv"_s);
        QCoro::waitFor(m_services->mailService().refreshConnection());

        Campaign campaign;
        campaign.title = u"Nyhetsbrev"_s;
        campaign.senderAddress = sender;
        campaign.senderPlan = QList<CampaignSender>{{sender}};
        campaign.subjectTemplate = u"Hej {{Förnamn}}"_s;
        campaign.bodyRTF = rtfDataFromPlainText(u"Kära {{Namn}}"_s, MailTextStyle());
        campaign.languageCode = u"sv"_s;
        campaign.requiresTestEmailBeforeSending = false;
        campaign.status = CampaignStatus::ready;
        campaign.step = CampaignStep::send;
        campaign.recipients = {recipient(u"bo@exempel.se"_s, RecipientStatus::pending, u"Bo Berg"_s)};
        m_campaignID = campaign.id;
        m_recipientID = campaign.recipients.first().id;
        CampaignStoredState state = m_services->store().makeStoredState();
        state.campaigns.prepend(campaign);
        m_services->store().replaceState(state);
        m_services->store().saveNow();
        m_services->store().waitForQueuedWrites();
    }

    // Turns the event loop (saves finish on the writer thread, handoff steps on the pool) until
    // `reached`, for at most ten seconds of real time.
    void turnUntil(const std::function<bool()> &reached)
    {
        QDeadlineTimer limit(10'000);
        while (!reached() && !limit.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_TRUE(reached()) << "the handoff never got there";
    }

    Campaign campaignIn(const CampaignStoredState &state) const
    {
        const auto found = std::find_if(state.campaigns.cbegin(), state.campaigns.cend(),
                                        [this](const Campaign &c) { return c.id == m_campaignID; });
        return found == state.campaigns.cend() ? Campaign() : *found;
    }

    CampaignStoredState onDisk() const
    {
        QFile file(StorePaths::inFolder(dataFolder()).dataFile);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return CampaignStoredState::decoded(file.readAll());
    }

    std::unique_ptr<AppServices> m_services;
    QUuid m_campaignID;
    QUuid m_recipientID;
};

// With time standing still: a handoff stops at its first timed wait on the GUI thread.
class QuitMidHandoffTest : public QuitFixture, public ::testing::WithParamInterface<QuitCase>
{
protected:
    QuitMidHandoffTest()
    {
        m_clock.setAutoAdvance(false);
        start(makeServices());
    }

    bool posted(KeyChord chord) const
    {
        const QList<LocalMailInputEvent> events = m_services->mailClient().inputEvents();
        return std::any_of(events.begin(), events.end(), [chord](const LocalMailInputEvent &event) {
            return event.kind == LocalMailInputEvent::Kind::key && event.chord == chord;
        });
    }

    OutgoingMail testMail() const
    {
        OutgoingMail mail;
        mail.recipientEmail = u"sara.test@kestrelay.test"_s;
        mail.recipientName = u"Test – Bo"_s;
        mail.senderAddress = sender;
        mail.subject = u"Hej Bo"_s;
        mail.body = AttributedText(u"Kära Bo Berg\n\nHälsningar Sara"_s);
        return mail;
    }
};

TEST_P(QuitMidHandoffTest, TheHandoffEndsWithTheServicesAndNothingIsRecordedAsSent)
{
    const QuitCase &quitCase = GetParam();
    m_services->mailClient().setFault(quitCase.fault);
    std::optional<QCoro::Task<TestMailOutcome>> test;
    if (quitCase.handing == Handing::runMessage) {
        ASSERT_TRUE(QCoro::waitFor(m_services->sending().startRun(m_campaignID)).started());
    } else {
        test.emplace(m_services->sending().sendTestMail(m_campaignID, testMail(), u"Huvudtext"_s));
    }
    turnUntil([&] { return posted(quitCase.lastKey) && m_clock.pendingSleepCount() == 1; });
    const CampaignStoredState before = onDisk();

    m_services.reset();

    // The handoff's wait ended with the services: nothing of it is left waiting for a clock or an
    // event loop, and what asked for the test mail has its answer.
    EXPECT_EQ(m_clock.pendingSleepCount(), 0);
    EXPECT_EQ(m_clock.pendingAlarmCount(), 0);
    if (test) {
        EXPECT_TRUE(test->isReady());
    }

    // On disk the recipient is where the handoff left it: a message being handed over stays
    // `preparing`, and no outcome or test was recorded.
    const Campaign stored = campaignIn(onDisk());
    EXPECT_EQ(stored, campaignIn(before));
    ASSERT_EQ(stored.recipients.size(), 1);
    const Recipient &bo = stored.recipients.first();
    EXPECT_FALSE(bo.handedToMailAt);
    EXPECT_FALSE(stored.testSentAt);
    EXPECT_TRUE(stored.deliveryLog.value_or(QList<DeliveryLogEntry>()).isEmpty());
    if (quitCase.handing == Handing::runMessage) {
        EXPECT_EQ(stored.status, CampaignStatus::running);
        EXPECT_EQ(bo.status, RecipientStatus::preparing);
        EXPECT_TRUE(stored.deliveryMessage(m_recipientID)) << "the message to repeat is kept";
    } else {
        EXPECT_EQ(stored.status, CampaignStatus::ready);
        EXPECT_EQ(bo.status, RecipientStatus::pending);
    }

    // The next start finds an interrupted handoff where recovery looks for it.
    m_services = makeServices();
    const Campaign loaded = campaignIn(m_services->store().makeStoredState());
    ASSERT_EQ(loaded.recipients.size(), 1);
    if (quitCase.handing == Handing::runMessage) {
        EXPECT_EQ(loaded.status, CampaignStatus::paused);
        EXPECT_EQ(loaded.recipients.first().status, RecipientStatus::uncertain);
    } else {
        EXPECT_EQ(loaded.recipients.first().status, RecipientStatus::pending);
    }
    EXPECT_TRUE(QDir(m_services->mailClient().sentFolder()).entryList(QDir::Files).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Moments, QuitMidHandoffTest,
                         ::testing::Values(QuitCase{"run_message_in_its_copy_check", Handing::runMessage,
                                                    SimulatedMailFault::copyIgnored, keyChords::copy},
                                           QuitCase{"run_message_waiting_for_the_outbox", Handing::runMessage,
                                                    SimulatedMailFault::outboxStuck, keyChords::sendMessage},
                                           QuitCase{"test_mail_waiting_for_the_outbox", Handing::testMail,
                                                    SimulatedMailFault::outboxStuck, keyChords::sendMessage}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

namespace {

// The account sends through a server of the test's own, which takes the whole message and then
// never answers: the application quits while the transfer waits for the server's verdict.
class QuitMidTransferTest : public QuitFixture
{
protected:
    QuitMidTransferTest()
    {
        AppServices::Desktop desktop;
        desktop.secretStore = [] {
            auto store = std::make_unique<InMemorySecretStore>();
            store->secrets.insert(u"ACC-1"_s, password);
            return store;
        };
        m_server.setRules({{u"stallData"_s, true}});
        start(std::make_unique<AppServices>(dataFolder(), m_settings, m_clock, desktop), m_server.server());
    }

    static inline const QString password = u"rätt lösenord"_s;
    SmtpTestServer m_server{TestCertificates::shared(), u"starttls"_s, u"sara"_s, password};
};

} // namespace

// Nothing the server did not accept is recorded as sent: the recipient stays `preparing` on disk
// (uncertain at the next start), the Sent folder stays empty, and the transfer ends with the
// application instead of waiting out the server.
TEST_F(QuitMidTransferTest, NothingTheServerDidNotAcceptIsRecordedAsSent)
{
    ASSERT_EQ(m_server.error(), QString());
    ASSERT_TRUE(QCoro::waitFor(m_services->sending().startRun(m_campaignID)).started());
    turnUntil([&] { return m_server.isStalled(); });

    m_services.reset();

    const Campaign stored = campaignIn(onDisk());
    ASSERT_EQ(stored.recipients.size(), 1);
    EXPECT_EQ(stored.recipients.first().status, RecipientStatus::preparing);
    EXPECT_FALSE(stored.recipients.first().handedToMailAt);
    EXPECT_TRUE(stored.deliveryLog.value_or(QList<DeliveryLogEntry>()).isEmpty());
    EXPECT_TRUE(m_server.received().isEmpty());

    m_services = makeServices();
    EXPECT_EQ(campaignIn(m_services->store().makeStoredState()).recipients.first().status, RecipientStatus::uncertain);
    EXPECT_TRUE(QDir(m_services->mailClient().sentFolder()).entryList(QDir::Files).isEmpty());
}
