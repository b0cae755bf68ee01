/*
 * Drives the sending service through whole runs, test mails, drafts, resends and schedules, and
 * checks what each leaves behind. A real campaign store, mail service and local mail client sit
 * under it, while time, DNS, notifications, power events and the handoff of a run's mails are
 * scripted. A test typically stores a campaign, calls the service, moves the virtual clock or
 * releases a held call, and then compares the run state, the stored campaign and the fakes'
 * records. Hooks such as a held delivery have to be set before the call that meets them.
 */
#include "FakeDns.h"
#include "SendingTestSupport.h"
#include "support/FakeNotificationCenter.h"
#include "support/FakePowerEvents.h"

#include "foundation/AsyncEvent.h"
#include "foundation/Localization.h"
#include "foundation/SettingsStore.h"
#include "foundation/UuidText.h"
#include "mail/MailClientSeams.h"
#include "mail/MailServiceError.h"
#include "model/CampaignScheduleIntegrity.h"
#include "platform/ApplicationActivation.h"
#include "platform/LocalMailClient.h"
#include "platform/Pasteboard.h"
#include "sending/DeliveryPreflightService.h"
#include "sending/SendingService.h"
#include "store/CampaignDocument.h"
#include "support/LocalClientSeams.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrelay::sendingtest {
namespace {

using kestrelay::test::FakeNotificationCenter;
using kestrelay::test::FakePowerEvents;

// The local mail client offers plain addresses only.
const QString seller = u"salj@firma.se"_s;
// The fixture's termsAccepted callback reads this key on each call, so a test can accept or
// withdraw the terms while the service lives.
const QString termsKey = u"terms"_s;

// An exception_ptr shows nothing of its content, so the text is reached by throwing the exception
// again and catching it as std::exception. An exception of another kind would leave this function
// uncaught.
std::string failureText(const std::exception_ptr &failure)
{
    // A null pointer means success here, and std::rethrow_exception must not be given one.
    if (!failure)
        return {};
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        return error.what();
    }
}

// A test mail from the seller to the user's own address.
OutgoingMail testMail(const QString &senderAddress)
{
    // The sender is left to the caller: the seller's address makes a mail the client accepts, and
    // one it does not offer makes the failing case.
    OutgoingMail mail;
    mail.recipientName = u"Test – Anna"_s;
    mail.recipientEmail = u"jag@firma.se"_s;
    mail.senderAddress = senderAddress;
    mail.subject = u"Hej Anna"_s;
    mail.body = AttributedText(u"Hej Anna!"_s);
    return mail;
}

// The service over a store in a temporary folder, a mail service over the local mail client
// that offers the seller, runs handed over by the scripted delivery, and the terms of use as one
// setting ("yes" when accepted). Scheduled starts check the seller's domain in a DNS of the test's
// own, which answers with good records unless told to hold its calls.
class SendingServiceTest : public ::testing::Test
{
protected:
    // The initialisers follow the declaration order of the members, so the folder, clock and
    // pasteboard exist before the client, mail service and store that take them.
    SendingServiceTest()
        : m_client(m_dir.filePath(u"Mail"_s), m_clock, m_pasteboard)
        , m_mail(test::localClientSeams(m_client, m_pasteboard, m_clock), SettingsStore::inMemory())
        , m_store(m_dir.path(), SettingsStore::inMemory(), m_clock, LocalizationBundle::main())
    {
        // The account is set before the connection is refreshed, so the refresh meets a client
        // that already offers the seller.
        m_client.setAccounts({LocalMailAccount{u"ACC-1"_s, u"Arbete"_s, u"Sälj"_s, QStringList{seller}, true}});
        QCoro::waitFor(m_mail.refreshConnection());
        // Kept under "sv", the language campaignTo gives its campaigns, and with the same closing
        // that storeScheduled locks into a schedule.
        m_mail.saveClosing(sellerClosing(), seller, u"sv"_s);
        // SPF is published at the domain itself and DMARC under its "_dmarc" name, so the good
        // records need two separate answers.
        dns.setAnswer(u"firma.se"_s, {{u"v=spf1 include:_spf.firma.se -all"_s}, std::nullopt});
        dns.setAnswer(u"_dmarc.firma.se"_s, {{u"v=DMARC1; p=quarantine"_s}, std::nullopt});
        makeService();
    }

