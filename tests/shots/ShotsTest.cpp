#include "DemoWorld.h"
#include "Shot.h"

#include "app/AppServices.h"
#include "app/SetupSettings.h"
#include "foundation/SettingsStore.h"
#include "mail/MailService.h"
#include "platform/LocalMailClient.h"
#include "sending/SendingService.h"
#include "store/CampaignStore.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::shots;
using namespace Qt::StringLiterals;

namespace {

bool isOneFlatColour(const QImage &image)
{
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != first)
                return false;
        }
    }
    return true;
}

// Runs the tool over every screen with the texts checked against the tables and every text drawn
// measured against what is painted under it (4.5:1, large text 3:1); its standard error names each
// screen and text that fails, with the widget and the ratio.
void runShotsTool(const QStringList &arguments, const QString &output)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    tool.start(QString::fromUtf8(KESTRELAY_SHOTS_TOOL),
               arguments
                   + QStringList{u"--check-texts"_s, QString::fromUtf8(KESTRELAY_TRANSLATION_TABLES),
                                 u"--check-contrast"_s, output});
    ASSERT_TRUE(tool.waitForFinished(KESTRELAY_SHOTS_TOOL_TIME_LIMIT_MS)) << "the tool did not finish";
    ASSERT_EQ(tool.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(tool.exitCode(), 0) << "see the screens and texts named above";
}

// In Swedish, besides the pictures: no screen shows a key ("action.done") in place of its text, and
// every text reads at its contrast.
TEST(ShotsToolTest, WritesEveryRegisteredScreenAsAPictureWithContent)
{
    QTemporaryDir output;
    runShotsTool({}, output.path());

    const QList<Shot> shots = registeredShots();
    ASSERT_FALSE(shots.isEmpty());
    // One file per screen: names must be unique and fit in a file name.
    EXPECT_EQ(QDir(output.path()).entryList({u"*.png"_s}, QDir::Files).size(), shots.size());
    for (qsizetype index = 0; index < shots.size(); ++index) {
        const QString name = shots.at(index).name;
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(QRegularExpression(u"^[a-z0-9]+(-[a-z0-9]+)*$"_s).match(name).hasMatch());
        const QImage image(QDir(output.path()).filePath(u"%1-%2.png"_s.arg(index + 1, 2, 10, QChar(u'0')).arg(name)));
        ASSERT_FALSE(image.isNull());
        EXPECT_FALSE(isOneFlatColour(image));
    }
}

// As an English desktop shows them: every interface text looked up on any screen has its English,
// and no screen shows a Swedish source text whose English differs (the demo's own data is not
// looked up, so it passes); the English texts, of other lengths, read at their contrast too.
TEST(ShotsToolTest, EnglishScreensLookUpOnlyTranslatedTextsAndShowNoSwedish)
{
    QTemporaryDir output;
    runShotsTool({u"--language"_s, u"en"_s}, output.path());
}

// The AppStream data shows screens under their names here ("./dev package" renders them): a renamed
// or removed screen would leave software centres a picture nobody makes any more.
TEST(ShotsToolTest, TheScreenshotsOfTheAppStreamDataAreScreensTheToolRenders)
{
    QFile metainfo(QString::fromUtf8(KESTRELAY_METAINFO));
    ASSERT_TRUE(metainfo.open(QIODevice::ReadOnly)) << KESTRELAY_METAINFO;
    const QString text = QString::fromUtf8(metainfo.readAll());
    QStringList registered;
    for (const Shot &shot : registeredShots())
        registered.append(shot.name);
    qsizetype named = 0;
    for (const QRegularExpressionMatch &image :
         QRegularExpression(u"<image>[^<]*/screenshots/([^/<]+)\\.png</image>"_s).globalMatch(text)) {
        ++named;
        EXPECT_TRUE(registered.contains(image.captured(1))) << image.captured(1).toStdString();
    }
    EXPECT_EQ(named, text.count(u"<image>"_s)) << "every screenshot is one the tool renders";
    EXPECT_GT(named, 0);
}

class DemoWorldTest : public ::testing::Test
{
protected:
    const Campaign &campaign(const QUuid &id) const
    {
        for (const Campaign &campaign : m_demo.services().store().campaigns()) {
            if (campaign.id == id)
                return campaign;
        }
        ADD_FAILURE() << "no demo campaign " << id.toString().toStdString();
        static const Campaign none;
        return none;
    }

