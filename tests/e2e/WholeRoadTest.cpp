// A user's whole road through the real windows, offscreen: the first start (terms and setup),
// a contact file imported through the mapping and review sheets, a campaign written, reviewed
// with a test mail and sent with one handoff failing, and the store read again from its folder.
// Every service is the product's own over a temporary folder; time is a virtual clock that only
// the test moves, and the mail client is the program's own with one account, which sends through
// an SMTP server of the test's own on 127.0.0.1.

#include "app/AppServices.h"
#include "app/MainWindow.h"
#include "app/RootView.h"
#include "foundation/Localization.h"
#include "foundation/SettingsStore.h"
#include "foundation/UuidText.h"
#include "mail/MailService.h"
#include "mail/OutgoingMail.h"
#include "platform/Clock.h"
#include "platform/LocalMailClient.h"
#include "platform/LocalMailPermissions.h"
#include "platform/MailPasswords.h"
#include "richtext/RichTextConversion.h"
#include "sending/SendingService.h"
#include "store/CampaignStore.h"
#include "store/CampaignStoredState.h"
#include "support/MailTestServers.h"
#include "views/settings/SenderAddressManagerView.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoroTask>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QThreadPool>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

const QString senderAddress = u"anna@foretag.test"_s;
const QString accountID = u"WORK-1"_s;
const QString password = u"rätt lösenord"_s;

LocalMailAccount oneAccount(const MailServer &server)
{
    LocalMailAccount account;
    account.identifier = accountID;
    account.name = u"Arbete"_s;
    account.fullName = u"Anna Svensson"_s;
    account.emailAddresses = QStringList{senderAddress};
    account.enabled = true;
    account.smtp = server;
    return account;
}

QString fixturePath(const QString &name)
{
    return QDir(QString::fromUtf8(KESTRELAY_E2E_FIXTURES)).filePath(name);
}

class WholeRoadTest : public ::testing::Test
{
protected:
    WholeRoadTest()
    {
        // Wednesday 11 March 2026, 09:00 UTC; the clock moves only when the test moves it.
        m_clock.setAutoAdvance(false);
        m_settings = SettingsStore::atPath(QDir(m_dir.path()).filePath(u"settings.ini"_s));
        m_services = std::make_unique<AppServices>(dataFolder(), m_settings, m_clock, desktop());
        m_services->mailClient().setAccounts({oneAccount(m_server.server())});
        // Read from the keyring before the road starts: settle() holds the GUI thread while the
        // first look at the outbox waits for the password read there, so that message would take
        // one look more, and the log's times are those of a session that knows the password.
        const MailPasswordRequest request{accountID, u"Arbete"_s, m_server.server().displayName(), u"anna"_s, {}};
        QCoro::waitFor(m_services->mailPasswords().password(request));
        m_window = std::make_unique<MainWindow>(*m_services, [] {});
        m_window->resize(1220, 800);
        m_window->show();
        // The key window, as the user's window is: variables go to the field with the focus.
        QApplication::setActiveWindow(m_window.get());
        settle();
    }

    ~WholeRoadTest() override
    {
        m_window.reset();
        if (m_services)
            m_services->store().waitForQueuedWrites();
    }

    QString dataFolder() const { return QDir(m_dir.path()).filePath(u"Kestrelay"_s); }

    // Quits and starts again over the same folder and settings, as a relaunch does; `before`
    // runs while nothing is running.
    // The account's password is in the desktop's keyring already.
    static AppServices::Desktop desktop()
    {
        AppServices::Desktop desktop;
        desktop.secretStore = [] {
            auto store = std::make_unique<test::InMemorySecretStore>();
            store->secrets.insert(accountID, password);
            return store;
        };
        return desktop;
    }

    void restart(const std::function<void()> &before = {})
    {
        m_window.reset();
        settle();
        m_services.reset();
        if (before)
            before();
        m_services = std::make_unique<AppServices>(dataFolder(), m_settings, m_clock, desktop());
        m_window = std::make_unique<MainWindow>(*m_services, [] {});
        m_window->resize(1220, 800);
        m_window->show();
        QApplication::setActiveWindow(m_window.get());
        settle();
    }

