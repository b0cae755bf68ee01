/*
 * Follows a schedule from the moment it is due: it is judged for lateness, put through the checks
 * and the pre-flight, taken from the store and written, and then becomes a run or comes back
 * flagged. The fixture locks a campaign with closing and fingerprint, and the tests store it and
 * judge it directly or through a trigger. Results are read from the stored schedule, the engine's
 * state, the notification log and the scripted delivery. The later tests hold the DNS answers or
 * the writes to stop an evaluation halfway, and change the campaign or the coordinator before they
 * let it go on.
 */
#include "FakeDns.h"
#include "SendingTestSupport.h"
#include "support/AbsentMailClient.h"
#include "support/FakeNotificationCenter.h"
#include "support/FakePowerEvents.h"

#include "foundation/Localization.h"
#include "foundation/UuidText.h"
#include "mail/MailClientSeams.h"
#include "model/CampaignScheduleIntegrity.h"
#include "platform/ApplicationActivation.h"
#include "platform/LocalMailClient.h"
#include "platform/Pasteboard.h"
#include "richtext/RichTextConversion.h"
#include "sending/DeliveryPreflightService.h"
#include "sending/ScheduleCoordinator.h"
#include "support/LocalClientSeams.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace kestrelay::sendingtest {
namespace {

using kestrelay::test::FakeNotificationCenter;
using kestrelay::test::FakePowerEvents;
using Notification = FakeNotificationCenter::Notification;

constexpr double minuteSeconds = 60.0;
const QString sellerAddress = u"sälj@firma.se"_s;
// The messages are written out here and not looked up, so a check that reports another check's
// text fails its test.
const QString missedMessage =
    u"Starttiden passerades med mer än 60 minuter. Avboka och välj Starta nu eller boka en ny tid."_s;
const QString changedMessage = u"Utskicket har ändrats efter schemaläggningen. Avboka och granska det igen."_s;
const QString notReadyMessage = u"Mottagare eller valet för testmejl är inte längre redo."_s;
const QString attachmentMessage = u"En eller flera bilagor saknas eller har ändrat storlek."_s;
const QString variablesMessage =
    u"Mottagare saknar variabelvärden som inte har godkänts. Öppna utskicket och granska dem före start."_s;
const QString mailMessage = u"Apple Mail eller en vald avsändaradress är inte tillgänglig."_s;
const QString warningsMessage =
    u"Leveranskontrollen har nya varningar. Öppna utskicket och kontrollera dem före start."_s;
const QString refusedMessage = u"Utskicket kunde inte startas. Kontrollera innehållet och försök igen."_s;

// One profile with one address: that address is what the check for an available sender finds, so a
// service that offers another one makes the seller unavailable.
MailService::Options offering(const QString &address)
{
    MailService::Options options;
    options.configuration = MailConfiguration{{MailSenderProfile{u"Arbete"_s, u"Sälj"_s, address, u"ACC-1"_s}}};
    return options;
}

// Anna and Bo, to be sent from the seller.
Campaign readyCampaign(const QString &title)
{
    Campaign campaign = campaignTo({recipient(u"anna@exempel.se"_s, RecipientStatus::pending, u"Anna"_s),
                                    recipient(u"bo@exempel.se"_s, RecipientStatus::pending, u"Bo"_s)});
    campaign.title = title;
    return campaign;
}

// A coordinator over a store, an engine with scripted delivery and a mail service that offers the
// seller, switched on before the test stores its campaigns. Each due start checks its sender's
// domain in a DNS of the test's own, which answers with good records unless told otherwise.
class ScheduledStartTest : public SendEngineFixture
{
protected:
    explicit ScheduledStartTest(MailService::Options mailOptions = offering(sellerAddress))
        : SendEngineFixture(std::move(mailOptions))
    {
        // The SPF record is looked up at the domain itself and the DMARC record at its _dmarc
        // name. The second part of an answer is the text of a failed lookup, empty when the lookup
        // went well.
        dns.setAnswer(u"firma.se"_s, {{u"v=spf1 include:_spf.firma.se -all"_s}, std::nullopt});
        dns.setAnswer(u"_dmarc.firma.se"_s, {{u"v=DMARC1; p=quarantine"_s}, std::nullopt});
    }

    // The campaign as the store keeps it (it completes the sender assignments and field names),
    // locked as the send step schedules it: the seller's closing and the fingerprint of the
    // campaign with it.
    void schedule(Campaign &campaign, Timestamp at, const QStringList &approved = {})
    {
        // Storing and reading back comes first because the fingerprint has to be that of the
        // completed campaign. The schedule is then set on the caller's copy alone: the store holds
        // the campaign unscheduled until the test stores the result.
        storeCampaigns({campaign});
        campaign = stored(campaign.id);
        CampaignSchedule schedule;
        schedule.scheduledAt = at;
        schedule.closingRTFBySender = {{sellerAddress, sellerClosing()}};
        // Made from the campaign and the closings set just above, so those have to be in place.
        // Changes to the status, the step or the grace period after this line leave it valid, and
        // the tests rely on that.
        schedule.campaignFingerprint = *CampaignScheduleIntegrity::fingerprint(campaign, schedule.closingRTFBySender);
        schedule.approvedWarningIDs = approved;
        campaign.schedule = schedule;
        campaign.status = CampaignStatus::scheduled;
        campaign.step = CampaignStep::send;
    }
    Campaign scheduledCampaign(const QString &title, Timestamp at)
    {
        Campaign campaign = readyCampaign(title);
        schedule(campaign, at);
        return campaign;
    }