    // Called last in the constructor, when the account, closing and DNS answers are in place. The
    // operations handed over point back into the fixture, so the service must not outlive it.
    void makeService()
    {
        SendingService::Options options;
        options.delivery = m_delivery.operation();
        options.recoveryProbe = m_probe.operation();
        // Each draw gives its lower bound, so no result depends on chance.
        options.random = [](qint64 lower, qint64) { return lower; };
        options.preflightServiceFactory = [this] {
            return std::make_unique<DeliveryPreflightService>(m_clock, dns.factory());
        };
        m_service = std::make_unique<SendingService>(
            SendingService::Services{.store = m_store,
                                     .mailService = m_mail,
                                     .clock = m_clock,
                                     .announcer = m_announcer,
                                     .activityInhibitor = m_inhibitor,
                                     .notifications = notifications,
                                     .powerEvents = powerEvents,
                                     .activation = activation,
                                     .settings = *m_settings,
                                     .termsAccepted =
                                         [](const SettingsStore &settings) {
                                             // Compared as an optional, so an unset key is simply
                                             // unequal to "yes" and counts as not accepted.
                                             return settings.string(termsKey) == std::optional<QString>(u"yes"_s);
                                         }},
            std::move(options));
    }

    SendingService &service() { return *m_service; }
    // Goes through m_service, so it must not be called after a test has reset the service.
    const SendRunState &state() { return m_service->runState(); }

    QUuid storeCampaign(const QList<QString> &addresses)
    {
        QList<Recipient> recipients;
        for (const QString &address : addresses)
            recipients.append(recipient(address, RecipientStatus::pending, address.section(u'@', 0, 0)));
        Campaign campaign = campaignTo(recipients);
        campaign.senderAddress = seller;
        campaign.senderPlan = QList<CampaignSender>{{seller}};
        CampaignStoredState state;
        state.campaigns = {campaign};
        m_store.applyLoadedState(state);
        return campaign.id;
    }
    // A campaign to Anna and Bo scheduled `at`, locked as the send step schedules it: the seller's
    // closing and the fingerprint of the campaign with it.
    QUuid storeScheduled(Timestamp at)
    {
        const QUuid id = storeCampaign({u"anna@kund.se"_s, u"bo@kund.se"_s});
        m_store.updateCampaign(id, [&](Campaign &campaign) {
            CampaignSchedule schedule;
            schedule.scheduledAt = at;
            // The closings go in before the fingerprint, which is computed from them as well as
            // from the campaign. Changing either afterwards would leave the fingerprint describing
            // something else.
            schedule.closingRTFBySender = {{seller, sellerClosing()}};
            schedule.campaignFingerprint =
                *CampaignScheduleIntegrity::fingerprint(campaign, schedule.closingRTFBySender);
            campaign.schedule = schedule;
            campaign.status = CampaignStatus::scheduled;
            campaign.step = CampaignStep::send;
        });
        return id;
    }
    // Returns a copy, so a campaign read before an action can be compared as a whole with one read
    // after it.
    Campaign stored(const QUuid &campaignID) const
    {
        for (const Campaign &campaign : m_store.campaigns()) {
            if (campaign.id == campaignID)
                return campaign;
        }
        // An unknown id fails the test without stopping it; the caller goes on with a default
        // campaign.
        ADD_FAILURE() << "no campaign";
        return Campaign();
    }
    QList<RecipientStatus> statuses(const QUuid &campaignID) const
    {
        // The loop's range is a data member of the returned temporary, which keeps the whole
        // campaign alive until the loop ends. The order is that of the stored recipients.
        QList<RecipientStatus> result;
        for (const Recipient &r : stored(campaignID).recipients)
            result.append(r.status);
        return result;
    }