    // Runs what needs no time to pass: queued events, the coroutines they resume, the work they
    // left on the pool and the store's writes.
    void settle()
    {
        for (int round = 0; round < 30; ++round) {
            m_services->store().waitForQueuedWrites();
            QThreadPool::globalInstance()->waitForDone();
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            // As the event loop does: a step's screen that was replaced goes now.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // Moves time a tenth of a second at a time until `done` holds; false when `seconds` ran out.
    bool advanceUntil(const std::function<bool()> &done, double seconds)
    {
        settle();
        for (double passed = 0; !done(); passed += 0.1) {
            if (passed >= seconds)
                return false;
            m_clock.advance(0.1);
            settle();
        }
        return true;
    }

    // The shown widget of that name and type, in the main window or a window of its own.
    template<typename W>
    W *shown(const QString &name) const
    {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            QList<W *> found = top->findChildren<W *>(name);
            if (auto *self = qobject_cast<W *>(top); self && top->objectName() == name)
                found.prepend(self);
            for (W *widget : std::as_const(found)) {
                if (widget->isVisible())
                    return widget;
            }
        }
        return nullptr;
    }

    template<typename W = QAbstractButton>
    void click(const QString &name)
    {
        W *button = shown<W>(name);
        ASSERT_TRUE(button) << "no shown " << name.toStdString();
        ASSERT_TRUE(button->isEnabled()) << name.toStdString() << " is disabled";
        button->click();
        settle();
    }

    // "Fortsätt" on the setup's shown page; true when the widget `next` shows after it.
    bool continueSetupTo(const QString &next)
    {
        click(u"setup-continue-button"_s);
        return shown<QWidget>(next) != nullptr;
    }

    // The shown button whose text is `text`, inside the shown widget `within`.
    QAbstractButton *buttonWithText(const QString &within, const QString &text) const
    {
        auto *parent = shown<QWidget>(within);
        if (!parent)
            return nullptr;
        for (QAbstractButton *button : parent->findChildren<QAbstractButton *>()) {
            if (button->isVisible() && button->text() == text)
                return button;
        }
        return nullptr;
    }

    // Types the text as key presses, letters outside ASCII too.
    static void typeText(QWidget &widget, const QString &text)
    {
        for (const QChar letter : text) {
            QTest::sendKeyEvent(QTest::Press, &widget, Qt::Key_unknown, QString(letter), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, &widget, Qt::Key_unknown, QString(letter), Qt::NoModifier);
        }
    }

    // Every text of the shown labels and buttons inside the shown widget `within`.
    QStringList shownTexts(const QString &within) const
    {
        QStringList texts;
        auto *parent = shown<QWidget>(within);
        if (!parent)
            return texts;
        for (QLabel *label : parent->findChildren<QLabel *>()) {
            if (label->isVisible())
                texts.append(label->text());
        }
        for (QAbstractButton *button : parent->findChildren<QAbstractButton *>()) {
            if (button->isVisible())
                texts.append(button->text());
        }
        return texts;
    }

    // The messages the mail client has sent, one file each.
    QStringList emlFiles() const
    {
        return QDir(m_services->mailClient().sentFolder()).entryList({u"*.eml"_s}, QDir::Files, QDir::Name);
    }

    Campaign selectedCampaign() const { return m_services->store().selectedCampaign().value_or(Campaign()); }

    QString description(const QString &row) const
    {
        auto *label = shown<QLabel>(row + u"-description"_s);
        return label ? label->text() : QString();
    }

    QTemporaryDir m_dir;
    test::SmtpTestServer m_server{test::TestCertificates::shared(), u"starttls"_s, u"anna"_s, password};
    VirtualClock m_clock{Timestamp(794912400.0)};
    std::shared_ptr<SettingsStore> m_settings;
    std::unique_ptr<AppServices> m_services;
    std::unique_ptr<MainWindow> m_window;
};

TEST_F(WholeRoadTest, FromAContactFileThroughAFailedHandoffToTheStoreReadAgain)
{
    ASSERT_EQ(m_server.error(), QString());
    LocalMailClient &mail = m_services->mailClient();

    // 1. A fresh start: the terms, then the five steps of the setup.
    {
        SCOPED_TRACE("terms and setup");
        ASSERT_TRUE(shown<QCheckBox>(u"terms-accept-checkbox"_s));
        shown<QCheckBox>(u"terms-accept-checkbox"_s)->setChecked(true);
        click(u"terms-accept-button"_s);
        ASSERT_TRUE(shown<QWidget>(u"setup-page-2"_s));
        QAbstractButton *connect = buttonWithText(u"setup-page-2"_s, uiText("Anslut Apple Mail"));
        ASSERT_TRUE(connect);
        connect->click();
        ASSERT_TRUE(advanceUntil(
            [&] { return m_services->mailService().connectionState() == MailService::ConnectionState::connected(); },
            30));
        ASSERT_TRUE(continueSetupTo(u"setup-page-3"_s));
        ASSERT_TRUE(continueSetupTo(u"setup-page-4"_s));
        ASSERT_TRUE(continueSetupTo(u"setup-page-5"_s));
        EXPECT_EQ(shown<QLineEdit>(u"setup-test-address"_s)->text(), senderAddress);
        ASSERT_TRUE(continueSetupTo(u"campaign-workspace"_s));
    }

    // 2. Kontakter: the file through the mapping and review sheets.
    {
        SCOPED_TRACE("import");
        click(u"sidebar-tab-contacts"_s);
        click(u"contact-import"_s);
        auto *chooser = shown<QFileDialog>(u"contact-import-file-dialog"_s);
        ASSERT_TRUE(chooser);
        emit chooser->fileSelected(fixturePath(u"kunder.csv"_s));
        chooser->close();
        ASSERT_TRUE(advanceUntil([&] { return shown<QDialog>(u"contact-import-mapping"_s) != nullptr; }, 10));
        // The town column is offered as a field of its own.
        auto *townRole = shown<QComboBox>(u"contact-import-role-2"_s);
        ASSERT_TRUE(townRole);
        EXPECT_EQ(townRole->currentText(), uiText("Eget fält"));
        click(u"contact-import-confirm"_s);
        ASSERT_TRUE(advanceUntil([&] { return shown<QDialog>(u"contact-import-review"_s) != nullptr; }, 10));

        auto *table = shown<QTableView>(u"contact-import-review-table"_s);
        ASSERT_TRUE(table);
        QAbstractItemModel &rows = *table->model();
        bool fixed = false;
        for (int row = 0; row < rows.rowCount(); ++row) {
            for (int column = 0; column < rows.columnCount(); ++column) {
                const QModelIndex cell = rows.index(row, column);
                if (rows.data(cell, Qt::EditRole).toString() == u"carl.ek(at)kunder.test"_s)
                    fixed = rows.setData(cell, u"carl.ek@kunder.test"_s, Qt::EditRole);
            }
        }
        ASSERT_TRUE(fixed) << "the bad address could not be corrected";
        settle();
        click(u"contact-import-merge-duplicates"_s);
        click(u"contact-import-review-confirm"_s);
        ASSERT_TRUE(advanceUntil([&] { return !m_services->store().contactRegister().contactLists().isEmpty(); }, 10));
        const ContactList list = m_services->store().contactRegister().contactLists().first();
        EXPECT_EQ(list.contactIDs.size(), 4);
        // The list is shown with the banner that reports the import.
        EXPECT_TRUE(shownTexts(u"contact-library-banner-area"_s).join(u' ').contains(u"4"_s))
            << shownTexts(u"contact-library-banner-area"_s).join(u" | "_s).toStdString();
    }

    // 3. Skriv: the list, a subject with the first name from "Variabel", a body and the signature.
    const QUuid campaignID = selectedCampaign().id;
    {
        SCOPED_TRACE("compose");
        click(u"sidebar-tab-campaigns"_s);
        ASSERT_TRUE(shown<QWidget>(u"compose-step"_s));
        auto *picker = shown<QComboBox>(u"compose-recipients-picker"_s);
        ASSERT_TRUE(picker);
        const QString listID = uuidText(m_services->store().contactRegister().contactLists().first().id);
        const int entry = picker->findData(listID);
        ASSERT_GE(entry, 0);
        picker->setCurrentIndex(entry);
        emit picker->activated(entry);
        settle();
        if (shown<QMessageBox>(u"compose-list-alert"_s))
            click(u"compose-list-alert-change"_s);
        ASSERT_TRUE(advanceUntil([&] { return selectedCampaign().recipients.size() == 4; }, 5));

        auto *subject = shown<QLineEdit>(u"compose-subject"_s);
        ASSERT_TRUE(subject);
        QApplication::setActiveWindow(m_window.get());
        subject->setFocus();
        subject->selectAll();
        typeText(*subject, u"Välkommen, "_s);
        auto *variables = shown<QToolButton>(u"compose-insert-variable"_s);
        ASSERT_TRUE(variables && variables->menu());
        emit variables->menu()->aboutToShow();
        QAction *firstName = nullptr;
        for (QAction *action : variables->menu()->actions()) {
            if (action->text() == uiText("Förnamn"))
                firstName = action;
        }
        ASSERT_TRUE(firstName);
        firstName->trigger();
        settle();
        EXPECT_EQ(subject->text(), u"Välkommen, {{Förnamn}}"_s);

        auto *body = shown<QTextEdit>(u"compose-body"_s);
        ASSERT_TRUE(body);
        body->setFocus();
        body->selectAll();
        typeText(*body, u"Hej {{Förnamn}}! Vi ses på kundträffen i Växjö."_s);
        subject->setFocus();
        ASSERT_TRUE(advanceUntil(
            [&] {
                return selectedCampaign().subjectTemplate == u"Välkommen, {{Förnamn}}"_s
                    && plainTextFromRTF(selectedCampaign().bodyRTF).contains(u"kundträffen i Växjö"_s);
            },
            5));
        // The sender's signature from the setup closes the message.
        EXPECT_TRUE(shown<QWidget>(u"signature-preview"_s));
        click(u"workspace-primary"_s);
    }

    // 4. Granska: the preview with a first name, then the test mail.
    {
        SCOPED_TRACE("review");
        ASSERT_TRUE(shown<QWidget>(u"review-step"_s));
        const QString previewed = shownTexts(u"review-step"_s).join(u'\n');
        EXPECT_TRUE(previewed.contains(u"Välkommen, Åsa"_s) || previewed.contains(u"Välkommen, Björn"_s)
                    || previewed.contains(u"Välkommen, Carl"_s) || previewed.contains(u"Välkommen, Dagny"_s))
            << previewed.toStdString();
        click(u"review-send-test"_s);
        auto *confirmation = shown<QMessageBox>(u"review-test-confirmation"_s);
        ASSERT_TRUE(confirmation);
        QAbstractButton *send = buttonWithText(u"review-test-confirmation"_s, uiText("Skicka test"));
        ASSERT_TRUE(send);
        send->click();
        ASSERT_TRUE(advanceUntil([&] { return selectedCampaign().hasTestEmailForSender(senderAddress); }, 60));
        EXPECT_EQ(emlFiles().size(), 1);
        EXPECT_EQ(selectedCampaign().displayStatus(), CampaignStatus::ready);
        click(u"workspace-primary"_s);
    }

    // 5. Skicka: the third handoff fails in the mail client; the others reach Sent.
    {
        SCOPED_TRACE("send");
        ASSERT_TRUE(shown<QWidget>(u"send-step"_s));
        ASSERT_EQ(selectedCampaign().id, campaignID);
        // A fixed pause between messages, so the log's times are the same on every run.
        if (!shown<QWidget>(u"send-pacing-panel"_s))
            click(u"send-pacing-toggle"_s);
        QLineEdit *longest = nullptr;
        for (QLineEdit *field : shown<QWidget>(u"send-pacing-panel"_s)->findChildren<QLineEdit *>()) {
            if (field->accessibleName() == uiText("Längsta paus"))
                longest = field;
        }
        ASSERT_TRUE(longest);
        longest->setFocus();
        longest->selectAll();
        typeText(*longest, u"12"_s);
        emit longest->editingFinished();
        settle();
        ASSERT_EQ(selectedCampaign().settings.maximumDelay, selectedCampaign().settings.minimumDelay);
        click(u"send-now"_s);
        click(u"send-confirmation-confirm"_s);
        ASSERT_TRUE(advanceUntil([&] { return mail.sentMessages().size() == 3; }, 120));
        mail.setFaultTimes(SimulatedMailFault::subjectChangedBeforeVerification, 1);
        // The run stops for the user to look at the mail client: the message that failed is still
        // open there. The user closes it and goes on.
        ASSERT_TRUE(advanceUntil([&] { return m_services->sending().runState().paused; }, 600));
        for (const LocalMailMessage &message : mail.outgoingMessages()) {
            if (message.state == LocalMailMessage::State::composing)
                mail.deleteMessage(message.id);
        }
        click(u"send-resume"_s);
        ASSERT_TRUE(advanceUntil([&] { return !m_services->sending().runState().running; }, 600));
        EXPECT_EQ(emlFiles().size(), 4);
        qsizetype failed = 0;
        for (const Recipient &recipient : selectedCampaign().recipients)
            failed += recipient.status == RecipientStatus::failed ? 1 : 0;
        EXPECT_EQ(failed, 1);
    }

    // 6. The delivery log as CSV, as the expected file has it (its times come from the clock).
    {
        SCOPED_TRACE("log");
        const QString exported = QDir(m_dir.path()).filePath(u"leveranslogg.csv"_s);
        // The save panel is modal: it is answered from inside its own event loop.
        QTimer::singleShot(0, [exported] {
            if (auto *panel = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
                panel->selectFile(exported);
                static_cast<QDialog *>(panel)->accept();
            }
        });
        click(u"send-export-log"_s);
        QFile written(exported);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << "no log was written";
        QFile expected(fixturePath(u"leveranslogg.csv"_s));
        ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(written.readAll()).toStdString(),
                  QString::fromUtf8(expected.readAll()).toStdString());
    }

