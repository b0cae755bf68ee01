/*
 * Drives the footer that shows the state of the mail connection, over a mail service whose scripts
 * reach a local mail client through a gate. A test sets accounts or faults on the client, lets a
 * check run, and reads the icon, title, tooltip and visible control. Holding the gate keeps a
 * check under way so that the state in between can be seen. It has to be released before the test
 * waits for that check, or the wait would not end.
 */
#include "AppTestSupport.h"

#include "app/MailConnectionFooter.h"
#include "mail/MailService.h"
#include "platform/LocalMailClient.h"
#include "platform/ScriptEngine.h"
#include "support/LocalClientSeams.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <mutex>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

LocalMailAccount account(const QStringList &addresses)
{
    LocalMailAccount account;
    account.identifier = u"ACCOUNT-1"_s;
    account.name = u"Arbete"_s;
    account.fullName = u"Anna Lind"_s;
    account.emailAddresses = addresses;
    account.enabled = true;
    return account;
}

// Counts the account scripts alone, so scripts of other kinds do not disturb the number. A press
// that joins a check under way leaves the count as it was.
qsizetype accountScriptRuns(const LocalMailClient &client)
{
    const QList<LocalScriptRun> runs = client.scriptRuns();
    return std::count_if(runs.cbegin(), runs.cend(),
                         [](const LocalScriptRun &run) { return run.kind == LocalScriptKind::accounts; });
}

// Hands each script to the local mail client, but only once the test lets it through: while the
// gate is held, a check stays under way for as long as the test needs.
class GatedScriptEngine : public ScriptEngine
{
public:
    explicit GatedScriptEngine(ScriptEngine &client)
        : m_client(client)
    {}

    // The mutex must be unlocked by the thread that locked it, so hold() and release() belong on
    // the test's thread, in pairs; a second hold() without a release() between them is not
    // allowed.
    void hold() { m_gate.lock(); }
    void release() { m_gate.unlock(); }

    // Waits at the gate and keeps it for the whole script, so scripts also pass one at a time, and
    // hold() itself waits for a script that is running.
    ScriptOutcome run(const QString &source) override
    {
        // On a worker thread of the pool.
        const std::lock_guard passing(m_gate);
        return m_client.run(source);
    }

private:
    // Not owned: the client has to outlive this engine.
    ScriptEngine &m_client;
    std::mutex m_gate;
};

// The footer over a mail service on the application's local mail client (with one account of
// two addresses), whose scripts pass a gate.
class MailConnectionFooterTest : public AppServicesFixture
{
public:
    // Builds from the inside out, as each part refers to the ones before it: services, gate, mail
    // service, footer. The accounts are set but no check is run, so the footer starts unchecked.
    void SetUp() override
    {
        m_services = makeServices();
        client().setAccounts({account({u"anna@nordljus.example"_s, u"info@nordljus.example"_s})});
        m_scripts = std::make_unique<GatedScriptEngine>(client());
        const MailClientSeams seams = test::localClientSeams(client(), m_services->pasteboard(), m_clock, *m_scripts);
        // A mail service apart from the one in the application's services, because this one must
        // send its scripts through the gate.
        m_mail = std::make_unique<MailService>(seams, m_settings);
        m_footer = std::make_unique<MailConnectionFooter>(mail());
        m_footer->resize(280, 60);
        m_footer->show();
    }

    // A fresh footer over fresh services on the same data folder.
    void restart()
    {
        // Taken down from the outside in. Calling SetUp() straight away would replace the services
        // first and destroy the client while the old gate, mail service and footer still refer to
        // it.
        m_footer.reset();
        m_mail.reset();
        m_scripts.reset();
        m_services.reset();
        SetUp();
    }

    MailService &mail() { return *m_mail; }
    LocalMailClient &client() { return m_services->mailClient(); }
    GatedScriptEngine &scripts() { return *m_scripts; }
    // Waits for the check under way, or runs one.
    void check() { QCoro::waitFor(mail().refreshConnection()); }

    template<typename T>
    T *child(const QString &name) const
    {
        // Gives null unless both the name and the type match, so a control of another type is not
        // found.
        return m_footer->findChild<T *>(name);
    }
    // The one control the footer shows.
    QWidget *shownControl() const
    {
        // Looks at the known controls in turn and reports a second visible one as a failure. Gives
        // null when none is visible; since visibility depends on the parent too, the footer must
        // have been shown.
        QWidget *shown = nullptr;
        for (const char16_t *name : {u"sidebar-mail-connect", u"sidebar-mail-checking", u"sidebar-mail-recheck",
                                     u"sidebar-mail-open-settings", u"sidebar-mail-retry"}) {
            QWidget *control = child<QWidget>(QString::fromUtf16(name));
            if (control && control->isVisible()) {
                EXPECT_EQ(shown, nullptr) << "two controls shown";
                shown = control;
            }
        }
        return shown;
    }

    // Declared in the order they are built, so that at the end of a test the footer goes first and
    // the services last.
    std::unique_ptr<AppServices> m_services;
    std::unique_ptr<GatedScriptEngine> m_scripts;
    std::unique_ptr<MailService> m_mail;
    std::unique_ptr<MailConnectionFooter> m_footer;
};

} // namespace

