#include "DemoWorld.h"

#include "app/AppServices.h"
#include "app/MainWindow.h"
#include "platform/LocalMailClient.h"
#include "sending/SendingService.h"
#include "store/CampaignStore.h"
#include "store/CampaignStoredState.h"

#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::shots;
using namespace Qt::StringLiterals;

namespace {

// The demo world's run, moved on until its third handoff is under way, under the main window.
class QuitDuringRunTest : public ::testing::Test
{
protected:
    QuitDuringRunTest()
    {
        m_window.show();
        const bool handingOver =
            m_demo.advanceUntil([this] { return run().phaseText.startsWith(u"Skickar till"_s); }, 120.0);
        EXPECT_TRUE(handingOver);
        EXPECT_EQ(run().completed, 2);
    }

    const SendRunState &run() { return m_demo.services().sending().runState(); }
    const Campaign &running() const
    {
        for (const Campaign &campaign : m_demo.services().store().campaigns()) {
            if (campaign.id == m_demo.campaigns().running)
                return campaign;
        }
        throw std::logic_error("no running campaign");
    }
    QMessageBox *alert() { return m_window.findChild<QMessageBox *>(u"quit-during-run-alert"_s); }
    // The application ends when it quits: what counts is what is on disk at that moment.
    void quit()
    {
        ++m_quits;
        QFile file(m_demo.services().store().paths().dataFile);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        m_onDiskAtQuit = CampaignStoredState::decoded(file.readAll());
    }

    DemoWorld m_demo;
    int m_quits = 0;
    CampaignStoredState m_onDiskAtQuit;
    MainWindow m_window{m_demo.services(), [this] { quit(); }};
};

TEST_F(QuitDuringRunTest, ClosingAsksAndQuittingSafelyWaitsUntilTheHandoffInProgressIsRecorded)
{
    EXPECT_FALSE(m_window.close());
    ASSERT_NE(alert(), nullptr);
    EXPECT_TRUE(alert()->isVisible());
    EXPECT_EQ(alert()->text(), u"Ett utskick pågår"_s);
    EXPECT_TRUE(m_window.isVisible());

    QTest::mouseClick(alert()->findChild<QPushButton *>(u"quit-safely-button"_s), Qt::LeftButton);
    // The message being handed over is not cut off.
    m_demo.settle();
    EXPECT_EQ(m_quits, 0);
    EXPECT_TRUE(run().running);
    // Closing again while the run ends neither asks again nor quits early.
    EXPECT_FALSE(m_window.close());
    EXPECT_EQ(alert(), nullptr);

    ASSERT_TRUE(m_demo.advanceUntil([this] { return m_quits > 0; }, 120.0));
    EXPECT_EQ(m_quits, 1);
    EXPECT_FALSE(run().running);
    EXPECT_EQ(m_demo.services().mailClient().sentMessages().size(), 3);

    // What the run recorded is on disk when the application quits.
    const CampaignStoredState &onDisk = m_onDiskAtQuit;
    const auto stored = std::find_if(onDisk.campaigns.cbegin(), onDisk.campaigns.cend(),
                                     [this](const Campaign &c) { return c.id == m_demo.campaigns().running; });
    ASSERT_NE(stored, onDisk.campaigns.cend());
    EXPECT_EQ(*stored, running());
    EXPECT_EQ(stored->status, CampaignStatus::cancelled);
    EXPECT_EQ(stored->sentCount(), 3);
    EXPECT_EQ(stored->pendingCount(), running().recipients.size() - 3);
}

TEST_F(QuitDuringRunTest, KeepingOnSendingLeavesTheRunAndTheWindowAsTheyWere)
{
    EXPECT_FALSE(m_window.close());
    ASSERT_NE(alert(), nullptr);
    QTest::mouseClick(alert()->findChild<QPushButton *>(u"keep-sending-button"_s), Qt::LeftButton);

    ASSERT_TRUE(m_demo.advanceUntil([this] { return run().completed == 3; }, 120.0));
    m_demo.advanceBy(10.0);
    EXPECT_EQ(m_quits, 0);
    EXPECT_TRUE(run().running);
    EXPECT_TRUE(m_window.isVisible());
    EXPECT_EQ(alert(), nullptr);
    EXPECT_EQ(running().status, CampaignStatus::running);

    // Asked again, the user may still quit.
    EXPECT_FALSE(m_window.close());
    EXPECT_NE(alert(), nullptr);
}

} // namespace
