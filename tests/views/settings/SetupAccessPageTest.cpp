/*
 * Checks the setup page that asks for two permissions, accessibility trust and control of the mail
 * client, against a simulated client. start() presets the trust at launch and the trust now, and
 * builds the mail service, the flow over it and the page over the flow. Faults switched on in the
 * client decide what the service finds, and the page is read back through the texts, buttons and
 * visibility of its rows. Restarting and quitting are callbacks that only count. Connection checks
 * finish asynchronously, so tests wait for them.
 */
#include "views/settings/SetupAccessPage.h"
#include "foundation/SettingsStore.h"
#include "mail/MailService.h"
#include "platform/Clock.h"
#include "platform/LocalMailClient.h"
#include "platform/Pasteboard.h"
#include "support/LocalClientSeams.h"
#include "views/components/ReadableColours.h"
#include "views/settings/SetupFlow.h"

#include <QCoroTask>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

using SetupAccessRules::AccessState;

// Its two addresses are the 2 that the connected row reports as found.
LocalMailAccount workAccount()
{
    LocalMailAccount account;
    account.identifier = u"K1"_s;
    account.name = u"Arbete"_s;
    account.emailAddresses = QStringList{u"anna@work.example"_s, u"info@work.example"_s};
    account.enabled = true;
    return account;
}

// The access page over the local mail client in a temporary folder: trusted at launch or not, and
// trusted now or not, as a case starts it; the restart and the quit are recorded.
class SetupAccessPageTest : public ::testing::Test
{
protected:
    void start(bool trustedAtLaunch, bool trustedNow)
    {
        // Torn down from the top: the page refers to the flow and the flow to the mail service,
        // which is replaced below.
        page.reset();
        flow.reset();
        client.setAccounts({workAccount()});
        // The fault stands for missing trust, and the service reads it while being made. Setting
        // it before and again after the construction is what separates trust at launch from trust
        // now: start(false, true) builds an untrusted service, then lifts the fault.
        client.setFault(SimulatedMailFault::accessibilityDenied, !trustedAtLaunch);
        mail = std::make_unique<MailService>(test::localClientSeams(client, pasteboard, clock), settings);
        client.setFault(SimulatedMailFault::accessibilityDenied, !trustedNow);
        flow = std::make_unique<SetupFlow>(*settings, *mail, u"sv"_s);
        // Has the flow read the current trust before the page is built over it.
        flow->refreshAccessibility();
        page = std::make_unique<SetupAccessPage>(*flow,
                                                 SetupAccessPage::Actions{.relaunch =
                                                                              [this] {
                                                                                  ++relaunches;
                                                                                  // Read at the time of the click, so a test can
                                                                                  // change the outcome after start().
                                                                                  return relaunchStarts;
                                                                              },
                                                                          .quit = [this] { ++quits; }},
                                                 nullptr);
        page->show();
    }
    // Finds the button even while it is hidden, so a caller checks isVisible() before taking its
    // text as shown.
    QPushButton *button(QWidget *row) const { return row->findChild<QPushButton *>(); }
    QString description(QWidget *row) const
    {
        return row->findChild<QLabel *>(row->objectName() + u"-description"_s)->text();
    }

    QTemporaryDir dir;
    VirtualClock clock;
    ProcessPasteboard pasteboard;
    LocalMailClient client{dir.path(), clock, pasteboard};
    std::shared_ptr<SettingsStore> settings = SettingsStore::inMemory();
    std::unique_ptr<MailService> mail;
    std::unique_ptr<SetupFlow> flow;
    std::unique_ptr<SetupAccessPage> page;
    // The counts, the client and the settings carry over from one start() to the next within a
    // test; mail, flow and page are rebuilt.
    int relaunches = 0;
    bool relaunchStarts = true;
    int quits = 0;
};