TEST_F(MailConnectionFooterTest, ShowsEachConnectionStateWithItsControl)
{
    struct Case
    {
        const char *name;
        // Runs on freshly built services and leaves the footer in the state to be checked,
        // possibly with the gate still held.
        std::function<void(MailConnectionFooterTest &)> arrange;
        QString symbol;
        QString title;
        // Left empty for a failure, where the expected text is taken from the service instead.
        QString toolTip;
        QString control;
        // Compared when the control is a button; the row for a check under way leaves it empty.
        QString controlText;
        QString accessibleName;
        QString controlToolTip;
    };
    const Case cases[] = {
        {"unchecked", [](MailConnectionFooterTest &) {}, u"circle.dotted"_s, u"Inte anslutet"_s,
         u"Anslut Kestrelay till dina vanliga Apple Mail-konton"_s, u"sidebar-mail-connect"_s, u"Anslut"_s,
         u"Anslut Apple Mail"_s, QString()},
        {"checking",
         [](MailConnectionFooterTest &t) {
             t.scripts().hold();
             // The check starts with this call and goes on when the task object is dropped at the
             // end of the lambda. The gate stops its script, so the footer stays in the checking
             // state until the loop below lets it through.
             QCoro::Task<> running = t.mail().refreshConnection();
         },
         u"circle.dotted"_s, u"Ansluter…"_s, u"Kontrollerar Apple Mail och hämtar avsändaradresser"_s,
         u"sidebar-mail-checking"_s, QString(), u"Ansluter Apple Mail"_s, QString()},
        {"connected with two senders", [](MailConnectionFooterTest &t) { t.check(); }, u"checkmark.circle.fill"_s,
         u"2 aktiva avsändare hittades"_s, u"2 aktiva avsändare hittades"_s, u"sidebar-mail-recheck"_s, QString(),
         u"Kontrollera anslutningen till Apple Mail igen"_s, u"Kontrollera anslutningen igen"_s},
        {"connected with one sender",
         [](MailConnectionFooterTest &t) {
             // Replaces the account of two addresses before the check, so one sender is counted
             // and the title takes the singular.
             t.client().setAccounts({account({u"anna@nordljus.example"_s})});
             t.check();
         },
         u"checkmark.circle.fill"_s, u"1 aktiv avsändare hittades"_s, u"1 aktiv avsändare hittades"_s,
         u"sidebar-mail-recheck"_s, QString(), u"Kontrollera anslutningen till Apple Mail igen"_s,
         u"Kontrollera anslutningen igen"_s},
        {"denied",
         [](MailConnectionFooterTest &t) {
             t.client().setFault(SimulatedMailFault::automationDenied);
             t.check();
         },
         u"exclamationmark.triangle.fill"_s, u"Behörighet saknas"_s,
         u"Systeminställningar › Integritet och säkerhet › Automatisering"_s, u"sidebar-mail-open-settings"_s,
         u"Öppna"_s, u"Öppna inställningarna för Apple Mail"_s, u"Öppna inställningarna för automatisering"_s},
        {"failed: the service's own message as tooltip",
         [](MailConnectionFooterTest &t) {
             t.client().setFault(SimulatedMailFault::accountsTimeOut);
             t.check();
         },
         u"exclamationmark.triangle.fill"_s, u"Anslutningen misslyckades"_s, QString(), u"sidebar-mail-retry"_s,
         u"Försök igen"_s, u"Försök ansluta till Apple Mail igen"_s, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Needed for the first row as well as the later ones, so that no row sees accounts, faults
        // or a connection state from another.
        restart();
        c.arrange(*this);
        EXPECT_EQ(child<QLabel>(u"sidebar-mail-connection-icon"_s)->property("symbol").toString(), c.symbol);
        const auto *title = child<QLabel>(u"sidebar-mail-connection-status"_s);
        EXPECT_EQ(title->text(), c.title);
        // A failure's tooltip is the service's own message.
        const QString toolTip = c.toolTip.isEmpty() ? mail().connectionState().failureReason : c.toolTip;
        // Without this, an empty failure message would match an empty tooltip and the row would
        // pass.
        EXPECT_FALSE(toolTip.isEmpty());
        EXPECT_EQ(title->toolTip(), toolTip);
        QWidget *control = shownControl();
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->objectName(), c.control);
        if (auto *button = qobject_cast<QAbstractButton *>(control)) {
            EXPECT_EQ(button->text(), c.controlText);
        }
        EXPECT_EQ(control->accessibleName(), c.accessibleName);
        EXPECT_EQ(control->toolTip(), c.controlToolTip);
        // The row that held the gate must open it and let its check end before restart() destroys
        // the gate, as a mutex may not be destroyed while it is locked.
        if (mail().isCheckingConnection()) {
            scripts().release();
            check();
        }
    }
}

