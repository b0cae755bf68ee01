/*
 * Gives the send step tests a real model over controlled surroundings: a clock that the test
 * moves, settings in memory, DNS lookups that find nothing and a gate for background work. The
 * fixture builds the mail service, then the sending service over it, and inputs() hands both to a
 * model. Each pass puts its work in the gate's shared list and waits there until a test releases
 * it by index and turns the event loop. Tests of the pure rules use the hand-filled snapshots
 * instead and need no model.
 */
#include "SendStepTestSupport.h"

#include "richtext/RichTextConversion.h"
#include "sending/TxtRecordResolver.h"
#include "support/RecordBuilders.h"
#include "views/send/SendStepRules.h"

#include <QCoreApplication>
#include <QTest>

using namespace Qt::StringLiterals;

namespace kestrelay::test {

namespace {

// The pass joins the list before it waits, so a test can find it while it is held. Passes are
// never taken out, so indexes stay valid after a release and heldCount() includes those already
// let go.
QCoro::Task<SendStepDerivedData> heldWork(std::shared_ptr<PassGate::State> state,
                                          std::function<SendStepDerivedData()> work)
{
    auto pass = std::make_shared<PassGate::Pass>();
    state->passes.append(pass);
    co_await pass->release;
    // A failure takes the place of the work, which then never runs.
    if (pass->failure)
        std::rethrow_exception(pass->failure);
    co_return work();
}

// Every name has no TXT record, at once.
class EmptyDns : public TxtRecordResolver
{
public:
    QCoro::Task<QStringList> txtRecords(QString) override { co_return QStringList(); }
};

} // namespace

SendStepModel::BackgroundRunner PassGate::runner()
{
    // Captures the shared state and not the gate, so a runner kept by a model does not point back
    // into the gate.
    return [state = m_state](std::function<SendStepDerivedData()> work) { return heldWork(state, std::move(work)); };
}

PassGate::~PassGate()
{
    for (const std::shared_ptr<Pass> &pass : m_state->passes) {
        if (!pass->release.isSet()) {
            // Stored before the release, because heldWork() looks at the failure as soon as it
            // resumes.
            pass->failure = std::make_exception_ptr(TaskCancelled());
            pass->release.set();
        }
    }
}

// The index follows the order in which the passes began, from 0. At least one pass has to be
// there: with none, releaseLatest() would ask for index -1.
void PassGate::release(qsizetype index, std::exception_ptr failure)
{
    const std::shared_ptr<Pass> pass = m_state->passes.at(index);
    pass->failure = failure;
    pass->release.set();
}

DeliveryCheck deliveryCheck(const QString &id, DeliveryCheckStatus status)
{
    return {id, u"Titel "_s + id, u"Detalj "_s + id, status};
}

// The figures are written by hand, not derived, so a test that changes the recipients has to
// change the queue and the counts with them.
SendStepSnapshot readySnapshot()
{
    SendStepSnapshot s;
    s.campaign = titledCampaign(u"Vårbrev"_s);
    s.campaign.languageCode = u"sv"_s;
    s.campaign.senderAddress = anna;
    s.campaign.subjectTemplate = u"Hej"_s;
    s.campaign.bodyRTF = "{\\rtf1 Hej}";
    s.campaign.recipients = {recipient(u"a@kund.example"_s), recipient(u"b@kund.example"_s)};
    s.campaign.senderTestDates = QMap<QString, Timestamp>{{anna, Timestamp(5)}};
    s.derived.queuedRecipients = s.campaign.recipients;
    s.derived.pendingCount = 2;
    s.derived.queuedBySender = {{anna, 2}};
    s.isPreparationCurrent = true;
    // Bo is offered by the mail client but is not a sender of this campaign, which leaves tests a
    // second address to switch to.
    s.configuration.senderProfiles = {{u"Arbete"_s, u"Anna"_s, anna, u"W1"_s}, {u"Arbete"_s, u"Bo"_s, bo, u"W1"_s}};
    s.closingTexts = {u"Hälsningar Anna"_s};
    s.languageCode = u"sv"_s;
    // Computed only once the campaign and the figures are filled in. Equal keys mark the checks as
    // made for the present figures; a later change to the sender or the queue reaches neither key
    // by itself.
    s.contextKey = preflightContextKey(s.campaign, s.derived);
    s.preflightKey = s.contextKey;
    withChecks(s, {deliveryCheck(u"spf"_s, DeliveryCheckStatus::passed)});
    return s;
}

// Replaces only the state and leaves both keys alone, so whether the checks count as current does
// not change.
void withChecks(SendStepSnapshot &s, const QList<DeliveryCheck> &checks)
{
    s.preflightState = DeliveryPreflightService::State::complete({u"work.example"_s, Timestamp(10), checks});
}

MailService::Options SendStepFixture::mailOptions()
{
    MailService::Options options;
    options.senderClosings =
        QList<SenderLocalizedClosing>{{sender, u"sv"_s, rtfDataFromPlainText(u"Hälsningar Anna"_s, MailTextStyle())}};
    return options;
}

SendStepFixture::SendStepFixture()
{
    m_clock.setAutoAdvance(false);
    m_mail = std::make_unique<MailService>(m_mailClient.seams(), SettingsStore::inMemory(), mailOptions());
    // Built last, since it takes the mail service by reference.
    m_sending = std::make_unique<SendingServiceHarness>(*m_store, *m_mail, m_clock, m_announcer);
}

SendStepFixture::~SendStepFixture() = default;

void SendStepFixture::offerSenderAndHoldHandoffs()
{
    // The old harness was built over the mail service that is replaced below, so it has to go
    // first.
    m_sending.reset();
    MailService::Options options = mailOptions();
    options.configuration = MailConfiguration{{MailSenderProfile{u"Arbete"_s, u"Anna"_s, sender, u"ACC-1"_s}}};
    m_mail = std::make_unique<MailService>(m_mailClient.seams(), SettingsStore::inMemory(), options);
    SendingService::Options sendingOptions;
    sendingOptions.delivery = [handoffs = m_handoffs, held = m_handoffsHeld](OutgoingMail,
                                                                             MailService &) -> QCoro::Task<> {
        // Counted before the wait, so a test can see that a handoff has arrived while it is still
        // held.
        ++*held;
        co_await *handoffs;
    };
    m_sending =
        std::make_unique<SendingServiceHarness>(*m_store, *m_mail, m_clock, m_announcer, std::move(sendingOptions));
}

Campaign SendStepFixture::sendableCampaign()
{
    Campaign c = titledCampaign(u"Vårbrev"_s);
    c.step = CampaignStep::send;
    c.status = CampaignStatus::ready;
    c.languageCode = u"sv"_s;
    c.senderAddress = sender;
    c.subjectTemplate = u"Hej"_s;
    c.bodyRTF = rtfDataFromPlainText(u"Välkommen"_s, MailTextStyle());
    c.recipients = {recipient(u"ada@kund.example"_s, RecipientStatus::pending, u"Ada"_s),
                    recipient(u"bo@kund.example"_s, RecipientStatus::pending, u"Bo"_s)};
    c.senderTestDates = QMap<QString, Timestamp>{{sender, Timestamp(50)}};
    return c;
}

// Sets the schedule and the status together, so that the campaign does not hold one without the
// other.
void SendStepFixture::scheduleAt(Campaign &campaign, Timestamp at)
{
    CampaignSchedule schedule;
    schedule.scheduledAt = at;
    schedule.timeZoneIdentifier = u"Europe/Stockholm"_s;
    campaign.schedule = schedule;
    campaign.status = CampaignStatus::scheduled;
}

SendStepModel::Inputs SendStepFixture::inputs(const QUuid &campaignID)
{
    return SendStepModel::Inputs{.document = document(campaignID),
                                 .sending = m_sending->service(),
                                 .mailService = *m_mail,
                                 .clock = m_clock,
                                 .preferredLanguages = {u"sv-SE"_s},
                                 .saveLocation =
                                     [this](const QString &proposed) {
                                         m_proposedNames.append(proposed);
                                         // Read when the export asks, so a test can set the path
                                         // after the model is made.
                                         return m_savePath;
                                     },
                                 .background = m_gate.runner(),
                                 .resolverFactory = [] { return std::make_unique<EmptyDns>(); }};
}

std::unique_ptr<SendStepModel> SendStepFixture::makeModel(const QUuid &campaignID)
{
    return std::make_unique<SendStepModel>(inputs(campaignID));
}

void SendStepFixture::settle()
{
    QCoreApplication::processEvents();
}

void SendStepFixture::settleUntil(const std::function<bool()> &done)
{
    EXPECT_TRUE(QTest::qWaitFor(done, 30000));
    // One more turn runs whatever was queued by the time the condition came true.
    settle();
}

void SendStepFixture::prepare(SendStepModel &model)
{
    model.start();
    // The pass reaches the gate only after its yield, so without this turn there might be nothing
    // to release.
    settle();
    m_gate.releaseLatest();
    settle();
}

} // namespace kestrelay::test