    // Awaits the end of the active run as the service tells it.
    void waitUntilIdle()
    {
        // A run that has already ended would send no further signal to wake the wait below.
        if (!state().running)
            return;
        // Declared before the context, so the context is destroyed first and cuts the connection
        // while the event still exists.
        AsyncEvent idle;
        QObject context;
        QObject::connect(m_service.get(), &SendingService::runStateChanged, &context, [&] {
            if (!state().running)
                idle.set();
        });
        QCoro::waitFor(idle);
    }

    // Runs the event loop until the task finishes, so timers and queued signals are handled in the
    // meantime.
    template<typename T>
    static T wait(QCoro::Task<T> task)
    {
        return QCoro::waitFor(std::move(task));
    }

    // Declared first and so destroyed last: the client's and the store's files lie in this folder.
    QTemporaryDir m_dir;
    VirtualClock m_clock;
    Announcer m_announcer;
    ProcessPasteboard m_pasteboard;
    LocalMailClient m_client;
    MailService m_mail;
    CampaignStore m_store;
    FakeActivityInhibitor m_inhibitor;
    FakeNotificationCenter notifications;
    FakePowerEvents powerEvents;
    ApplicationActivation activation;
    // Empty at the start, so the terms are not accepted until a test sets them. Runs started by
    // hand go ahead all the same; it is the scheduled starts that wait for them.
    std::shared_ptr<SettingsStore> m_settings = SettingsStore::inMemory();
    FakeDelivery m_delivery;
    ScriptedProbe m_probe;
    FakeDns dns;
    // Declared last, so it is destroyed before the store, mail service, clock and fakes it works
    // with.
    std::unique_ptr<SendingService> m_service;
};

// Follows one run from start to end, then checks the two refusals that need no active run.
TEST_F(SendingServiceTest, ARunStartsReportsItsStateAndEndsThroughTheService)
{
    const QUuid id = storeCampaign({u"anna@kund.se"_s, u"bo@kund.se"_s});
    QSignalSpy changes(&service(), &SendingService::runStateChanged);

    // The awaited task ends when the run has started, not when it is over, which is why 0 of 2 can
    // still be seen below.
    EXPECT_TRUE(wait(service().startRun(id)).started());
    EXPECT_TRUE(state().isRunning(id));
    EXPECT_EQ(state().total, 2);
    EXPECT_EQ(state().completed, 0);
    EXPECT_FALSE(changes.isEmpty());
    // One run at a time.
    EXPECT_EQ(wait(service().startRun(id)).refusal, SendStartRefusal::runActive);

    waitUntilIdle();
    EXPECT_FALSE(state().running);
    // The active campaign is cleared at the end, but the counters and the phase text stay for the
    // user to read: 2 of 2 gives a progress of exactly 1.0.
    EXPECT_EQ(state().activeCampaignID, std::nullopt);
    EXPECT_EQ(state().completed, 2);
    EXPECT_EQ(state().progress(), 1.0);
    EXPECT_EQ(state().phaseText, u"Utskicket är klart"_s);
    EXPECT_EQ(m_delivery.calls(), 2);
    EXPECT_EQ(statuses(id), (QList<RecipientStatus>{RecipientStatus::sentViaMail, RecipientStatus::sentViaMail}));
    EXPECT_EQ(stored(id).status, CampaignStatus::completed);
    // The run holds an activity inhibition while it lasts; zero means it was given back.
    EXPECT_EQ(m_inhibitor.held(), 0);

    // Nobody left to send to, and no such campaign: refused, with nothing changed.
    EXPECT_EQ(wait(service().startRun(id)).refusal, SendStartRefusal::reviewIssues);
    EXPECT_EQ(wait(service().startRun(QUuid::createUuid())).refusal, SendStartRefusal::unknownCampaign);
    EXPECT_FALSE(state().running);
}

