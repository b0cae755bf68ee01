/*
 * Builds the campaigns and the engine fixture that the sending tests share, captures the sending
 * log and waits for runs to end. The fixture puts a real engine on a real store whose writes are
 * recorded, with scripted delivery and probe. Tests store campaigns first, then either start a
 * whole run or call beginRun and drive its steps themselves. Results are read back from the store,
 * the phases, the draws and the log lines.
 */
#include "SendingTestSupport.h"

#include "foundation/Localization.h"
#include "foundation/Logging.h"
#include "foundation/UuidText.h"
#include "mail/MailClientSeams.h"
#include "richtext/RichTextConversion.h"
#include "store/StoreFileWriter.h"

using namespace Qt::StringLiterals;

namespace kestrelay::sendingtest {

namespace {

// A Qt message handler is a plain function without user data, so handle() finds its recorder here.
// One pointer means one recorder at a time.
SendingLogRecorder *currentRecorder = nullptr;

} // namespace

QByteArray sellerClosing()
{
    return rtfDataFromAttributedString(AttributedText(u"Hälsningar, Sälj"_s));
}

Campaign campaignTo(const QList<Recipient> &recipients)
{
    Campaign campaign;
    campaign.title = u"Nyhetsbrev"_s;
    campaign.senderAddress = u"sälj@firma.se"_s;
    campaign.senderPlan = QList<CampaignSender>{{u"sälj@firma.se"_s}};
    campaign.subjectTemplate = u"Hej {{Förnamn}}"_s;
    campaign.bodyRTF = rtfDataFromAttributedString(AttributedText(u"Kära {{Namn}}"_s));
    campaign.languageCode = u"sv"_s;
    campaign.requiresTestEmailBeforeSending = false;
    campaign.status = CampaignStatus::running;
    campaign.step = CampaignStep::send;
    campaign.recipients = recipients;
    // Works on the campaign's own list; the caller's recipients keep their statuses.
    for (Recipient &recipient : campaign.recipients)
        recipient.status = RecipientStatus::pending;
    return campaign;
}

void makeResend(Campaign &campaign)
{
    // A fresh id, so the source campaign it names is not in the store.
    campaign.resendSourceCampaignID = QUuid::createUuid();
    QMap<QString, DeliveryMessageSnapshot> messages;
    for (const Recipient &recipient : campaign.recipients) {
        DeliveryMessageSnapshot snapshot;
        snapshot.senderAddress = u"sälj@firma.se"_s;
        snapshot.subject = u"Hej igen"_s;
        snapshot.bodyRTF = rtfDataFromAttributedString(AttributedText(u"Kära "_s + recipient.name));
        snapshot.variantName = u"Variant A"_s;
        // Keyed by the recipient's id as text, so the recipients must be in the campaign before
        // makeResend is called.
        messages.insert(uuidText(recipient.id), snapshot);
    }
    campaign.deliveryMessages = messages;
}

SendingLogRecorder::SendingLogRecorder()
{
    // Set before the handler is installed, and cleared after the previous one is back, so the
    // handler does not run without its recorder.
    currentRecorder = this;
    m_previous = qInstallMessageHandler(&SendingLogRecorder::handle);
}

SendingLogRecorder::~SendingLogRecorder()
{
    qInstallMessageHandler(m_previous);
    currentRecorder = nullptr;
}

QStringList SendingLogRecorder::texts() const
{
    QStringList texts;
    for (const Line &line : m_lines)
        texts.append(line.text);
    return texts;
}

void SendingLogRecorder::handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The category is compared by content, not by pointer, and a null one is ruled out first.
    // Messages of other categories are neither kept nor passed on.
    if (currentRecorder && context.category && QByteArray(context.category) == sendingLogger().categoryName())
        currentRecorder->m_lines.append({type, message});
}

