#include "SendingTestSupport.h"

#include "foundation/Localization.h"
#include "platform/LocalMailClient.h"
#include "platform/Pasteboard.h"
#include "richtext/RichTextConversion.h"
#include "support/LocalClientSeams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace kestrelay;
using namespace kestrelay::sendingtest;
using namespace Qt::StringLiterals;

namespace {

// Letters beyond ASCII in the sender's own address, as the fixture's campaigns have it.
const QString diskFaultSender = u"sälj@firma.se"_s;
const QString diskFullError = u"Datafilen kunde inte sparas: disken är full"_s;

enum class DiskFault {
    none,
    messageFileNotWritten, // the mail client cannot write the message it sends
    preparingNotSaved,     // the store cannot save the recipient's `preparing` status
};

struct DiskFaultCase
{
    const char *name;
    DiskFault fault;
    // What the recipient is while the run waits after the fault, and on disk at the end.
    RecipientStatus statusAfterFault;
    RecipientStatus finalStatus;
    bool pausesRun;
    qsizetype sentFiles;
};

// One recipient's run through the mail service into the local mail client, with a disk fault
// at one moment of its handoff. Nothing may be recorded as sent that the client did not write, and
// a recipient whose preparation never reached the disk was never handed over.
class SendDiskFaultTest : public ::testing::TestWithParam<DiskFaultCase>
{
protected:
    SendDiskFaultTest()
        : m_store(std::make_unique<CampaignStore>(
            m_dir.path(), SettingsStore::inMemory(), m_clock, LocalizationBundle::main(),
            std::make_unique<test::RecordingWriter>(
                m_writes, std::make_unique<StoreFileWriter>(StorePaths::inFolder(m_dir.path()), m_clock))))
        , m_client(m_dir.filePath(u"Mail"_s), m_clock, m_pasteboard)
        , m_mail(test::localClientSeams(m_client, m_pasteboard, m_clock), SettingsStore::inMemory())
        , m_engine(120, SendEngine::mailServiceRecoveryProbe(), SendEngine::mailServiceDelivery(),
                   SendEngine::Services{.store = *m_store,
                                        .mailService = m_mail,
                                        .clock = m_clock,
                                        .activityInhibitor = m_inhibitor,
                                        .announcer = m_announcer,
                                        .random = [](qint64 lower, qint64) { return lower; }})
    {
        m_client.setAccounts(
            {LocalMailAccount{u"ACC-1"_s, u"Arbete"_s, u"Sara Lind"_s, QStringList{diskFaultSender}, true}});
        m_mail.setAttachmentsDirectory(m_store->paths().attachmentsDirectory);
        m_mail.saveClosing(sellerClosing(), diskFaultSender, u"sv"_s);
    }
    void TearDown() override { EXPECT_EQ(m_client.unmatchedScripts(), QStringList{}); }

    // A ready campaign from the client's account to Anna.
    void storeCampaign()
    {
        Recipient anna = recipient(u"anna@exempel.se"_s, RecipientStatus::pending, u"Anna"_s);
        m_anna = anna.id;
        Campaign campaign = campaignTo({anna});
        campaign.status = CampaignStatus::ready;
        campaign.settings.retryDelaySeconds = 0;
        CampaignStoredState state;
        state.campaigns = {campaign};
        m_store->applyLoadedState(state);
        m_campaignID = campaign.id;
    }
    Recipient annaOnDisk() const
    {
        for (const Campaign &campaign : m_writes->last().campaigns) {
            for (const Recipient &r : campaign.recipients) {
                if (r.id == m_anna)
                    return r;
            }
        }
        ADD_FAILURE() << "Anna is not on disk";
        return Recipient();
    }
    qsizetype sentFiles() const { return QDir(m_client.sentFolder()).entryList(QDir::Files).size(); }

    QTemporaryDir m_dir;
    VirtualClock m_clock;
    std::shared_ptr<test::RecordingWriter::Log> m_writes = std::make_shared<test::RecordingWriter::Log>();
    std::unique_ptr<CampaignStore> m_store;
    ProcessPasteboard m_pasteboard;
    LocalMailClient m_client;
    MailService m_mail;
    FakeActivityInhibitor m_inhibitor;
    Announcer m_announcer;
    SendEngine m_engine;
    QUuid m_campaignID;
    QUuid m_anna;
};

} // namespace