    // Makes the coordinator over `mail` and switches it on.
    void configure(MailService &mail)
    {
        // A second call replaces the coordinator, which gives a test with several rows a fresh one
        // that is switched on.
        m_coordinator = makeCoordinator(mail);
        m_coordinator->setActive(true);
        // The evaluations of switching on, over an empty store.
        m_clock.advance(0);
    }
    void configure() { configure(m_mail); }
    // A due start goes on once the taken schedule is written, which the writer thread reports
    // through the event loop.
    void waitForStartOf(const QUuid &campaignID)
    {
        // The ten seconds are real time, not that of the virtual clock: the writer works on a
        // thread of its own, which advancing the clock does not hurry. The wait ends as soon as
        // the condition holds.
        EXPECT_TRUE(QTest::qWaitFor([&] { return m_engine.state().activeCampaignID == campaignID; }, 10000));
    }
    // Judges the stored schedules now, as a trigger does.
    void evaluate() { QCoro::waitFor(coordinator().evaluateDueSchedules(m_clock.now())); }
    void storeAndEvaluate(const QList<Campaign> &campaigns)
    {
        storeCampaigns(campaigns);
        evaluate();
    }

    QStringList announcementTexts() const
    {
        QStringList texts;
        for (const Announcement &announcement : announcements())
            texts.append(announcement.text);
        return texts;
    }
    // Needs a campaign that has a schedule, so tests pass their own copy: in the stored campaign a
    // started schedule is gone.
    static QString key(const Campaign &campaign) { return uuidText(campaign.schedule->id); }

    // A schedule flagged with `message`, the campaign shown as scheduled on the send step, nothing
    // handed over.
    void expectNeedsAttention(const Campaign &campaign, const QString &message)
    {
        const Campaign now = stored(campaign.id);
        // An ASSERT leaves just this helper, not the test that called it; it is here to protect
        // the dereferences that follow.
        ASSERT_TRUE(now.schedule.has_value());
        // The same id shows that the schedule was flagged in place and not replaced by a new one.
        EXPECT_EQ(now.schedule->id, campaign.schedule->id);
        EXPECT_EQ(now.schedule->state, CampaignScheduleState::needsAttention);
        EXPECT_EQ(now.schedule->issueMessage, message);
        EXPECT_EQ(now.status, CampaignStatus::scheduled);
        EXPECT_EQ(now.step, CampaignStep::send);
        EXPECT_FALSE(m_engine.state().running);
    }

