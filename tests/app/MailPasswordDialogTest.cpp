/*
 * Tests the mail password dialog on its own and as the application's services raise it during a
 * login. The parameterised test builds the dialog from a request, reads its widgets by object
 * name, types a password and checks the answer. The prompt test logs in to a local SMTP server,
 * with an event filter on the application playing the user. Its constructor already performs the
 * first login, so the test body starts from the state that login left.
 */
#include "AppTestSupport.h"

#include "app/MailPasswordDialog.h"
#include "foundation/Localization.h"
#include "mail/MailService.h"
#include "platform/LocalMailClient.h"
#include "support/MailTestServers.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

struct DialogCase
{
    const char *name;
    PasswordPromptRequest request;
    // Parts of the message under the title.
    QStringList message;
    bool offersRemember;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// failures instead of the raw bytes of the struct.
void PrintTo(const DialogCase &dialogCase, std::ostream *out)
{
    *out << dialogCase.name;
}

class MailPasswordDialogTest : public ::testing::TestWithParam<DialogCase>
{};

} // namespace

// The question names the account, the server and the user, says when the server refused the last
// password, and offers to remember the new one unless no keyring runs.
TEST_P(MailPasswordDialogTest, NamesTheAccountAndServerAndSaysWhereThePasswordIsKept)
{
    const DialogCase &c = GetParam();
    MailPasswordDialog dialog(c.request);
    // isVisible() is true for a child only once its window is shown, so the checkbox checks below
    // need this; show() returns at once and leaves the test in control.
    dialog.show();
    EXPECT_EQ(dialog.findChild<QLabel *>(u"mail-password-title"_s)->text(), u"Lösenord för \u2068Arbete\u2069"_s);
    const QString message = dialog.findChild<QLabel *>(u"mail-password-message"_s)->text();
    for (const QString &part : c.message)
        EXPECT_TRUE(message.contains(part)) << message.toStdString();
    auto *remember = dialog.findChild<QCheckBox *>(u"mail-password-remember"_s);
    EXPECT_EQ(remember->isVisible(), c.offersRemember);
    EXPECT_EQ(remember->isChecked(), c.offersRemember);
    // The checkbox is expected with and without a keyring, merely hidden in the second situation,
    // while this label exists just there.
    EXPECT_EQ(dialog.findChild<QLabel *>(u"mail-password-session-only"_s) != nullptr, !c.offersRemember);

    auto *field = dialog.findChild<QLineEdit *>(u"mail-password-field"_s);
    auto *confirm = dialog.findChild<QPushButton *>(u"mail-password-confirm"_s);
    EXPECT_EQ(field->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(confirm->isEnabled());
    QTest::keyClicks(field, u"hemligt"_s);
    EXPECT_TRUE(confirm->isEnabled());
    QTest::mouseClick(confirm, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.answer().password, u"hemligt"_s);
    EXPECT_EQ(dialog.answer().remember, c.offersRemember);
}

// In each request the first flag says that the last password was refused and the second that no
// keyring runs. The isolate characters U+2068 and U+2069 around the names are part of the expected
// text. The case names become part of the test names, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Requests, MailPasswordDialogTest,
                         ::testing::Values(DialogCase{"missing",
                                                      {u"Arbete"_s, u"smtp.firma.se:587"_s, u"sara"_s, false, false},
                                                      {u"\u2068sara\u2069"_s, u"\u2068smtp.firma.se:587\u2069"_s},
                                                      true},
                                           DialogCase{"refused",
                                                      {u"Arbete"_s, u"smtp.firma.se:587"_s, u"sara"_s, true, false},
                                                      {u"godtog inte"_s, u"\u2068smtp.firma.se:587\u2069"_s},
                                                      true},
                                           DialogCase{"no_keyring",
                                                      {u"Arbete"_s, u"smtp.firma.se:587"_s, u"sara"_s, false, true},
                                                      {u"\u2068smtp.firma.se:587\u2069"_s},
                                                      false}),
                         [](const auto &info) { return std::string(info.param.name); });