TEST_F(SendingServiceTest, ThePauseResumeAndSafeCancelActOnTheRunningCampaign)
{
    const QUuid id = storeCampaign({u"anna@kund.se"_s, u"bo@kund.se"_s, u"cecilia@kund.se"_s});
    // Without a run, each control is refused and nothing is touched.
    const Campaign idle = stored(id);
    // The three controls share one signature, so pointers to the member functions put them through
    // the same check.
    for (auto control : {&SendingService::pause, &SendingService::resume, &SendingService::cancelSafely})
        EXPECT_EQ(wait((service().*control)()), SendingOutcome::refused);
    EXPECT_EQ(stored(id), idle);

    // Must come before the start: it makes the events that entered() and release() refer to, and
    // the first handoff takes the hold.
    m_delivery.holdNext();
    ASSERT_TRUE(wait(service().startRun(id)).started());
    // Without this wait the pause could arrive before Anna's handoff had begun, and another case
    // would be tested.
    QCoro::waitFor(m_delivery.entered());

    // Paused while Anna's message is being handed over: it completes, then the run waits.
    EXPECT_EQ(wait(service().pause()), SendingOutcome::done);
    EXPECT_TRUE(state().paused);
    EXPECT_EQ(stored(id).status, CampaignStatus::paused);
    m_delivery.release();
    // Time passes while the run is paused, and the call count must still be 1 afterwards.
    m_clock.advance(60);
    EXPECT_EQ(m_delivery.calls(), 1);
    EXPECT_EQ(state().completed, 1);
    EXPECT_TRUE(state().paused);

    // Resuming does not hand over the next message by itself before the task ends, so the cancel
    // below still comes ahead of Bo.
    EXPECT_EQ(wait(service().resume()), SendingOutcome::done);
    EXPECT_FALSE(state().paused);
    EXPECT_EQ(stored(id).status, CampaignStatus::running);

    // A safe cancel before the next handoff: the others stay pending.
    EXPECT_EQ(wait(service().cancelSafely()), SendingOutcome::done);
    waitUntilIdle();
    EXPECT_EQ(m_delivery.calls(), 1);
    EXPECT_EQ(state().phaseText, u"Utskicket avbröts säkert"_s);
    EXPECT_EQ(
        statuses(id),
        (QList<RecipientStatus>{RecipientStatus::sentViaMail, RecipientStatus::pending, RecipientStatus::pending}));
}

TEST_F(SendingServiceTest, ASentTestMailIsRecordedAndAFailedOneIsNot)
{
    const QUuid id = storeCampaign({u"anna@kund.se"_s});
    // storeCampaign leaves the campaign running, so it is put back to a draft before the test
    // mail.
    m_store.updateCampaign(id, [](Campaign &campaign) { campaign.status = CampaignStatus::draft; });

    const TestMailOutcome sent = QCoro::waitFor(service().sendTestMail(id, testMail(seller), u"Variant A"_s));
    EXPECT_FALSE(sent.failure) << failureText(sent.failure);
    ASSERT_EQ(m_client.sentMessages().size(), 1);
    EXPECT_TRUE(stored(id).hasTestEmailForSender(seller));
    // The log is optional. A missing one is read as an empty list, and the size assertion then
    // stops the test before first() is used.
    const QList<DeliveryLogEntry> log = stored(id).deliveryLog.value_or(QList<DeliveryLogEntry>());
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log.first().status, DeliveryLogStatus::test);
    EXPECT_EQ(log.first().recipientEmail, u"jag@firma.se"_s);
    EXPECT_EQ(log.first().senderAddress, seller);
    EXPECT_EQ(log.first().variantName, u"Variant A"_s);
    // The date comes from the virtual clock, so it can be compared exactly.
    EXPECT_EQ(log.first().date, m_clock.now());

    // A sender the mail client does not offer: the mail service's error, nothing recorded.
    const Campaign before = stored(id);
    const TestMailOutcome failed =
        QCoro::waitFor(service().sendTestMail(id, testMail(u"okand@firma.se"_s), u"Variant A"_s));
    // An assertion rather than an expectation, because the next line rethrows the pointer and a
    // null one must not get there.
    ASSERT_TRUE(failed.failure);
    EXPECT_THROW(std::rethrow_exception(failed.failure), MailServiceError);
    // Comparing the whole campaign covers the log and the mark for a tested sender at once.
    EXPECT_EQ(stored(id), before);
    EXPECT_EQ(m_client.sentMessages().size(), 1);
}