TEST_P(SendDiskFaultTest, NothingIsRecordedAsSentThatWasNotWritten)
{
    const DiskFaultCase &c = GetParam();
    QCoro::waitFor(m_mail.refreshConnection());
    storeCampaign();
    const QString sentFolder = m_client.sentFolder();
    if (c.fault == DiskFault::messageFileNotWritten) {
        // The folder is a file now: no message can be written into it, whoever runs the test.
        ASSERT_TRUE(QDir(sentFolder).removeRecursively());
        QFile blocker(sentFolder);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    std::optional<RecipientStatus> statusWhenPaused;
    followField(m_engine, &SendRunState::phaseText, &m_engine, [&] {
        // The write that follows "Förbereder" is the one that puts `preparing` on disk.
        if (c.fault == DiskFault::preparingNotSaved && m_engine.state().phaseText.startsWith(u"Förbereder"_s)
            && !statusWhenPaused)
            m_writes->failNext({PersistenceError::Kind::fileNotWritten, u"disken är full"_s});
    });
    followField(m_engine, &SendRunState::paused, &m_engine, [&] {
        if (!m_engine.state().paused)
            return;
        for (const Recipient &r : m_store->campaigns().at(0).recipients)
            statusWhenPaused = r.status;
        EXPECT_EQ(m_client.sentMessages().size(), 0);
        EXPECT_EQ(m_engine.state().lastError, diskFullError);
        QMetaObject::invokeMethod(
            &m_engine, [this] { m_engine.resume(); }, Qt::QueuedConnection);
    });

    ASSERT_TRUE(m_engine.start(m_store->campaigns().at(0).id, std::nullopt, false))
        << m_engine.state().lastError.value_or(QString()).toStdString();
    waitForRunEnd(m_engine, m_clock);
    m_store->finishPendingWrites();

    EXPECT_EQ(statusWhenPaused.has_value(), c.pausesRun);
    if (statusWhenPaused) {
        EXPECT_EQ(*statusWhenPaused, c.statusAfterFault);
    }
    EXPECT_EQ(annaOnDisk().status, c.finalStatus);
    const Campaign campaign = m_writes->last().campaigns.at(0);
    const QList<DeliveryLogEntry> log = campaign.deliveryLog.value_or(QList<DeliveryLogEntry>());
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log.at(0).status,
              c.finalStatus == RecipientStatus::sentViaMail ? DeliveryLogStatus::sent : DeliveryLogStatus::uncertain);
    if (c.fault == DiskFault::messageFileNotWritten) {
        EXPECT_TRUE(m_client.sentMessages().isEmpty());
        EXPECT_EQ(m_client.outgoingMessages().size(), 1);
        // Room again: the message the run gave up on stays unsent (withdrawn into Drafts), so a
        // resend of the uncertain recipient cannot make a second copy.
        ASSERT_TRUE(QFile::remove(sentFolder));
        ASSERT_TRUE(QDir().mkpath(sentFolder));
        m_clock.advance(60);
        EXPECT_TRUE(m_client.sentMessages().isEmpty());
        ASSERT_EQ(m_client.outgoingMessages().size(), 1);
        EXPECT_TRUE(m_client.outgoingMessages().at(0).withdrawn);
        EXPECT_TRUE(QFileInfo::exists(
            QDir(m_client.draftsFolder()).filePath(QString::number(m_client.outgoingMessages().at(0).id) + u".eml"_s)));
    } else {
        EXPECT_EQ(m_client.sentMessages().size(), 1);
    }
    EXPECT_EQ(sentFiles(), c.sentFiles);
}

INSTANTIATE_TEST_SUITE_P(
    DuringAHandoff, SendDiskFaultTest,
    ::testing::Values(DiskFaultCase{"NoFault", DiskFault::none, RecipientStatus::pending, RecipientStatus::sentViaMail,
                                    false, 1},
                      // The client kept the message in its outbox: the handoff timed out, and the message may
                      // still leave, so it is never sent again by itself.
                      DiskFaultCase{"MessageFileNotWritten", DiskFault::messageFileNotWritten, RecipientStatus::pending,
                                    RecipientStatus::uncertain, false, 0},
                      // Never handed over: pending while the run waits, then sent once, after the resume.
                      DiskFaultCase{"PreparingNotSaved", DiskFault::preparingNotSaved, RecipientStatus::pending,
                                    RecipientStatus::sentViaMail, true, 1}),
    [](const ::testing::TestParamInfo<DiskFaultCase> &info) { return std::string(info.param.name); });