TEST_F(SetupAccessPageTest, TheAccessibilityRowFollowsTrustNowAndAtLaunch)
{
    struct Case
    {
        bool atLaunch;
        bool now;
        QString value;
        QString button; // "" for "Klart"
        bool mailRowShown;
        QString hint;
    };
    // The current trust decides first: without it, trust at launch makes no difference. Trust
    // gained since launch still asks for a restart, and only both together show the mail row.
    const Case cases[] = {
        {false, false, u"Behöver åtgärd"_s, u"Öppna Hjälpmedel"_s, false,
         u"När Hjälpmedel är tillåtet ansluter du Apple Mail här."_s},
        {true, false, u"Behöver åtgärd"_s, u"Öppna Hjälpmedel"_s, false,
         u"När Hjälpmedel är tillåtet ansluter du Apple Mail här."_s},
        {false, true, u"Tillåtet, omstart krävs"_s, u"Starta om Kestrelay"_s, false,
         u"Efter omstarten ansluter du Apple Mail här."_s},
        {true, true, u"Tillåtet"_s, u""_s, true, u""_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.atLaunch << c.now);
        start(c.atLaunch, c.now);
        QCoro::waitFor(mail->refreshConnection()); // connected: still hidden unless ready
        EXPECT_EQ(page->accessibilityRow()->accessibleDescription(), c.value);
        QPushButton *open = button(page->accessibilityRow());
        // A hidden button counts as empty text, which is how the case without a button matches.
        EXPECT_EQ(open->isVisible() ? open->text() : QString(), c.button);
        EXPECT_EQ(page->mailRow()->isVisible(), c.mailRowShown);
        EXPECT_EQ(page->hint()->isVisible(), !c.mailRowShown);
        if (!c.hint.isEmpty()) {
            EXPECT_EQ(page->hint()->findChild<QLabel *>(u"setup-access-hint-text"_s)->text(), c.hint);
        }
        // "Klart" in its green, readable on the card the row stands on.
        auto *done = page->accessibilityRow()->findChild<QLabel *>(u"setup-access-accessibility-done"_s);
        ASSERT_TRUE(done);
        EXPECT_EQ(done->isVisible(), c.button.isEmpty());
        EXPECT_EQ(done->text(), u"Klart"_s);
        EXPECT_GE(ReadableColours::contrastRatio(done->palette().color(QPalette::WindowText),
                                                 page->accessibilityRow()->palette().color(QPalette::Base)),
                  ReadableColours::normalMinimum);
    }
}