    FakeNotificationCenter notifications;
    FakePowerEvents powerEvents;
    ApplicationActivation activation;
    FakeDns dns;
    // The context key of every pre-flight run, in order.
    QStringList contextKeys;
    std::unique_ptr<ScheduleCoordinator> makeCoordinator(MailService &mail)
    {
        return std::make_unique<ScheduleCoordinator>(
            ScheduleCoordinator::Services{.clock = m_clock,
                                          .notifications = notifications,
                                          .powerEvents = powerEvents,
                                          .activation = activation,
                                          .announcer = m_announcer,
                                          .store = *m_store,
                                          .mailService = mail,
                                          .sendEngine = m_engine},
            [this] {
                // The factory captures the fixture, so the coordinator that holds it must not
                // outlive the fixture.
                auto service = std::make_unique<DeliveryPreflightService>(m_clock, dns.factory());
                // The lambda needs the raw pointer because the unique_ptr is moved out on return.
                // With the service as the context object too, the connection ends together with
                // it, so the pointer is not used after that.
                QObject::connect(service.get(), &DeliveryPreflightService::contextKeyChanged, service.get(),
                                 [this, raw = service.get()] { contextKeys.append(raw->contextKey()); });
                return service;
            });
    }
    // The coordinator of configure(), or one over the fixture's mail service, still off.
    ScheduleCoordinator &coordinator()
    {
        // Made on first use and left switched off, for tests that evaluate without calling
        // configure().
        if (!m_coordinator)
            m_coordinator = makeCoordinator(m_mail);
        return *m_coordinator;
    }
    // Declared last in the class, so it is destroyed before the fakes, the DNS and the list of
    // keys it refers to.
    std::unique_ptr<ScheduleCoordinator> m_coordinator;
};

// --- Lateness ----------------------------------------------------------------------------------

struct LatenessCase
{
    const char *name;
    // Both times are in seconds: how long ago the start was due, and how late it may be.
    double lateSeconds;
    double gracePeriod;
    bool starts;
};

// Found by GoogleTest through argument-dependent lookup; without it a failing row would be printed
// as raw bytes.
void PrintTo(const LatenessCase &c, std::ostream *os)
{
    *os << c.name;
}

class ScheduledStartLatenessTest : public ScheduledStartTest, public ::testing::WithParamInterface<LatenessCase>
{};

TEST_P(ScheduledStartLatenessTest, StartsWithinTheGracePeriodAndMarksAMissedStart)
{
    const LatenessCase &c = GetParam();
    configure();
    Campaign campaign = scheduledCampaign(u"Vår"_s, m_clock.now().addingSeconds(-c.lateSeconds));
    // Set after the schedule was locked. The grace period is not covered by the fingerprint, so
    // the start is judged by its lateness and not turned away as changed.
    campaign.schedule->gracePeriod = c.gracePeriod;
    storeAndEvaluate({campaign});

    if (c.starts) {
        EXPECT_TRUE(m_engine.state().running);
        EXPECT_EQ(stored(campaign.id).schedule, std::nullopt);
        // The order counts: the reminder is withdrawn first, then the notice posted. Otherwise the
        // user could have both on screen.
        EXPECT_EQ(notifications.log(), (QStringList{u"remove:"_s + key(campaign), u"post:started-"_s + key(campaign)}));
        waitForRunEnd();
        // One delivery each for Anna and Bo.
        EXPECT_EQ(m_delivery.calls(), 2);
        EXPECT_EQ(stored(campaign.id).status, CampaignStatus::completed);
        return;
    }
    expectNeedsAttention(campaign, missedMessage);
    EXPECT_EQ(announcements(),
              (QList<Announcement>{{u"Schemalagd start missades. \u2068Vår\u2069 behöver kontrolleras."_s,
                                    AnnouncementPriority::high, 90}}));
    EXPECT_EQ(notifications.log(), (QStringList{u"remove:"_s + key(campaign), u"post:missed-"_s + key(campaign)}));
    // The notice has an identifier of its own, the schedule key with the prefix for missed starts.
    EXPECT_EQ(notifications.postedNow(),
              (QList<Notification>{{u"missed-"_s + key(campaign), u"Schemalagd start missades"_s,
                                    u"\u2068Vår\u2069 behöver kontrolleras i Kestrelay."_s}}));
    EXPECT_TRUE(contextKeys.isEmpty()) << "a missed start is not checked";
}

// Any comparison with NaN is false, so a plain test for "later than the grace period" would let a
// start through however late it was.
const double notANumber = std::numeric_limits<double>::quiet_NaN();

// The limit is included: 3600 s late with a grace period of 3600 s still starts, 3660 s does not.
// A negative or NaN grace period counts as none, so such a schedule starts on time but is missed a
// second later.
INSTANTIATE_TEST_SUITE_P(Rows, ScheduledStartLatenessTest,
                         ::testing::Values(LatenessCase{"FiftyNineMinutesLate", 59 * minuteSeconds, 3600, true},
                                           LatenessCase{"ExactlyTheGracePeriodLate", 60 * minuteSeconds, 3600, true},
                                           LatenessCase{"SixtyOneMinutesLate", 61 * minuteSeconds, 3600, false},
                                           // The message names 60 minutes whatever the grace period is.
                                           LatenessCase{"BeyondAShortGracePeriod", 2 * minuteSeconds, 60, false},
                                           LatenessCase{"NegativeGraceOnTime", 0, -5, true},
                                           LatenessCase{"NegativeGraceASecondLate", 1, -5, false},
                                           LatenessCase{"NotANumberOnTime", 0, notANumber, true},
                                           LatenessCase{"NotANumberASecondLate", 1, notANumber, false}),
                         [](const ::testing::TestParamInfo<LatenessCase> &info) {
                             return std::string(info.param.name);
                         });

TEST_F(ScheduledStartTest, AStartRunsWithTheLockedClosingsAfterTheScheduleIsWrittenAway)
{
    configure();
    // The mail service's own closing differs: the run sends what was approved.
    m_mail.saveClosing(rtfDataFromAttributedString(AttributedText(u"Ny hälsning"_s)), sellerAddress, u"sv"_s);
    const Campaign campaign = scheduledCampaign(u"Vår"_s, m_clock.now());
    // Begins with the schedule itself, not empty: if the hook did not run or did not find the
    // campaign, the check below would fail and not pass by accident.
    std::optional<CampaignSchedule> scheduleAtFirstHandoff = campaign.schedule;
    // Called at each handoff with its number. The first one is the moment that matters: if the
    // schedule were still on disk, a crash and restart could send the campaign again.
    m_delivery.during = [&](qsizetype call) {
        if (call != 1)
            return;
        // What a crash now would leave on disk.
        CampaignStore reloaded(m_dir.path(), SettingsStore::inMemory(), m_clock, LocalizationBundle::main());
        // A second store over the same folder reads the files, so it sees what has been written
        // and not what the running store has in memory.
        reloaded.load();
        for (const Campaign &c : reloaded.campaigns()) {
            if (c.id == campaign.id)
                scheduleAtFirstHandoff = c.schedule;
        }
    };
    storeAndEvaluate({campaign});
    waitForRunEnd();

    EXPECT_EQ(scheduleAtFirstHandoff, std::nullopt) << "the schedule was still on disk during the run";
    ASSERT_EQ(m_delivery.calls(), 2);
    // The closing is the one locked with the schedule; the text saved in the mail service above
    // must not turn up.
    EXPECT_EQ(m_delivery.mails().first().body.text(), u"Kära Anna\n\nHälsningar, Sälj"_s);
    // A single key: the pre-flight ran once. It contains the scheduled time as Unix seconds, here
    // the clock's present time, since the start was scheduled for now.
    EXPECT_EQ(contextKeys, (QStringList{u"scheduled-"_s + uuidText(campaign.id) + u"-1765307200.0"_s}));
    EXPECT_EQ(
        notifications.postedNow(),
        (QList<Notification>{
            {u"started-"_s + key(campaign), u"Utskicket har startat"_s,
             u"\u2068Vår\u2069 skickas nu via Apple Mail. Låt datorn arbeta ostört tills utskicket är klart."_s}}));
    EXPECT_EQ(announcementTexts().first(), u"Utskicket har startat. 2 mottagare."_s);
}

// --- The checks before a due start --------------------------------------------------------------

struct CheckCase
{
    const char *name;
    // Changes the campaign before it is scheduled (`afterScheduling` false) or after.
    std::function<void(ScheduledStartTest &, Campaign &)> edit;
    // Decides which check has to object. A change made before scheduling is covered by the
    // fingerprint and must be caught by a check of its own; a change made afterwards no longer
    // matches it.
    bool afterScheduling;
    QString message;
    // The mail service of the coordinator: none for the fixture's.
    std::function<std::unique_ptr<MailService>(ScheduledStartTest &)> mailService = nullptr;
};

void PrintTo(const CheckCase &c, std::ostream *os)
{
    *os << c.name;
}

// The rows are free lambdas and cannot reach protected members, so the using-declarations make
// public those that the rows work with.
class ScheduledStartCheckTest : public ScheduledStartTest, public ::testing::WithParamInterface<CheckCase>
{
public:
    using ScheduledStartTest::dns;
    using ScheduledStartTest::m_clock;
    using ScheduledStartTest::m_dir;
    using ScheduledStartTest::m_store;