    // 7. Recovery: the failed recipient is prepared for a resend, reviewed and sent.
    {
        SCOPED_TRACE("recovery");
        // The list of recipients opens by itself after a run with a problem.
        if (!shown<QWidget>(u"delivery.recovery"_s))
            click(u"send-recipient-status-toggle"_s);
        auto *filter = shown<QComboBox>(u"delivery.filter"_s);
        ASSERT_TRUE(filter);
        const int failedOnly = filter->findText(uiText("Misslyckat"));
        ASSERT_GE(failedOnly, 0);
        filter->setCurrentIndex(failedOnly);
        settle();
        click(u"delivery.selectVisible"_s);
        click(u"delivery.prepareResend"_s);
        click(u"delivery.resendAlert.confirm"_s);
        ASSERT_TRUE(advanceUntil([&] { return selectedCampaign().id != campaignID; }, 10));
        const Campaign resend = selectedCampaign();
        ASSERT_EQ(resend.recipients.size(), 1);
        EXPECT_EQ(resend.recipients.first().email, u"carl.ek@kunder.test"_s);
        if (shown<QWidget>(u"resend-banner"_s))
            click(u"resend-banner-review"_s);
        ASSERT_TRUE(shown<QWidget>(u"review-step"_s));
        if (!selectedCampaign().hasTestEmailForSender(senderAddress)) {
            click(u"review-send-test"_s);
            QAbstractButton *send = buttonWithText(u"review-test-confirmation"_s, uiText("Skicka test"));
            ASSERT_TRUE(send);
            send->click();
            ASSERT_TRUE(advanceUntil([&] { return selectedCampaign().hasTestEmailForSender(senderAddress); }, 60));
        }
        click(u"workspace-primary"_s);
        ASSERT_TRUE(shown<QWidget>(u"send-step"_s));
        const qsizetype before = emlFiles().size();
        click(u"send-now"_s);
        click(u"send-confirmation-confirm"_s);
        ASSERT_TRUE(advanceUntil([&] { return !m_services->sending().runState().running; }, 120));
        ASSERT_EQ(emlFiles().size(), before + 1);
        bool found = false;
        for (const QString &name : emlFiles()) {
            QFile eml(QDir(mail.sentFolder()).filePath(name));
            if (eml.open(QIODevice::ReadOnly) && eml.readAll().contains("carl.ek@kunder.test"))
                found = true;
        }
        EXPECT_TRUE(found) << "no message reached the recipient that failed";
    }