// openDraft is given the mail alone and no campaign id; the stored campaign is compared to show
// that it stays as it was.
TEST_F(SendingServiceTest, ADraftIsLeftOpenInTheMailClientAndNothingIsRecorded)
{
    const QUuid id = storeCampaign({u"anna@kund.se"_s});
    const Campaign before = stored(id);
    // Stands in for opening the draft's URL and reports success, so no real mail program is
    // involved.
    m_client.setDraftOpener([](const QUrl &) { return true; });

    const DraftOutcome opened = QCoro::waitFor(service().openDraft(testMail(seller)));
    EXPECT_FALSE(opened.failure) << failureText(opened.failure);
    // The draft is counted among the outgoing messages with its window open, but not among the
    // sent ones.
    ASSERT_EQ(m_client.outgoingMessages().size(), 1);
    EXPECT_TRUE(m_client.outgoingMessages().first().windowOpen);
    EXPECT_TRUE(m_client.sentMessages().isEmpty()) << "a draft is never sent";
    EXPECT_EQ(stored(id), before);

    const DraftOutcome failed = QCoro::waitFor(service().openDraft(testMail(u"okand@firma.se"_s)));
    ASSERT_TRUE(failed.failure);
    EXPECT_THROW(std::rethrow_exception(failed.failure), MailServiceError);
}

TEST_F(SendingServiceTest, AResendAndAManualConfirmationWaitForTheRunToEnd)
{
    const QUuid id = storeCampaign({u"anna@kund.se"_s, u"bo@kund.se"_s});
    // Both settings meet in Anna's handoff: the fake waits first and takes the scripted outcome
    // after release, so the timeout comes when the test lets go. Bo's handoff finds no outcome
    // left and succeeds.
    m_delivery.failNext(MailServiceError::timedOut());
    m_delivery.holdNext();
    ASSERT_TRUE(wait(service().startRun(id)).started());
    const QUuid anna = stored(id).recipients.at(0).id;
    const QUuid bo = stored(id).recipients.at(1).id;

    // While any run is active, neither recovery action touches the store.
    const ResendOutcome duringRun = QCoro::waitFor(service().prepareResend(id, {anna}));
    EXPECT_FALSE(duringRun.campaignID);
    EXPECT_TRUE(duringRun.error);
    EXPECT_EQ(wait(service().confirmManualSend(id, {anna})), SendingOutcome::refused);
    // Still one campaign, so the refused resend added none.
    EXPECT_EQ(m_store.campaigns().size(), 1);

    m_delivery.release();
    waitUntilIdle();
    // A timeout leaves it open whether the message went out, so Anna becomes uncertain and the run
    // carries on to Bo.
    ASSERT_EQ(statuses(id), (QList<RecipientStatus>{RecipientStatus::uncertain, RecipientStatus::sentViaMail}));

    // Anna confirmed by hand; then Bo resent as a campaign of its own, which the store selects.
    EXPECT_EQ(wait(service().confirmManualSend(id, {anna})), SendingOutcome::done);
    EXPECT_EQ(statuses(id), (QList<RecipientStatus>{RecipientStatus::sentViaMail, RecipientStatus::sentViaMail}));
    const ResendOutcome resend = QCoro::waitFor(service().prepareResend(id, {bo}));
    ASSERT_TRUE(resend.campaignID) << resend.error.value_or(QString()).toStdString();
    EXPECT_FALSE(resend.error);
    EXPECT_EQ(m_store.selectedCampaignID(), resend.campaignID);
    ASSERT_EQ(stored(*resend.campaignID).recipients.size(), 1);
    EXPECT_EQ(stored(*resend.campaignID).recipients.first().email, u"bo@kund.se"_s);

    // The store's refusal comes back as its text: nobody chosen.
    const ResendOutcome refused = QCoro::waitFor(service().prepareResend(id, {}));
    EXPECT_FALSE(refused.campaignID);
    EXPECT_EQ(refused.error, DeliveryRecoveryError(DeliveryRecoveryError::Kind::unavailable).description());
}

