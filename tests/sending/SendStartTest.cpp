/*
 * Checks when a send run may start and what a start does. Table rows edit a campaign that is ready
 * to go and call the engine, which either runs it to the end or refuses and leaves the stored
 * campaign as it was. Direct calls of prepareSendRun show the order of the checks and which
 * closings a run carries. start() returns before the first delivery, so tests look at the set-up
 * first and then call waitForRunEnd() for the rest. The last test starts a second run from inside
 * the end of the first.
 */
#include "SendingTestSupport.h"

#include "richtext/RichTextConversion.h"
#include "sending/SendStart.h"
#include "support/TestFiles.h"

using namespace kestrelay;
using namespace kestrelay::sendingtest;
using namespace Qt::StringLiterals;

namespace {

using Access = SendEngineTestAccess;

const QString variablesMessage = u"Bekräfta de saknade variabelvärdena innan utskicket startas."_s;

// Stored and expected closings come from the same conversion, so they can be compared byte for
// byte.
QByteArray rtf(const QString &text)
{
    return rtfDataFromAttributedString(AttributedText(text));
}

// Anna and Bo, ready to be sent from "sälj@firma.se" in Swedish.
Campaign readyCampaign()
{
    Campaign campaign = campaignTo({recipient(u"anna@exempel.se"_s, RecipientStatus::pending, u"Anna"_s),
                                    recipient(u"bo@exempel.se"_s, RecipientStatus::pending, u"Bo"_s)});
    // A successful start moves these on to running and send, so both have to differ from that
    // beforehand.
    campaign.status = CampaignStatus::ready;
    campaign.step = CampaignStep::review;
    return campaign;
}

// One start attempt: the edit to the campaign, the store's condition and the arguments of start(),
// with the result expected. The rows fill the fields by position, so changing the field order
// changes what they mean.
struct StartCase
{
    const char *name;
    std::function<void(Campaign &)> edit;
    // What the engine says when it refuses; none: it starts.
    std::optional<SendStartRefusal> refusal;
    // The store cannot save: `blocked` after a failed load, else its last write failed.
    std::optional<bool> unhealthy = std::nullopt;
    // Without a value the run takes its closings from the mail service. An empty map is a value,
    // and is refused because the sender has no closing in it.
    std::optional<ClosingsBySender> lockedClosings = std::nullopt;
    bool allowsUnresolvedVariables = false;
    bool unknownID = false;
    std::optional<QString> lastError = std::nullopt;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the row's raw
// bytes, so it has to stay in the namespace of StartCase.
void PrintTo(const StartCase &c, std::ostream *os)
{
    *os << c.name;
}

using Refusal = SendStartRefusal;

// In these rows {} leaves an optional without a value, while ClosingsBySender{} is a map that is
// present but empty. An unset requiresTestEmailBeforeSending counts as true, and a closing of
// nothing but white space counts as missing. In the last two rows true and false both stand for an
// unhealthy store; they choose how it got that way.
const StartCase startCases[] = {
    {"ready", [](Campaign &) {}, std::nullopt},
    {"unknown id", [](Campaign &) {}, Refusal::unknownCampaign, {}, {}, false, true},
    {"review issues", [](Campaign &c) { c.subjectTemplate = u" \n"_s; }, Refusal::reviewIssues},
    {"test mails required by default", [](Campaign &c) { c.requiresTestEmailBeforeSending.reset(); },
     Refusal::testMailsMissing},
    {"test mails required", [](Campaign &c) { c.requiresTestEmailBeforeSending = true; }, Refusal::testMailsMissing},
    {"test mails required and sent",
     [](Campaign &c) {
         c.requiresTestEmailBeforeSending = true;
         c.senderTestDates = QMap<QString, Timestamp>{{u"sälj@firma.se"_s, Timestamp(786000000.0)}};
     },
     std::nullopt},
    {"no closing in the campaign language", [](Campaign &c) { c.languageCode = u"en"_s; }, Refusal::closingMissing},
    {"a resend needs no closing",
     [](Campaign &c) {
         c.languageCode = u"en"_s;
         makeResend(c);
     },
     std::nullopt},
    {"locked closing", [](Campaign &) {}, std::nullopt, {}, ClosingsBySender{{u"sälj@firma.se"_s, rtf(u"Mvh"_s)}}},
    {"locked closing blank",
     [](Campaign &) {},
     Refusal::closingMissing,
     {},
     ClosingsBySender{{u"sälj@firma.se"_s, rtf(u" \n\t"_s)}}},
    {"locked closings without the sender",
     [](Campaign &) {},
     Refusal::closingMissing,
     {},
     ClosingsBySender{{u"annan@firma.se"_s, rtf(u"Mvh"_s)}}},
    // The mail service has a closing, but a scheduled start sends only what was approved.
    {"locked closings empty", [](Campaign &) {}, Refusal::closingMissing, {}, ClosingsBySender{}},
    {"unresolved variables",
     [](Campaign &c) { c.subjectTemplate = u"Hej {{Titel}}"_s; },
     Refusal::unresolvedVariables,
     {},
     {},
     false,
     false,
     variablesMessage},
    {"unresolved variables confirmed",
     [](Campaign &c) { c.subjectTemplate = u"Hej {{Titel}}"_s; },
     std::nullopt,
     {},
     {},
     true},
    {"empty plan", [](Campaign &c) { c.settings.maximumPerRun = 0; }, Refusal::emptyPlan},
    {"saves blocked after a failed load", [](Campaign &) {}, Refusal::savesUnavailable, true},
    {"last write failed", [](Campaign &) {}, Refusal::savesUnavailable, false},
};

class SendStartTest : public SendEngineFixture, public ::testing::WithParamInterface<StartCase>
{
protected:
    void makeUnhealthy(bool blocked)
    {
        if (blocked) {
            kestrelay::test::writeFile(m_store->paths().dataFile, "inte json");
            m_store->load();
        } else {
            // The save is awaited, so the store knows of the failed write before start() is
            // called.
            m_writes->failNext({PersistenceError::Kind::fileNotWritten, u"disken är full"_s});
            QCoro::waitFor(m_store->saveNowAsync());
        }
        ASSERT_FALSE(m_store->isPersistenceHealthy());
    }
};

} // namespace

TEST_P(SendStartTest, StartsOrRefusesChangingNothing)
{
    const StartCase &c = GetParam();
    // Comes before the log lines are counted, so that anything logged by the failed load or write
    // stays out of the comparison below.
    if (c.unhealthy)
        makeUnhealthy(*c.unhealthy);
    Campaign campaign = readyCampaign();
    c.edit(campaign);
    storeCampaigns({campaign});
    const Campaign before = stored(campaign.id);
    const qsizetype logLines = m_log.lines().size();

    const QUuid target = c.unknownID ? QUuid::createUuid() : campaign.id;
    const SendStartOutcome outcome = m_engine.start(target, c.lockedClosings, c.allowsUnresolvedVariables);
    EXPECT_EQ(outcome.refusal, c.refusal);
    // Rows that start end here, after one delivery each to Anna and Bo. The checks below, and the
    // dereference of outcome.refusal, hold for refusals alone.
    if (outcome.started()) {
        waitForRunEnd();
        EXPECT_EQ(m_delivery.calls(), 2);
        EXPECT_EQ(stored(campaign.id).status, CampaignStatus::completed);
        return;
    }
    EXPECT_FALSE(m_engine.state().running);
    EXPECT_EQ(m_engine.state().activeCampaignID, std::nullopt);
    EXPECT_EQ(m_engine.state().phaseText, u"Redo"_s);
    EXPECT_EQ(m_engine.state().total, 0);
    EXPECT_EQ(m_engine.state().lastError, c.lastError);
    EXPECT_FALSE(sendStartRefusalText(*outcome.refusal).isEmpty()) << "every refusal says why";
    EXPECT_TRUE(m_phases.isEmpty());
    EXPECT_TRUE(announcements().isEmpty());
    EXPECT_TRUE(m_inhibitor.reasons.isEmpty());
    EXPECT_EQ(stored(campaign.id), before);
    EXPECT_FALSE(m_store->hasPendingSave());
    const QList<SendingLogRecorder::Line> expectedLog = c.unhealthy
        ? QList<SendingLogRecorder::Line>{{QtCriticalMsg, u"Send run not started: changes cannot be saved"_s}}
        : QList<SendingLogRecorder::Line>{};
    EXPECT_EQ(m_log.lines().mid(logLines), expectedLog);

    // Nothing of the refusal lingers: the run task was never made.
    QCoro::waitFor(m_clock.sleep(60));
    EXPECT_EQ(m_delivery.calls(), 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, SendStartTest, ::testing::ValuesIn(startCases),
                         [](const ::testing::TestParamInfo<StartCase> &info) {
                             std::string name = info.param.name;
                             // Spaces are not accepted in test names, so "unknown id" becomes
                             // "unknown_id". Row names must still differ after this.
                             std::replace_if(
                                 name.begin(), name.end(), [](char ch) { return !std::isalnum(ch); }, '_');
                             return name;
                         });

namespace {

class SendStartOrderTest : public SendEngineFixture
{};

} // namespace

TEST_F(SendStartOrderTest, TheFirstFailingCheckDecides)
{
    // Each case fails two neighbouring checks at once and expects the refusal of the earlier one.
    // Chained together they fix the order: review issues, test mails, closings, variables.
    struct Case
    {
        const char *name;
        std::function<void(Campaign &)> edit;
        SendStartRefusal refusal;
    };
    const Case cases[] = {
        {"review issues before test mails",
         [](Campaign &c) {
             c.subjectTemplate.clear();
             c.requiresTestEmailBeforeSending = true;
         },
         SendStartRefusal::reviewIssues},
        {"test mails before closings",
         [](Campaign &c) {
             c.requiresTestEmailBeforeSending = true;
             c.languageCode = u"en"_s;
         },
         SendStartRefusal::testMailsMissing},
        {"closings before variables",
         [](Campaign &c) {
             c.languageCode = u"en"_s;
             c.subjectTemplate = u"Hej {{Titel}}"_s;
         },
         SendStartRefusal::closingMissing},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Campaign campaign = readyCampaign();
        c.edit(campaign);
        // Called without the engine, so no run is created and the cases can share the fixture.
        const SendStartDecision decision = prepareSendRun({campaign}, campaign.id, m_mail, std::nullopt, false);
        ASSERT_TRUE(std::holds_alternative<SendStartRefusal>(decision));
        EXPECT_EQ(std::get<SendStartRefusal>(decision), c.refusal);
    }

    // Unresolved variables are the only refusal with a message, and they are looked at before the
    // store's health.
    kestrelay::test::writeFile(m_store->paths().dataFile, "inte json");
    // The load fails and leaves the store unable to save, so two refusals apply. If health were
    // checked first, lastError would stay without a value, as in the savesUnavailable rows.
    m_store->load();
    Campaign campaign = readyCampaign();
    campaign.subjectTemplate = u"Hej {{Titel}}"_s;
    storeCampaigns({campaign});
    EXPECT_FALSE(start(campaign.id));
    EXPECT_EQ(m_engine.state().lastError, variablesMessage);
}

TEST_F(SendStartOrderTest, ARunTakesTheClosingsOfItsSendersInTheCampaignLanguage)
{
    Campaign campaign = readyCampaign();
    campaign.senderPlan = QList<CampaignSender>{{u"sälj@firma.se"_s}, {u" Info@Firma.se "_s}};
    campaign.languageCode = u"en"_s;
    m_mail.saveClosing(rtf(u"Regards"_s), u"sälj@firma.se"_s, u"en"_s);
    m_mail.saveClosing(rtf(u"Info"_s), u"info@firma.se"_s, u"en"_s);
    const SendStartDecision decision = prepareSendRun({campaign}, campaign.id, m_mail, std::nullopt, false);
    ASSERT_TRUE(std::holds_alternative<PreparedSendRun>(decision));
    const PreparedSendRun &run = std::get<PreparedSendRun>(decision);
    EXPECT_EQ(run.closingsBySender,
              (ClosingsBySender{{u"sälj@firma.se"_s, rtf(u"Regards"_s)}, {u"info@firma.se"_s, rtf(u"Info"_s)}}));
    EXPECT_EQ(run.plan, campaign.deliveryPlan());
    EXPECT_EQ(run.campaign, campaign);

    // A start of a schedule sends the closings approved with it, as they are.
    const ClosingsBySender locked{{u"sälj@firma.se"_s, rtf(u"Godkänd"_s)}, {u"info@firma.se"_s, rtf(u"Också"_s)}};
    // Both senders have English closings in the mail service by now, so getting the locked ones
    // back shows that they take precedence.
    const SendStartDecision scheduled = prepareSendRun({campaign}, campaign.id, m_mail, locked, false);
    ASSERT_TRUE(std::holds_alternative<PreparedSendRun>(scheduled));
    EXPECT_EQ(std::get<PreparedSendRun>(scheduled).closingsBySender, locked);
}

namespace {

class SendEngineStartTest : public SendEngineFixture
{
protected:
    SendEngineStartTest()
    {
        Campaign campaign = readyCampaign();
        // The third recipient makes the total 3 and leaves two waiting when a run is limited to
        // one.
        campaign.recipients.append(recipient(u"cy@exempel.se"_s, RecipientStatus::pending, u"Cy"_s));
        campaign.recipients.last().status = RecipientStatus::pending;
        storeCampaigns({campaign});
        m_campaignID = campaign.id;
    }
    QUuid m_campaignID;
};

} // namespace

TEST_F(SendEngineStartTest, AStartSetsUpTheRunAndAnnouncesItBeforeTheFirstRecipient)
{
    // An old error is set so that clearing it can be seen, and earlier phases are dropped so that
    // index 0 belongs to this start.
    Access::setLastError(m_engine, u"gammalt fel"_s);
    m_phases.clear();
    // What a watcher of the running state finds when it is told.
    std::optional<std::pair<std::optional<QUuid>, qint64>> seenWhenRunning;
    // A watcher of running may read the other fields at once, so the active campaign and the total
    // have to be set before running turns true. If no such change is reported, the optional stays
    // empty and the comparison below fails.
    followField(m_engine, &SendRunState::running, &m_engine, [&] {
        if (m_engine.state().running)
            seenWhenRunning.emplace(m_engine.state().activeCampaignID, m_engine.state().total);
    });

    ASSERT_TRUE(start(m_campaignID));
    EXPECT_EQ(seenWhenRunning, std::make_pair(std::optional<QUuid>(m_campaignID), qint64(3)));
    EXPECT_TRUE(m_engine.state().running);
    EXPECT_FALSE(m_engine.state().paused);
    EXPECT_EQ(m_engine.state().activeCampaignID, m_campaignID);
    EXPECT_EQ(m_engine.state().completed, 0);
    EXPECT_EQ(m_engine.state().total, 3);
    EXPECT_EQ(m_engine.state().lastError, std::nullopt);
    EXPECT_EQ(m_engine.state().currentRecipientName, QString());
    EXPECT_EQ(m_phases, QStringList{u"Förbereder utskicket"_s});
    EXPECT_EQ(m_inhibitor.reasons, QStringList{u"Skickar personliga meddelanden via Apple Mail"_s});
    EXPECT_EQ(m_inhibitor.held(), 1);
    EXPECT_EQ(m_log.lines(),
              (QList<SendingLogRecorder::Line>{{QtInfoMsg, u"Send run started with 3 queued recipients"_s}}));
    EXPECT_EQ(stored(m_campaignID).status, CampaignStatus::running);
    EXPECT_EQ(stored(m_campaignID).step, CampaignStep::send);
    const Announcement started{u"Utskicket har startat. 3 mottagare."_s, AnnouncementPriority::high, 90};
    EXPECT_EQ(announcements(), QList<Announcement>{started});
    // start() has returned before the run did anything.
    EXPECT_EQ(m_delivery.calls(), 0);
    EXPECT_EQ(stored(m_campaignID).recipients.at(0).status, RecipientStatus::pending);

    // A second start while this one runs is refused and changes nothing.
    EXPECT_FALSE(start(m_campaignID, true));
    EXPECT_EQ(announcements(), QList<Announcement>{started});
    EXPECT_EQ(m_inhibitor.reasons.size(), 1);

    waitForRunEnd();
    // Index 0 is the phase set by start(); the run itself adds those after it.
    EXPECT_EQ(m_phases.at(1), u"Förbereder Anna"_s);
    EXPECT_EQ(announcements().first(), started);
    EXPECT_EQ(announcements().last(), (Announcement{u"Utskicket är klart"_s, AnnouncementPriority::medium, 50}));
    EXPECT_EQ(m_delivery.calls(), 3);
    EXPECT_EQ(m_inhibitor.held(), 0);
    EXPECT_EQ(stored(m_campaignID).status, CampaignStatus::completed);
    EXPECT_EQ(m_engine.state().completed, 3);
}

TEST_F(SendEngineStartTest, ARunStartedWhenTheLastOneEndsIsNotTouchedByItsEnd)
{
    Campaign second = readyCampaign();
    second.title = u"Andra"_s;
    second.recipients = {recipient(u"dan@exempel.se"_s, RecipientStatus::pending, u"Dan"_s)};
    second.recipients.first().status = RecipientStatus::pending;
    // One of three recipients goes out, so this campaign ends as ready and not as completed.
    m_store->updateCampaign(m_campaignID, [](Campaign &c) { c.settings.maximumPerRun = 1; });
    // The second campaign is appended to the current state, so the first is still there when the
    // state is applied.
    CampaignStoredState state = m_store->makeStoredState();
    state.campaigns.append(second);
    m_store->applyLoadedState(state);

    bool secondStarted = false;
    // Starts the second run from within the notice that the first has ended. That start reports
    // running again and re-enters this handler before secondStarted is assigned; the check of
    // running lets it pass. Afterwards secondStarted keeps the end of the second run from starting
    // a third.
    followField(m_engine, &SendRunState::running, &m_engine, [&] {
        if (!m_engine.state().running && !secondStarted)
            secondStarted = start(second.id);
    });
    std::optional<QUuid> activeDuringSecond;
    // Call 1 belongs to the first run and call 2 to the second. If the first run cleared the state
    // after the second had begun, the active campaign would be missing here.
    m_delivery.during = [&](qsizetype call) {
        if (call == 2)
            activeDuringSecond = m_engine.state().activeCampaignID;
    };

    ASSERT_TRUE(start(m_campaignID));
    waitForRunEnd();

    EXPECT_TRUE(secondStarted);
    EXPECT_EQ(activeDuringSecond, second.id);
    EXPECT_EQ(m_delivery.calls(), 2);
    EXPECT_EQ(stored(second.id).status, CampaignStatus::completed);
    EXPECT_EQ(stored(m_campaignID).status, CampaignStatus::ready);
    EXPECT_EQ(m_inhibitor.held(), 0);
    QStringList texts;
    for (const Announcement &announcement : announcements())
        texts.append(announcement.text);
    // The end of the first run is announced before the start of the second, although that start
    // happens inside the notice of the end. Both runs announce one recipient, the first because of
    // its limit.
    EXPECT_EQ(texts,
              (QStringList{u"Utskicket har startat. 1 mottagare."_s, u"Omgången är klar – fler mottagare väntar"_s,
                           u"Utskicket har startat. 1 mottagare."_s, u"Utskicket är klart"_s}));
}