TEST_F(SetupAccessPageTest, TheMailRowFollowsTheConnection)
{
    start(true, true);
    struct Case
    {
        const char *name;
        std::optional<SimulatedMailFault> fault;
        QString button;
        QString value;
        QString description; // empty: not checked
    };
    // The cases run in this order on one page. Unchecked has to come first, as no check has run
    // since start(); the others each run one and see the result of their own fault.
    const Case cases[] = {
        {"Unchecked", std::nullopt, u"Anslut Apple Mail"_s, u"Behöver åtgärd"_s, {}},
        {"Denied", SimulatedMailFault::automationDenied, u"Öppna Automatisering"_s, u"Behöver åtgärd"_s,
         u"Behörigheten är avstängd. Slå på Kestrelay under Integritet och säkerhet › Automatisering › Apple Mail."_s},
        {"Failed", SimulatedMailFault::scriptNotCreated, u"Försök igen"_s, u"Behöver åtgärd"_s, {}},
        {"Connected", std::nullopt, u""_s, u"Tillåtet"_s, u"Anslutet. 2 avsändaradresser hittades."_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        client.clearFaults();
        if (c.fault)
            client.setFault(*c.fault);
        if (QString::fromLatin1(c.name) != u"Unchecked"_s)
            QCoro::waitFor(mail->refreshConnection());
        QPushButton *action = button(page->mailRow());
        EXPECT_EQ(action->isVisible() ? action->text() : QString(), c.button);
        EXPECT_EQ(page->mailRow()->accessibleDescription(), c.value);
        if (!c.description.isEmpty()) {
            EXPECT_EQ(description(page->mailRow()), c.description);
        }
        // The failure text belongs to the service, so the row is compared with its reason and not
        // with a fixed string.
        if (QString::fromLatin1(c.name) == u"Failed"_s) {
            EXPECT_EQ(description(page->mailRow()), mail->connectionState().failureReason);
        }
    }
}

TEST_F(SetupAccessPageTest, ARetryRunsOneCheckAndIsDisabledWhileItRuns)
{
    start(true, true);
    client.setFault(SimulatedMailFault::scriptNotCreated);
    QCoro::waitFor(mail->refreshConnection());
    client.clearFaults();
    // Attached after the failed check, so the count covers the retry alone.
    QSignalSpy states(mail.get(), &MailService::connectionStateChanged);
    // Returns while the check is still under way: the state is checking and the button hidden
    // right after the call, and the event loop that QTRY_COMPARE runs lets it finish.
    page->mailConnectionAction();
    EXPECT_EQ(mail->connectionState().kind, MailService::ConnectionState::Kind::checking);
    EXPECT_FALSE(button(page->mailRow())->isVisible());
    QTRY_COMPARE(mail->connectionState().kind, MailService::ConnectionState::Kind::connected);
    EXPECT_EQ(states.size(), 2); // checking, then connected: one check
}

TEST_F(SetupAccessPageTest, TheButtonsOpenTheSettingsOrRestart)
{
    // Not allowed: the Accessibility page of the system settings opens and grants it, and the
    // page shows so at once, with no activation of the window.
    client.setFault(SimulatedMailFault::accessibilityDenied);
    start(false, false);
    QTest::mouseClick(button(page->accessibilityRow()), Qt::LeftButton);
    ASSERT_FALSE(client.openedUrls().isEmpty());
    EXPECT_EQ(client.openedUrls().last().query(), u"Privacy_Accessibility"_s);
    EXPECT_EQ(relaunches, 0);
    // The service was made untrusted, so the grant leads to a restart request and not to the ready
    // state.
    EXPECT_EQ(page->accessibilityRow()->accessibleDescription(), u"Tillåtet, omstart krävs"_s);
    EXPECT_EQ(button(page->accessibilityRow())->text(), u"Starta om Kestrelay"_s);
    EXPECT_EQ(page->hint()->findChild<QLabel *>(u"setup-access-hint-text"_s)->text(),
              u"Efter omstarten ansluter du Apple Mail här."_s);

    // Allowed after launch: a restart that starts quits this instance; one that fails stays.
    start(false, true);
    // The first click is answered with false: one restart tried, no quit, and the button still
    // there to try again. The second click succeeds, so the counts end at 2 and 1.
    relaunchStarts = false;
    QTest::mouseClick(button(page->accessibilityRow()), Qt::LeftButton);
    EXPECT_EQ(relaunches, 1);
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(button(page->accessibilityRow())->text(), u"Starta om Kestrelay"_s);
    relaunchStarts = true;
    QTest::mouseClick(button(page->accessibilityRow()), Qt::LeftButton);
    EXPECT_EQ(relaunches, 2);
    EXPECT_EQ(quits, 1);

    // Denied: the Automation page opens and grants it, and the connection is checked again at
    // once (not on an activation that never comes); a page that did not open checks nothing.
    start(true, true);
    client.setFault(SimulatedMailFault::automationDenied);
    QCoro::waitFor(mail->refreshConnection());
    // Refuses a single opening: the direct call below fails and leaves the state denied, while the
    // click after it gets through.
    client.setFaultTimes(SimulatedMailFault::openUrlRefused, 1);
    page->mailConnectionAction();
    EXPECT_FALSE(mail->isCheckingConnection());
    EXPECT_EQ(mail->connectionState().kind, MailService::ConnectionState::Kind::denied);
    QTest::mouseClick(button(page->mailRow()), Qt::LeftButton);
    EXPECT_EQ(client.openedUrls().last().query(), u"Privacy_Automation"_s);
    EXPECT_FALSE(mail->refreshConnectionOnNextActivation()) << "the check is served, not left for a return";
    QTRY_COMPARE(mail->connectionState().kind, MailService::ConnectionState::Kind::connected);
    EXPECT_EQ(page->mailRow()->accessibleDescription(), u"Tillåtet"_s);
    EXPECT_EQ(description(page->mailRow()), u"Anslutet. 2 avsändaradresser hittades."_s);
}

// The first argument is the trust now and the second the trust at launch, the reverse of start().
// So (true, false) is trust gained while running and needs a restart, while (false, true) is trust
// withdrawn since launch.
TEST_F(SetupAccessPageTest, AccessStatesFollowTrustNowAndAtLaunch)
{
    EXPECT_EQ(SetupAccessRules::accessState(false, false), AccessState::notAllowed);
    EXPECT_EQ(SetupAccessRules::accessState(false, true), AccessState::notAllowed);
    EXPECT_EQ(SetupAccessRules::accessState(true, false), AccessState::restartNeeded);
    EXPECT_EQ(SetupAccessRules::accessState(true, true), AccessState::ready);
}

} // namespace