    DemoWorld m_demo;
};

TEST_F(DemoWorldTest, HoldsACampaignInEveryStateTheScreensDraw)
{
    const DemoCampaigns &ids = m_demo.campaigns();
    EXPECT_EQ(m_demo.services().store().campaigns().size(), 8);

    EXPECT_EQ(campaign(ids.draft).displayStatus(), CampaignStatus::draft);
    EXPECT_EQ(campaign(ids.ready).displayStatus(), CampaignStatus::ready);
    EXPECT_TRUE(campaign(ids.ready).reviewIssues().isEmpty());

    ASSERT_TRUE(campaign(ids.scheduled).schedule.has_value());
    EXPECT_EQ(campaign(ids.scheduled).schedule->state, CampaignScheduleState::scheduled);
    EXPECT_GT(campaign(ids.scheduled).schedule->scheduledAt, DemoWorld::demoNow());
    ASSERT_TRUE(campaign(ids.needsAttention).schedule.has_value());
    EXPECT_EQ(campaign(ids.needsAttention).schedule->state, CampaignScheduleState::needsAttention);
    EXPECT_TRUE(campaign(ids.needsAttention).schedule->issueMessage.has_value());

    // A real run over the local mail client, standing still in the pause after its second message.
    const SendRunState &run = m_demo.services().sending().runState();
    EXPECT_EQ(campaign(ids.running).status, CampaignStatus::running);
    EXPECT_TRUE(run.running);
    EXPECT_FALSE(run.paused);
    EXPECT_EQ(run.activeCampaignID, ids.running);
    EXPECT_EQ(run.completed, DemoWorld::heldAfterMessages);
    EXPECT_EQ(campaign(ids.running).sentCount(), DemoWorld::heldAfterMessages);
    EXPECT_EQ(m_demo.services().mailClient().sentMessages().size(), DemoWorld::heldAfterMessages);
    EXPECT_TRUE(run.phaseText.startsWith(u"Nästa meddelande om "_s)) << run.phaseText.toStdString();
    const QString phase = run.phaseText;
    m_demo.settle();
    EXPECT_EQ(run.phaseText, phase) << "the run moved without the clock";

    // Left running in the file: loading paused it, with what it had sent kept.
    EXPECT_EQ(campaign(ids.paused).status, CampaignStatus::paused);
    EXPECT_GT(campaign(ids.paused).sentCount(), 0);
    EXPECT_GT(campaign(ids.paused).pendingCount(), 0);

    EXPECT_EQ(campaign(ids.completedWithProblems).status, CampaignStatus::completed);
    EXPECT_GT(campaign(ids.completedWithProblems).problemCount(), 0);
    EXPECT_EQ(campaign(ids.cancelledWithSent).status, CampaignStatus::cancelled);
    EXPECT_GT(campaign(ids.cancelledWithSent).sentCount(), 0);
}

TEST_F(DemoWorldTest, OpensOverAcceptedTermsACompletedSetupAndAConnectedSender)
{
    const SettingsStore &settings = *m_demo.services().settings();
    EXPECT_EQ(settings.string(QString::fromUtf16(SetupSettings::termsAcceptedVersionKey)),
              QString::fromUtf16(SetupSettings::currentTermsVersion));
    EXPECT_TRUE(settings.boolean(QString::fromUtf16(SetupSettings::completedKey)));

    const MailService &mail = m_demo.services().mailService();
    EXPECT_EQ(mail.connectionState(), MailService::ConnectionState::connected());
    EXPECT_TRUE(mail.isKnownSender(DemoSender::address));
    EXPECT_TRUE(mail.hasClosing(DemoSender::address, u"sv"_s));

    const CampaignStore &store = m_demo.services().store();
    EXPECT_GE(store.contactRegister().contacts().size(), 18);
    EXPECT_EQ(store.contactRegister().contactLists().size(), 3);
    const bool someNameInLowerCase =
        std::any_of(store.contactRegister().contacts().cbegin(), store.contactRegister().contacts().cend(),
                    [](const SavedContact &c) { return c.name == c.name.toLower(); });
    EXPECT_TRUE(someNameInLowerCase);
    EXPECT_FALSE(store.persistenceIssue().has_value());
}

} // namespace