// The random operation uses m_draws and m_drawUpper, which are built after the engine, so no draw
// may happen while the engine is being constructed.
SendEngineFixture::SendEngineFixture(MailService::Options mailOptions)
    : m_store(std::make_unique<CampaignStore>(
        m_dir.path(), SettingsStore::inMemory(), m_clock, LocalizationBundle::main(),
        std::make_unique<kestrelay::test::RecordingWriter>(
            m_writes, std::make_unique<StoreFileWriter>(StorePaths::inFolder(m_dir.path()), m_clock))))
    , m_mail(m_mailClient.seams(m_clock), SettingsStore::inMemory(), std::move(mailOptions))
    , m_engine(120, m_probe.operation(), m_delivery.operation(),
               SendEngine::Services{.store = *m_store,
                                    .mailService = m_mail,
                                    .clock = m_clock,
                                    .activityInhibitor = m_inhibitor,
                                    .announcer = m_announcer,
                                    .random = [this](qint64 lower, qint64 upper) {
                                        // With bounds 20 and 40 this records (20, 40) and answers
                                        // 20, or 40 when m_drawUpper is set.
                                        m_draws.append({lower, upper});
                                        return m_drawUpper ? upper : lower;
                                    }})
{
    m_mail.saveClosing(sellerClosing(), u"sälj@firma.se"_s, u"sv"_s);
    // Publishing the same phase text again adds nothing, since followField reports changed values
    // alone.
    followField(m_engine, &SendRunState::phaseText, &m_engine, [this] { m_phases.append(m_engine.state().phaseText); });
}

SendEngineFixture::~SendEngineFixture() = default;

void SendEngineFixture::storeCampaigns(const QList<Campaign> &campaigns, const QStringList &suppressed)
{
    CampaignStoredState state;
    state.campaigns = campaigns;
    state.suppressedEmails = suppressed;
    m_store->applyLoadedState(state);
}

Campaign SendEngineFixture::stored(const QUuid &campaignID) const
{
    for (const Campaign &campaign : m_store->campaigns()) {
        if (campaign.id == campaignID)
            return campaign;
    }
    ADD_FAILURE() << "no campaign " << campaignID.toString().toStdString();
    return Campaign();
}

Recipient SendEngineFixture::storedRecipient(const QUuid &campaignID, const QUuid &recipientID) const
{
    // The loop keeps the temporary campaign alive; the recipient is copied out before it goes.
    for (const Recipient &recipient : stored(campaignID).recipients) {
        if (recipient.id == recipientID)
            return recipient;
    }
    ADD_FAILURE() << "no recipient " << recipientID.toString().toStdString();
    return Recipient();
}

// The plan's size becomes the run's total, and the engine takes over the inhibition. No task runs,
// so the test itself must carry the steps out and finish the run.
std::unique_ptr<SendRun> SendEngineFixture::beginRun(const QUuid &campaignID, const QMap<QString, QByteArray> &closings)
{
    const Campaign campaign = stored(campaignID);
    const QList<CampaignDeliveryPlanItem> plan = campaign.deliveryPlan();
    SendEngineTestAccess::beginRun(m_engine, campaignID, plan.size(), m_inhibitor.inhibit(u"run"_s));
    return SendEngineTestAccess::makeRun(m_engine, campaign, plan, closings);
}

bool SendEngineFixture::start(const QUuid &campaignID, bool allowsUnresolvedVariables,
                              const std::optional<ClosingsBySender> &lockedClosings)
{
    // The engine takes the locked closings before the flag, the reverse of this method's order.
    return m_engine.start(campaignID, lockedClosings, allowsUnresolvedVariables).started();
}

void waitForRunEnd(SendEngine &engine, Clock &clock, double limitSeconds)
{
    if (!engine.state().running)
        return;
    // Not a signal awaiter: the running flag may fall and rise again in one turn (a run starting as
    // the last one ends), and the engine must be found idle.
    AsyncEvent idle;
    // Declared after the event, so it goes first and disconnects the follower while the event
    // still exists.
    QObject context;
    followField(engine, &SendRunState::running, &context, [&] {
        if (!engine.state().running)
            idle.set();
    });
    // Multiplied before the conversion, so 0.5 seconds gives 500 ms. On expiry the run is asked to
    // cancel and the wait goes on until it has ended.
    const auto limit = clock.callAfter(qint64(limitSeconds * 1000), &context, [&engine] {
        ADD_FAILURE() << "the run is still going";
        engine.cancelSafely();
    });
    QCoro::waitFor(idle);
}

void SendEngineFixture::waitForRunEnd(double limitSeconds)
{
    // Qualified because the member of the same name hides the free function here.
    sendingtest::waitForRunEnd(m_engine, m_clock, limitSeconds);
}

void SendEngineFixture::suppress(const QString &address)
{
    m_store->suppression().add({address}, SuppressionReason::manual);
}

} // namespace kestrelay::sendingtest