// What was stored on disk for the campaign, read by a store of its own.
std::optional<CampaignSchedule> savedSchedule(const QString &folder, const QUuid &campaignID, Clock &clock)
{
    // A second store on the same folder knows just what reached the disk, not what the first one
    // holds in memory.
    CampaignStore reread(folder, SettingsStore::inMemory(), clock, LocalizationBundle::main());
    reread.load();
    for (const Campaign &campaign : reread.campaigns()) {
        if (campaign.id == campaignID)
            return campaign.schedule;
    }
    // Without this failure a missing campaign would look the same as a saved one that has no
    // schedule.
    ADD_FAILURE() << "not saved";
    return std::nullopt;
}

TEST_F(SendingServiceTest, ACampaignKeepsOneScheduleAndOneReminderThroughEveryChange)
{
    const QUuid id = storeCampaign({u"anna@kund.se"_s});
    CampaignDocument document(m_store, id);
    QSignalSpy issues(&service(), &SendingService::notificationIssueChanged);
    CampaignSchedule first;
    // The reminder's identifier is the text of the schedule's own id, which is how the checks
    // below tell first, second and third apart.
    first.scheduledAt = m_clock.now().addingSeconds(3600);
    QCoro::waitFor(service().schedule(document, first));
    EXPECT_EQ(stored(id).status, CampaignStatus::scheduled);
    EXPECT_EQ(stored(id).step, CampaignStep::send);
    EXPECT_EQ(savedSchedule(m_dir.path(), id, m_clock), first) << "saved at once";
    EXPECT_EQ(notifications.pendingIdentifiers(), QStringList{uuidText(first.id)});

    // A new time: the old reminder goes before the new one comes.
    CampaignSchedule second;
    second.scheduledAt = m_clock.now().addingSeconds(7200);
    QCoro::waitFor(service().schedule(document, second));
    EXPECT_EQ(stored(id).schedule, second);
    // Takes the last two log entries, leaving out those of the first schedule, and checks their
    // order as well as their content.
    EXPECT_EQ(notifications.log().mid(notifications.log().size() - 2),
              (QStringList{u"remove:"_s + uuidText(first.id), u"add:"_s + uuidText(second.id)}));
    EXPECT_EQ(notifications.pendingIdentifiers(), QStringList{uuidText(second.id)});

    // A reminder that cannot be set up is said; the schedule holds and the old reminder is gone.
    notifications.setAddFailure(u"Ingen plats"_s);
    CampaignSchedule third;
    third.scheduledAt = m_clock.now().addingSeconds(9000);
    QCoro::waitFor(service().schedule(document, third));
    EXPECT_EQ(stored(id).schedule, third);
    EXPECT_TRUE(notifications.pendingIdentifiers().isEmpty());
    ASSERT_TRUE(service().notificationIssue().has_value());
    // One signal in all: the two schedules that got their reminders raised none. The count is read
    // before the issue is cleared.
    EXPECT_EQ(issues.count(), 1);
    service().clearNotificationIssue();
    EXPECT_FALSE(service().notificationIssue().has_value());

    notifications.setAddFailure(std::nullopt);
    // With the failure lifted, this gives the cancel below a pending reminder to remove.
    QCoro::waitFor(service().schedule(document, second));
    service().cancelSchedule(document);
    EXPECT_FALSE(stored(id).schedule.has_value());
    EXPECT_EQ(stored(id).status, CampaignStatus::ready);
    EXPECT_TRUE(notifications.pendingIdentifiers().isEmpty());
    EXPECT_EQ(savedSchedule(m_dir.path(), id, m_clock), std::nullopt) << "the cancel saved at once";
}