    // The client of a mail service that is not connected: its check finds the mail client gone.
    ProcessPasteboard pasteboard;
    // Kept in the fixture because the mail service a row returns works through this client and
    // does not own it.
    std::unique_ptr<LocalMailClient> client;
    // The client of a mail service that only offers its senders.
    test::AbsentMailClient absentClient;

    // A file of `bytes` in `folder`, recorded as `byteCount` bytes.
    AttachmentRecord attachment(const QString &folder, const QByteArray &bytes, qint64 byteCount)
    {
        // The folder may lie inside the store's attachments or elsewhere, and is created if need
        // be.
        QDir().mkpath(folder);
        const QString path = QDir(folder).filePath(u"program.pdf"_s);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        AttachmentRecord record;
        record.displayName = u"program.pdf"_s;
        record.storedPath = path;
        // Taken from the caller and not from the file, so a row can record a size that the file
        // does not have.
        record.byteCount = byteCount;
        return record;
    }
};

std::vector<CheckCase> checkCases()
{
    using T = ScheduledStartCheckTest;
    // Makes an edit that attaches an eight-byte file. An empty `where` means the store's own
    // folder, so a count of 9 gives a wrong size in the right place, and a folder name with a
    // count of 8 the right size in the wrong place.
    auto attach = [](const QString &where, qint64 byteCount) {
        return [where, byteCount](ScheduledStartTest &test, Campaign &campaign) {
            // The edits take the base class because CheckCase has to be defined before the test
            // class. The cast holds as long as the rows are run by ScheduledStartCheckTest, which
            // passes itself.
            T &self = static_cast<T &>(test);
            const QString folder =
                where.isEmpty() ? self.m_store->paths().attachmentsDirectory : QDir(self.m_dir.path()).filePath(where);
            campaign.attachments = {self.attachment(folder, "%PDF-1.4", byteCount)};
        };
    };
    return {
        {"ChangedAfterScheduling",
         [](ScheduledStartTest &, Campaign &c) { c.subjectTemplate = u"Hej igen {{Förnamn}}"_s; }, true,
         changedMessage},
        {"ALockedClosingChangedAfterScheduling",
         [](ScheduledStartTest &, Campaign &c) {
             // The campaign is untouched; the fingerprint covers the locked closings as well, so
             // this alone is enough to break it.
             c.schedule->closingRTFBySender[sellerAddress] = rtfDataFromAttributedString(AttributedText(u"Hej då"_s));
         },
         true, changedMessage},
        // Only a file edited outside the application holds two spellings of one address; the
        // fingerprint alone would pass it.
        {"TwoLockedClosingsForOneAddress",
         [](ScheduledStartTest &, Campaign &c) {
             // Trimmed and lower-cased, this key is the seller's address again. The fingerprint is
             // made anew to match, so what objects is the rule that an address has one closing.
             c.schedule->closingRTFBySender.insert(u" SÄLJ@firma.se"_s, sellerClosing());
             c.schedule->campaignFingerprint =
                 *CampaignScheduleIntegrity::fingerprint(c, c.schedule->closingRTFBySender);
         },
         true, changedMessage},
        {"TestMailsRequiredByDefaultAndNoneSent",
         [](ScheduledStartTest &, Campaign &c) { c.requiresTestEmailBeforeSending.reset(); }, false, notReadyMessage},
        {"NobodyLeftToSend",
         [](ScheduledStartTest &, Campaign &c) {
             // With everyone sent, the campaign has no message left for a run, although its
             // content is unchanged.
             for (Recipient &recipient : c.recipients)
                 recipient.status = RecipientStatus::sentViaMail;
         },
         false, notReadyMessage},
        {"AnAttachmentOfAnotherSize", attach(QString(), 9), false, attachmentMessage},
        {"AnAttachmentMissing",
         [attach](ScheduledStartTest &test, Campaign &c) {
             // Recorded with the right size in the right folder before the file is deleted, so its
             // absence is all that is wrong.
             attach(QString(), 8)(test, c);
             QFile::remove(c.attachments.first().storedPath);
         },
         false, attachmentMessage},
        {"AnAttachmentOutsideTheStoresFolder", attach(u"Hemma"_s, 8), false, attachmentMessage},
        {"MissingValuesNotApproved", [](ScheduledStartTest &, Campaign &c) { c.subjectTemplate = u"Hej {{Titel}}"_s; },
         false, variablesMessage},
        {"TheMailClientIsGone", [](ScheduledStartTest &, Campaign &) {}, false, mailMessage,
         [](ScheduledStartTest &test) {
             T &self = static_cast<T &>(test);
             self.client = std::make_unique<LocalMailClient>(QDir(self.m_dir.path()).filePath(u"Mail"_s), self.m_clock,
                                                             self.pasteboard);
             // The service is built on a client that is not running, which its check has to
             // discover; no test data says so directly.
             self.client->setRunning(false);
             LocalMailClient *client = self.client.get();
             return std::make_unique<MailService>(test::localClientSeams(*client, self.pasteboard, self.m_clock),
                                                  SettingsStore::inMemory());
         }},
        {"TheSenderIsNoLongerOffered", [](ScheduledStartTest &, Campaign &) {}, false, mailMessage,
         [](ScheduledStartTest &test) {
             T &self = static_cast<T &>(test);
             // Only the sender list is read; the client is never reached.
             return std::make_unique<MailService>(self.absentClient.seams(self.m_clock), SettingsStore::inMemory(),
                                                  offering(u"info@firma.se"_s));
         }},
        {"ADomainWithoutSpf",
         [](ScheduledStartTest &test, Campaign &) { static_cast<T &>(test).dns.setAnswer(u"firma.se"_s, {}); }, false,
         warningsMessage},
        {"AFailedLookup",
         [](ScheduledStartTest &test, Campaign &) {
             // No records and a failure text. A lookup that failed is a warning like a missing
             // record, so a start does not slip through while the DNS is out of reach.
             static_cast<T &>(test).dns.setAnswer(u"_dmarc.firma.se"_s, {{}, u"timeout"_s});
         },
         false, warningsMessage},
    };
}

TEST_P(ScheduledStartCheckTest, AFailedCheckFlagsTheScheduleAnnouncesAndNotifies)
{
    const CheckCase &c = GetParam();
    // Owned by the test body; without a row of its own the coordinator gets the fixture's service.
    std::unique_ptr<MailService> mail = c.mailService ? c.mailService(*this) : nullptr;
    configure(mail ? *mail : m_mail);
    Campaign campaign = readyCampaign(u"Vår"_s);
    if (!c.afterScheduling)
        c.edit(*this, campaign);
    // A minute ahead, because a reminder can be set up for a start still to come.
    schedule(campaign, m_clock.now().addingSeconds(minuteSeconds));
    if (c.afterScheduling)
        c.edit(*this, campaign);
    QCoro::waitFor(coordinator().scheduleReminder(campaign, *campaign.schedule));
    // Judged a minute late, as after a wake.
    m_clock.setWallTime(m_clock.now().addingSeconds(2 * minuteSeconds));
    // The clock went two minutes ahead, so the start is one minute late. That is well within the
    // grace period, and the message has to come from the check and not from the lateness.
    storeAndEvaluate({campaign});

    expectNeedsAttention(campaign, c.message);
    EXPECT_EQ(announcements(),
              (QList<Announcement>{{u"Utskicket \u2068Vår\u2069 behöver kontrolleras. "_s + c.message,
                                    AnnouncementPriority::high, 90}}));
    EXPECT_EQ(notifications.pendingIdentifiers(), (QStringList{})) << "the start reminder is still pending";
    // The first entry of the log belongs to setting up the reminder. After it the reminder is
    // removed before the notice is posted.
    EXPECT_EQ(notifications.log().mid(1),
              (QStringList{u"remove:"_s + key(campaign), u"post:attention-"_s + key(campaign)}));
    EXPECT_EQ(notifications.postedNow(),
              (QList<Notification>{{u"attention-"_s + key(campaign), u"Utskicket behöver kontrolleras"_s,
                                    u"\u2068Vår\u2069: "_s + c.message}}));
    EXPECT_EQ(m_delivery.calls(), 0);
    // Flagged, it is never judged again.
    evaluate();
    // Still one notice and one announcement after a second evaluation: a schedule that needs
    // attention is passed over, or the user would be told again at each wake and activation.
    EXPECT_EQ(notifications.postedNow().size(), 1);
    EXPECT_EQ(announcements().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Rows, ScheduledStartCheckTest, ::testing::ValuesIn(checkCases()),
                         [](const ::testing::TestParamInfo<CheckCase> &info) { return std::string(info.param.name); });

// --- Delivery volume ----------------------------------------------------------------------------

TEST_F(ScheduledStartTest, TheVolumeOfTheLastDayAndTheApprovedWarnings)
{
    struct Case
    {
        const char *name;
        double ageOfEarlierMessages;
        QStringList approved;
        std::optional<FakeDns::Answer> dmarc;
        bool starts;
    };
    const QString volumeID = u"volume-"_s + sellerAddress;
    // Two limits meet in the rows: the age of 86'400 s at which a message stops counting, and the
    // volume of 200, which 199 earlier messages and this run's two exceed by one. In the last row
    // the approved volume warning does not cover the failed lookup: approval goes by the id of
    // each warning.
    const Case cases[] = {
        // 199 sent a moment less than a day ago and the 2 of this run: over 200.
        {"sent 86,399 s ago count", 86'399, {}, std::nullopt, false},
        {"sent 86,401 s ago do not", 86'401, {}, std::nullopt, true},
        {"a warning approved when scheduling that still warns", 86'399, {volumeID}, std::nullopt, true},
        {"a failed lookup that was not approved", 86'401, {volumeID}, FakeDns::Answer{{}, u"timeout"_s}, false},
    };
    configure();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts the count of deliveries again for each row, since `calls()` would otherwise
        // include the runs of earlier ones.
        m_delivery = {};
        // A row without an answer of its own gets a valid DMARC record, so an answer set by an
        // earlier row does not carry over.
        dns.setAnswer(u"_dmarc.firma.se"_s, c.dmarc.value_or(FakeDns::Answer{{u"v=DMARC1; p=none"_s}, std::nullopt}));
        Campaign earlier = readyCampaign(u"Höst"_s);
        // Without recipients and schedule this campaign has nothing to start; its log is all that
        // it adds to the count.
        earlier.recipients.clear();
        QList<DeliveryLogEntry> log;
        for (int i = 0; i < 199; ++i) {
            DeliveryLogEntry entry;
            // The age counts from the clock at this row, not from the beginning of the test.
            entry.date = m_clock.now().addingSeconds(-c.ageOfEarlierMessages);
            entry.senderAddress = sellerAddress;
            entry.status = DeliveryLogStatus::sent;
            log.append(entry);
        }
        earlier.deliveryLog = log;
        Campaign campaign = readyCampaign(u"Vår"_s);
        schedule(campaign, m_clock.now(), c.approved);
        storeAndEvaluate({earlier, campaign});
        EXPECT_EQ(m_engine.state().running, c.starts);
        if (c.starts) {
            waitForRunEnd();
            EXPECT_EQ(m_delivery.calls(), 2);
        } else {
            expectNeedsAttention(campaign, warningsMessage);
            EXPECT_EQ(m_delivery.calls(), 0);
        }
    }
}

// --- Taking the schedule and starting -----------------------------------------------------------

TEST_F(ScheduledStartTest, AnEngineThatRefusesGetsTheScheduleBackFlaggedWithoutANotice)
{
    configure();
    // The review finds a blank subject; none of the scheduled start's own checks looks at it.
    Campaign campaign = readyCampaign(u"Vår"_s);
    // Blanked before the schedule is locked, so the fingerprint matches and the start gets as far
    // as the engine.
    campaign.subjectTemplate = u" "_s;
    schedule(campaign, m_clock.now());
    storeAndEvaluate({campaign});

    // The schedule was already taken from the store when the engine refused. It has to come back
    // whole, with the same id, closings and fingerprint, and differ in just the state and the
    // message.
    CampaignSchedule expected = *campaign.schedule;
    expected.state = CampaignScheduleState::needsAttention;
    expected.issueMessage = refusedMessage;
    EXPECT_EQ(stored(campaign.id).schedule, expected);
    EXPECT_EQ(stored(campaign.id).status, CampaignStatus::scheduled);
    EXPECT_EQ(stored(campaign.id).step, CampaignStep::send);
    // The reminder was removed when the start was taken up, and that is all: no notice for the
    // run, which did not begin, and none for the refusal.
    EXPECT_EQ(notifications.log(), (QStringList{u"remove:"_s + key(campaign)}));
    EXPECT_TRUE(announcements().isEmpty());
    EXPECT_FALSE(m_engine.state().running);
}

TEST_F(ScheduledStartTest, TwoDueAtOnceTheFirstStartsAndTheSecondIsJudgedWhenItsRunEnds)
{
    struct Case
    {
        const char *name;
        double secondGrace;
        bool secondStarts;
    };
    // The first run takes two minutes: a pause of 120 s between its two messages.
    const Case cases[] = {{"still within its grace period", 3600, true},
                          {"late by more than its grace period by then", 60, false}};
    configure();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_delivery = {};
        Campaign first = scheduledCampaign(u"Först"_s, m_clock.now().addingSeconds(-2));
        first.settings.minimumDelay = 120;
        first.settings.maximumDelay = 120;
        // Locked a second time, now with the new delays, so that store and fingerprint have the
        // campaign as it will be sent. The start time stays what it was.
        schedule(first, first.schedule->scheduledAt);
        Campaign second = readyCampaign(u"Sedan"_s);
        second.recipients = {recipient(u"cecilia@exempel.se"_s, RecipientStatus::pending, u"Cecilia"_s)};
        second.recipients.first().status = RecipientStatus::pending;
        schedule(second, m_clock.now().addingSeconds(-1));
        second.schedule->gracePeriod = c.secondGrace;
        // Stored in the opposite order of their start times, so the first one starts because it is
        // due earlier and not because of its place in the list.
        storeAndEvaluate({second, first});

        EXPECT_EQ(m_engine.state().activeCampaignID, first.id);
        EXPECT_EQ(stored(second.id).schedule, second.schedule) << "the second was judged during the first run";
        waitForRunEnd();
        // Runs the evaluation that the end of the run has queued.
        m_clock.advance(0);
        if (c.secondStarts) {
            waitForStartOf(second.id);
            waitForRunEnd();
            // Two messages of the first run and the one of the second.
            EXPECT_EQ(m_delivery.calls(), 3);
        } else {
            // A second late at the start, the other campaign is at least 121 s late after the
            // pause of 120 s: beyond a grace period of 60 s, but far inside one of 3600 s.
            expectNeedsAttention(second, missedMessage);
            EXPECT_EQ(m_delivery.calls(), 2);
        }
    }
}

TEST_F(ScheduledStartTest, ADueStartWaitsWhileAnotherRunIsActive)
{
    configure();
    const Campaign campaign = scheduledCampaign(u"Vår"_s, m_clock.now().addingSeconds(-minuteSeconds));
    // Begun for an unrelated campaign id, so it is the engine being busy that holds the start
    // back.
    SendEngineTestAccess::beginRun(m_engine, QUuid::createUuid(), 1);
    storeAndEvaluate({campaign});
    EXPECT_EQ(stored(campaign.id).schedule, campaign.schedule);
    // Not even the reminder was withdrawn: an evaluation during a run leaves the schedule as it
    // is, with no trace of an attempt.
    EXPECT_TRUE(notifications.log().isEmpty());

    SendEngineTestAccess::finishRun(m_engine, false, false, false);
    m_clock.advance(0);
    // This evaluation was started by the end of the run and nobody awaits it, so the test has to
    // wait for the run itself to appear.
    waitForStartOf(campaign.id);
    waitForRunEnd();
    EXPECT_EQ(m_delivery.calls(), 2);
}

TEST_F(ScheduledStartTest, AWakeAfterSleepingThroughTheStartEvaluates)
{
    configure();
    const Campaign campaign = scheduledCampaign(u"Vår"_s, m_clock.now().addingSeconds(10 * minuteSeconds));
    storeCampaigns({campaign});
    // Asleep: the wall clock moves on, the monotonic timer does not.
    m_clock.setWallTime(m_clock.now().addingSeconds(30 * minuteSeconds));
    // The timer still counts its ten minutes although the start is now 20 minutes past, so without
    // the wake the campaign would go on waiting.
    EXPECT_TRUE(coordinator().hasPendingTimer());
    EXPECT_FALSE(m_engine.state().running);

    powerEvents.simulateWake();
    m_clock.advance(0);
    // Twenty minutes late is within the grace period of an hour, so the wake leads to a run and
    // not to a missed start.
    waitForStartOf(campaign.id);
    waitForRunEnd();
    EXPECT_EQ(m_delivery.calls(), 2);
}

// --- The user acts while the checks wait --------------------------------------------------------

TEST_F(ScheduledStartTest, AScheduleCancelledReplacedOrEditedDuringThePreflightIsNotTaken)
{
    struct Case
    {
        const char *name;
        std::function<void(Campaign &)> edit;
        // True when the same schedule is still there but no longer fits the campaign; a schedule
        // that is gone or replaced is not to be flagged.
        bool flaggedChanged;
    };
    // Made while no coordinator exists yet, so storing its campaign sets nothing going. It is an
    // hour ahead and has an id of its own.
    const CampaignSchedule later = [&] {
        Campaign c = scheduledCampaign(u"Vår"_s, m_clock.now().addingSeconds(3600));
        return *c.schedule;
    }();
    const Case cases[] = {
        {"cancelled", [](Campaign &c) { c.schedule.reset(); }, false},
        {"replaced by a later one", [&](Campaign &c) { c.schedule = later; }, false},
        {"edited", [](Campaign &c) { c.subjectTemplate = u"Hej på er {{Förnamn}}"_s; }, true},
    };
    configure();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Campaign campaign = scheduledCampaign(u"Vår"_s, m_clock.now());
        storeCampaigns({campaign});
        // Holds the DNS answers, which stops the pre-flight in the middle and leaves time to edit
        // the campaign.
        dns.setHolding(true);
        // A QCoro task begins at the call and runs to its first wait, so the lookups are already
        // out when this returns. The task is kept and awaited further down.
        QCoro::Task<> evaluation = coordinator().evaluateDueSchedules(m_clock.now());
        // Makes sure that the evaluation has reached the pre-flight; otherwise the edit would come
        // before the checks and test something else.
        ASSERT_FALSE(dns.heldNames().isEmpty());
        m_store->updateCampaign(campaign.id, c.edit);
        const Campaign edited = stored(campaign.id);
        // Holding ends before the release, so lookups that begin once the held ones are answered
        // go through as well.
        dns.setHolding(false);
        dns.releaseAll();
        QCoro::waitFor(evaluation);

        EXPECT_FALSE(m_engine.state().running);
        if (c.flaggedChanged) {
            expectNeedsAttention(campaign, changedMessage);
        } else {
            // Compares the whole campaign with its state right after the edit: the evaluation
            // wrote nothing over what the user did.
            EXPECT_EQ(stored(campaign.id), edited);
            EXPECT_TRUE(notifications.postedNow().isEmpty());
            EXPECT_TRUE(announcements().isEmpty());
        }
    }
}

// Taking the schedule is written before the run starts, and the event loop turns meanwhile: the
// start goes on only with the campaign as it was judged and the coordinator still switched on.
TEST_F(ScheduledStartTest, WhatChangesWhileTheTakenScheduleIsWrittenDecidesTheStart)
{
    struct Case
    {
        const char *name;
        std::function<void(const Campaign &)> meanwhile;
        // The row without a start and without a message expects the schedule back exactly as it
        // was.
        bool starts;
        std::optional<QString> flagged; // the schedule comes back flagged with this, else as it was
    };
    const Case cases[] = {
        {"nothing: the run starts", [](const Campaign &) {}, true, std::nullopt},
        {"the campaign edited: flagged as changed",
         [this](const Campaign &c) {
             m_store->updateCampaign(c.id, [](Campaign &s) { s.subjectTemplate = u"Hej på er {{Förnamn}}"_s; });
         },
         false, changedMessage},
        {"the coordinator switched off: the schedule waits for the next evaluation",
         [this](const Campaign &) { coordinator().setActive(false); }, false, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh coordinator for each row, because one of them switches its own off.
        configure();
        const Campaign campaign = scheduledCampaign(u"Vår"_s, m_clock.now());
        storeCampaigns({campaign});
        // Held after the campaign is stored, so the write that waits is that of the schedule being
        // taken.
        m_writes->holdWrites();
        QCoro::Task<> evaluation = coordinator().evaluateDueSchedules(m_clock.now());
        // The schedule leaves the store in memory first. From here until the write is reported
        // neither a schedule nor a run exists, and this is the gap the row acts in.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !stored(campaign.id).schedule; }, 10000));
        EXPECT_FALSE(m_engine.state().running) << "the run waits for the write";

        c.meanwhile(campaign);
        m_writes->releaseWrites(100);
        QCoro::waitFor(evaluation);

        EXPECT_EQ(m_engine.state().running, c.starts);
        if (c.starts) {
            waitForRunEnd();
        } else if (c.flagged) {
            // The edit was made to a campaign that had no schedule at that moment, so the
            // comparison with the locked fingerprint has to be made again after the write.
            expectNeedsAttention(campaign, *c.flagged);
        } else {
            // Given back without a flag or message: nothing is wrong with the campaign, and the
            // next evaluation can start it.
            EXPECT_EQ(stored(campaign.id).schedule, campaign.schedule);
            EXPECT_EQ(stored(campaign.id).status, CampaignStatus::scheduled);
        }
        // Ends the holding, so the next row can store its campaign.
        m_writes->letWritesThrough();
    }
}

} // namespace
} // namespace kestrelay::sendingtest