namespace {

const QString sender = u"sara@firma.se"_s;
const QString password = u"rätt lösenord"_s;

// Answers the password dialog as the user would, once it shows.
class DialogAnswerer : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Installed on the application, the filter sees events meant for other objects too, so
        // anything but a password dialog has to fall through here.
        auto *dialog = qobject_cast<MailPasswordDialog *>(watched);
        if (dialog && event->type() == QEvent::Show) {
            ++shown;
            // The typing waits for a later turn of the event loop, after the show event has been
            // delivered. With the dialog as context, the call is dropped if the dialog is
            // destroyed first.
            QTimer::singleShot(0, dialog, [dialog] {
                auto *field = dialog->findChild<QLineEdit *>(u"mail-password-field"_s);
                // Key by key, letters outside ASCII too.
                for (const QChar letter : password) {
                    QTest::sendKeyEvent(QTest::Press, field, Qt::Key_unknown, QString(letter), Qt::NoModifier);
                    QTest::sendKeyEvent(QTest::Release, field, Qt::Key_unknown, QString(letter), Qt::NoModifier);
                }
                // click() does nothing on a disabled button, so this also depends on the typed
                // letters having enabled it.
                dialog->findChild<QPushButton *>(u"mail-password-confirm"_s)->click();
            });
        }
        return false;
    }

    int shown = 0;
};

// The application's services with an account that sends through a server of the test's own, and
// a secret store in memory that starts empty.
class MailPasswordPromptTest : public AppServicesFixture
{
protected:
    MailPasswordPromptTest()
    {
        AppServices::Desktop desktop;
        // The raw pointer kept here is for looking inside the store, whose ownership is handed
        // over with the return; it must not be used once the store is gone.
        desktop.secretStore = [this] {
            auto store = std::make_unique<InMemorySecretStore>();
            m_secrets = store.get();
            return store;
        };
        m_services = std::make_unique<AppServices>(dataFolder(), m_settings, m_clock, desktop);
        m_services->mailClient().setAccounts(
            {LocalMailAccount{u"ACC-1"_s, u"Arbete"_s, u"Sara Lind"_s, QStringList{sender}, true, m_server.server()}});
        // The connection check logs in, so the user may be asked already.
        qApp->installEventFilter(&m_answerer);
        // waitFor turns the event loop until the check ends, which is what lets the filter's
        // delayed answer run.
        QCoro::waitFor(m_services->mailService().refreshConnection());
    }
    ~MailPasswordPromptTest() override { qApp->removeEventFilter(&m_answerer); }

    void send()
    {
        OutgoingMail mail;
        mail.recipientEmail = u"bo@kund.se"_s;
        mail.senderAddress = sender;
        mail.subject = u"Hej Bo"_s;
        mail.body = AttributedText(u"Hej Bo!"_s);
        QCoro::waitFor(m_services->mailService().send(mail, true));
    }

    // Declared before the services and so destroyed after them, since the account points at this
    // server. It is given the same password the answerer types.
    SmtpTestServer m_server{TestCertificates::shared(), u"starttls"_s, u"sara"_s, password};
    DialogAnswerer m_answerer;
    InMemorySecretStore *m_secrets = nullptr;
    std::unique_ptr<AppServices> m_services;
};

} // namespace

// The connection check, which logs in, asks for the missing password with the dialog and keeps it
// in the secret store; the sends that follow ask nothing.
TEST_F(MailPasswordPromptTest, TheFirstLoginAsksForThePasswordAndKeepsIt)
{
    ASSERT_EQ(m_server.error(), QString());
    // Counts the dialog of the constructor's connection check; the number must stay 1 through both
    // sends.
    EXPECT_EQ(m_answerer.shown, 1);
    ASSERT_TRUE(m_secrets);
    EXPECT_EQ(m_secrets->secrets.value(u"ACC-1"_s), password);
    EXPECT_EQ(m_services->mailService().connectionState(), MailService::ConnectionState::connected());

    send();
    EXPECT_EQ(m_answerer.shown, 1);
    EXPECT_EQ(m_server.received().size(), 1);

    send();
    EXPECT_EQ(m_answerer.shown, 1);
    EXPECT_EQ(m_server.received().size(), 2);
}