TEST_F(MailConnectionFooterTest, ConnectPressedTwiceRunsOneAccountScript)
{
    auto *connect = child<QPushButton>(u"sidebar-mail-connect"_s);
    ASSERT_NE(connect, nullptr);
    // Held before the first press, so the second one surely falls while the first check is under
    // way.
    scripts().hold();
    QTest::mouseClick(connect, Qt::LeftButton);
    EXPECT_EQ(shownControl()->objectName(), u"sidebar-mail-checking"_s);
    // The checking control has taken the button's place, so this press is made in code rather than
    // with the mouse. It must not start a second script.
    connect->click();
    scripts().release();
    check();
    EXPECT_EQ(accountScriptRuns(client()), 1);
    EXPECT_EQ(shownControl()->objectName(), u"sidebar-mail-recheck"_s);
    EXPECT_EQ(child<QLabel>(u"sidebar-mail-connection-status"_s)->text(), u"2 aktiva avsändare hittades"_s);

    scripts().hold();
    QTest::mouseClick(child<QToolButton>(u"sidebar-mail-recheck"_s), Qt::LeftButton);
    scripts().release();
    check();
    // One run from the first part and one from the recheck: check() joined the check that the
    // click had started, otherwise the count would be 3.
    EXPECT_EQ(accountScriptRuns(client()), 2);
}

// This desktop's settings page allows automation as it opens: the connection is checked again
// at once, with no activation of the window to wait for.
TEST_F(MailConnectionFooterTest, OpeningTheSettingsChecksTheConnectionAgainOnlyWhenTheyOpened)
{
    // Both runs start from a denied connection; they differ in whether the client refuses to open
    // the settings address.
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "opened");
        restart();
        client().setFault(SimulatedMailFault::automationDenied);
        client().setFault(SimulatedMailFault::openUrlRefused, refused);
        check();
        auto *open = child<QPushButton>(u"sidebar-mail-open-settings"_s);
        ASSERT_TRUE(open && open->isVisible());
        QTest::mouseClick(open, Qt::LeftButton);
        // Nothing is put off until the window is next activated: after a successful opening the
        // check is already under way, and after a refusal there is none.
        EXPECT_FALSE(mail().refreshConnectionOnNextActivation());
        EXPECT_EQ(mail().isCheckingConnection(), !refused);
        const QUrl automation(u"x-apple.systempreferences:com.apple.preference.security?Privacy_Automation"_s);
        const QList<QUrl> expected = refused ? QList<QUrl>{} : QList<QUrl>{automation};
        EXPECT_EQ(client().openedUrls(), expected);
        // Joins the check that the opening started, which now connects. After a refusal it runs a
        // new one, which is denied again because the settings page did not open.
        check();
        EXPECT_EQ(shownControl()->objectName(), refused ? u"sidebar-mail-open-settings"_s : u"sidebar-mail-recheck"_s);
    }
}

TEST(MailConnectionPresentationTest, TheConnectedTitleCountsTheSenders)
{
    // Swedish uses the singular for 1 alone, so 0 takes the plural form like 2.
    const std::pair<qsizetype, QString> cases[] = {
        {0, u"0 aktiva avsändare hittades"_s},
        {1, u"1 aktiv avsändare hittades"_s},
        {2, u"2 aktiva avsändare hittades"_s},
    };
    for (const auto &[count, title] : cases) {
        SCOPED_TRACE(count);
        // Made straight from a state and a count, without a service or a widget, so a connection
        // with no senders can be tried too.
        const MailConnectionPresentation shown =
            MailConnectionPresentation::make(MailService::ConnectionState::connected(), count);
        EXPECT_EQ(shown.title, title);
        EXPECT_EQ(shown.detail, title);
        // Holds for a count of 0 as well: connected without senders, the control still checks
        // again.
        EXPECT_TRUE(shown.controlRefreshes());
    }
}

// A warning from the mail client shows over a working connection, in its place, with the whole
// text as the tooltip, until the next check; the button to check again stays.
TEST_F(MailConnectionFooterTest, AWarningShowsOverAWorkingConnectionUntilTheNextCheck)
{
    // Connects first, as the warning is to lie over a working connection.
    check();
    const QString warning = u"Kopian i Skickat på 127.0.0.1:993 kunde inte sparas och sparas senare: NO"_s;
    m_footer->showWarning(warning);
    auto *status = child<QLabel>(u"sidebar-mail-connection-status"_s);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->text(), u"Kopian i Skickat sparades inte"_s);
    EXPECT_EQ(status->toolTip(), warning);
    // The icon is the one used for a failed connection, but the control below stays the one for a
    // working connection.
    EXPECT_EQ(child<QLabel>(u"sidebar-mail-connection-icon"_s)->property("symbol").toString(),
              u"exclamationmark.triangle.fill"_s);
    ASSERT_NE(shownControl(), nullptr);
    EXPECT_EQ(shownControl()->objectName(), u"sidebar-mail-recheck"_s);

    // A new check replaces the warning with the plain connected title. The label found earlier is
    // read again afterwards, so the footer has to update it in place.
    QTest::mouseClick(child<QToolButton>(u"sidebar-mail-recheck"_s), Qt::LeftButton);
    check();
    EXPECT_EQ(status->text(), u"2 aktiva avsändare hittades"_s);
}