    // 8. The server received every message the client keeps in Sent, byte for byte, and no other.
    {
        SCOPED_TRACE("server");
        QList<QByteArray> kept;
        for (const QString &name : emlFiles()) {
            QFile eml(QDir(mail.sentFolder()).filePath(name));
            ASSERT_TRUE(eml.open(QIODevice::ReadOnly));
            kept.append(eml.readAll());
        }
        QList<QByteArray> received;
        for (const test::ReceivedMail &message : m_server.received()) {
            EXPECT_EQ(message.sender, senderAddress);
            received.append(message.bytes);
        }
        std::sort(kept.begin(), kept.end());
        std::sort(received.begin(), received.end());
        EXPECT_EQ(received, kept);
    }

    // 9. The client ran no script it did not know, and the folder holds what the store holds.
    {
        SCOPED_TRACE("store");
        EXPECT_TRUE(mail.unmatchedScripts().isEmpty()) << mail.unmatchedScripts().join(u"\n---\n"_s).toStdString();
        m_window.reset();
        settle();
        m_services->store().saveNow();
        m_services->store().waitForQueuedWrites();
        const CampaignStoredState inMemory = m_services->store().makeStoredState();
        m_services.reset();
        AppServices again(dataFolder(), m_settings, m_clock);
        const CampaignStoredState loaded = again.store().makeStoredState();
        ASSERT_EQ(loaded.campaigns.size(), inMemory.campaigns.size());
        for (qsizetype i = 0; i < loaded.campaigns.size(); ++i) {
            SCOPED_TRACE(loaded.campaigns.at(i).title.toStdString());
            EXPECT_EQ(loaded.campaigns.at(i).recipientSenderAssignments,
                      inMemory.campaigns.at(i).recipientSenderAssignments);
        }
        EXPECT_TRUE(loaded == inMemory);
    }
}