TEST_F(SendingServiceTest, ScheduledStartsAreEvaluatedOnlyWhileTheTermsAreAccepted)
{
    // Due at once, so nothing but the missing acceptance holds it back.
    const QUuid id = storeScheduled(m_clock.now());
    EXPECT_FALSE(service().isSchedulingOn());
    // Waking, activation and passing time are tried in turn. The DNS names asked for show whether
    // an evaluation took place, as it checks the seller's domain.
    powerEvents.simulateWake();
    emit activation.becameActive();
    m_clock.advance(60);
    EXPECT_TRUE(dns.askedNames().isEmpty());
    EXPECT_EQ(stored(id).schedule->state, CampaignScheduleState::scheduled);
    EXPECT_FALSE(state().running);

    // Accepted: the due start is checked and its run starts.
    m_settings->setValue(termsKey, u"yes"_s);
    EXPECT_TRUE(service().isSchedulingOn());
    // The schedule is already due, so time need not move.
    m_clock.advance(0);
    EXPECT_FALSE(dns.askedNames().isEmpty()) << stored(id).schedule->issueMessage.value_or(QString()).toStdString();
    // The run starts once the taken schedule is written, reported through the event loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return state().isRunning(id); }, 10000));
    // The schedule is taken off the campaign when its run starts, so the same start cannot come
    // due again.
    EXPECT_EQ(stored(id).schedule, std::nullopt);
    waitUntilIdle();

    // Withdrawn: off again, and a new due schedule waits.
    m_settings->remove(termsKey);
    EXPECT_FALSE(service().isSchedulingOn());
    // The first start has already left names here, so the later check compares with this list
    // instead of expecting an empty one.
    const QStringList asked = dns.askedNames();
    const QUuid later = storeScheduled(m_clock.now().addingSeconds(60));
    // The new schedule is due after 60 seconds, and 120 carries the clock past it.
    m_clock.advance(120);
    EXPECT_EQ(dns.askedNames(), asked);
    EXPECT_EQ(stored(later).schedule->state, CampaignScheduleState::scheduled);
}

TEST_F(SendingServiceTest, AnEvaluationWaitingWhenTheServiceGoesStartsAndMarksNothing)
{
    m_settings->setValue(termsKey, u"yes"_s);
    const QUuid id = storeScheduled(m_clock.now());
    const Campaign before = stored(id);
    // Set before the clock moves, so the evaluation stops at its DNS question and is still waiting
    // when the service is destroyed.
    dns.setHolding(true);
    m_clock.advance(0);
    // Proves that an evaluation really is waiting; without one the checks below would pass and
    // show nothing.
    ASSERT_FALSE(dns.heldNames().isEmpty());

    m_service.reset();
    // Holding ends before the release, so a further question would be answered instead of being
    // held and hiding a continued evaluation.
    dns.setHolding(false);
    dns.releaseAll();
    m_clock.advance(3600);
    // The whole campaign is unchanged: its schedule is still there, with no issue written to it.
    EXPECT_EQ(stored(id), before);
    EXPECT_EQ(m_delivery.calls(), 0);
    EXPECT_TRUE(notifications.postedNow().isEmpty());
}

} // namespace
} // namespace kestrelay::sendingtest