// A new user with both permissions off: each "Öppna …" button moves the assistant on at once (the
// settings page of this desktop allows as it opens; no window activation follows it), and an alias
// added in the setup's address manager is an address the test mail goes out from.
TEST_F(WholeRoadTest, ANewUserWithBothPermissionsOffGetsThroughTheSetupAndTestsFromAnAlias)
{
    const QString alias = u"info@foretag.test"_s;
    restart([this] {
        const QString folder = QDir(dataFolder()).filePath(LocalMailClient::folderName);
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(saveLocalMailPermissions(QDir(folder).filePath(u"permissions.json"_s), {false, false}));
    });
    m_services->mailClient().setAccounts({oneAccount(m_server.server())});
    shown<QCheckBox>(u"terms-accept-checkbox"_s)->setChecked(true);
    click(u"terms-accept-button"_s);

    {
        SCOPED_TRACE("accessibility");
        ASSERT_TRUE(shown<QWidget>(u"setup-page-2"_s));
        EXPECT_EQ(shown<QWidget>(u"setup-access-accessibility"_s)->accessibleDescription(), uiText("Behöver åtgärd"));
        click(u"setup-access-accessibility-button"_s);
        EXPECT_EQ(shown<QWidget>(u"setup-access-accessibility"_s)->accessibleDescription(),
                  uiText("Tillåtet, omstart krävs"));
        EXPECT_EQ(shown<QPushButton>(u"setup-access-accessibility-button"_s)->text(), uiText("Starta om Kestrelay"));
    }
    // "Starta om Kestrelay": this instance quits and a new one starts, trusted from its launch.
    restart();
    {
        SCOPED_TRACE("automation");
        ASSERT_TRUE(shown<QWidget>(u"setup-page-2"_s));
        EXPECT_EQ(shown<QWidget>(u"setup-access-accessibility"_s)->accessibleDescription(), uiText("Tillåtet"));
        click(u"setup-access-mail-button"_s);
        ASSERT_TRUE(advanceUntil(
            [&] { return m_services->mailService().connectionState() == MailService::ConnectionState::denied(); }, 30));
        EXPECT_EQ(shown<QPushButton>(u"setup-access-mail-button"_s)->text(), uiText("Öppna Automatisering"));
        click(u"setup-access-mail-button"_s);
        ASSERT_TRUE(advanceUntil(
            [&] { return m_services->mailService().connectionState() == MailService::ConnectionState::connected(); },
            30));
        EXPECT_EQ(shown<QWidget>(u"setup-access-mail"_s)->accessibleDescription(), uiText("Tillåtet"));
        click(u"setup-continue-button"_s);
    }
    {
        SCOPED_TRACE("an alias as the default sender");
        ASSERT_TRUE(shown<QWidget>(u"setup-page-3"_s));
        click(u"setup-manage-addresses"_s);
        auto *manager = shown<SenderAddressManagerView>(u"sender-address-manager"_s);
        ASSERT_TRUE(manager);
        typeText(*manager->displayNameField(), u"Info"_s);
        typeText(*manager->addressField(), alias);
        // Return adds what was typed; the sheet stays open for the next one.
        QTest::keyClick(manager->addressField(), Qt::Key_Return);
        settle();
        ASSERT_TRUE(m_services->mailService().isCustomSenderAlias(alias));
        EXPECT_TRUE(manager->isVisible());
        click(u"sender-manager-done"_s);
        QAbstractButton *row = nullptr;
        for (QAbstractButton *candidate :
             shown<QWidget>(u"setup-page-3"_s)->findChildren<QAbstractButton *>(u"setup-sender-row"_s)) {
            if (candidate->accessibleName().contains(alias))
                row = candidate;
        }
        ASSERT_TRUE(row) << "the alias is not offered as a sender";
        row->click();
        settle();
        EXPECT_EQ(m_settings->string(u"kestrelay.defaultSenderAddress"_s), alias);
        ASSERT_TRUE(continueSetupTo(u"setup-page-4"_s));
        ASSERT_TRUE(continueSetupTo(u"setup-page-5"_s));
        ASSERT_TRUE(continueSetupTo(u"campaign-workspace"_s));
    }
    {
        SCOPED_TRACE("a test mail from the alias");
        const Campaign campaign = selectedCampaign();
        OutgoingMail test;
        test.recipientEmail = m_settings->string(u"testRecipientEmail"_s).value_or(QString());
        test.senderAddress = alias;
        test.subject = u"Test"_s;
        test.body = AttributedText(u"Hej!"_s);
        std::optional<TestMailOutcome> outcome;
        QCoro::connect(m_services->sending().sendTestMail(campaign.id, test, u"Huvudtext"_s), m_window.get(),
                       [&](TestMailOutcome result) { outcome = std::move(result); });
        ASSERT_TRUE(advanceUntil([&] { return outcome.has_value(); }, 60));
        ASSERT_FALSE(outcome->failure);
        ASSERT_EQ(emlFiles().size(), 1);
        QFile eml(QDir(m_services->mailClient().sentFolder()).filePath(emlFiles().first()));
        ASSERT_TRUE(eml.open(QIODevice::ReadOnly));
        EXPECT_TRUE(eml.readAll().startsWith("From: \"Info\" <info@foretag.test>\r\n"));
        EXPECT_TRUE(m_services->mailClient().unmatchedScripts().isEmpty());
    }
}

} // namespace
