/*
 * Tests the sheet where sender addresses are listed, added and removed and their closings edited,
 * on top of the real application services in a temporary folder. `offer` sets the accounts of the
 * local mail client and refreshes the mail service, and an open view follows that service. The
 * tests then type, click or press keys and compare both the view and what the service holds.
 * Aliases and closings live in the service and not in the view, so they last from one opened sheet
 * to the next within a test.
 */
#include "app/AppServices.h"
#include "editor/RichTextEditor.h"
#include "foundation/Localization.h"
#include "foundation/SettingsStore.h"
#include "mail/MailService.h"
#include "platform/Clock.h"
#include "platform/LocalMailClient.h"
#include "richtext/MailTextStyle.h"
#include "richtext/RichTextConversion.h"
#include "support/InterfaceLanguage.h"
#include "support/SwedishLocale.h"
#include "views/settings/SenderAddressManagerView.h"
#include "views/settings/SenderClosingEditorView.h"

#include <QComboBox>
#include <QCoroTask>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

// Builds an enabled account whose full name comes from its name, so "Arbete" gets "Arbete Berg".
// The identifier is what the view later reports as the key of the chosen account.
LocalMailAccount account(const QString &id, const QString &name, const QStringList &addresses)
{
    LocalMailAccount account;
    account.identifier = id;
    account.name = name;
    account.fullName = name + u" Berg"_s;
    account.emailAddresses = addresses;
    account.enabled = true;
    return account;
}

// "Arbete" sorts before "Hem", and the tests count on that where the first account by name is
// chosen.
const LocalMailAccount work = account(u"KONTO-1"_s, u"Arbete"_s, {u"anna@work.example"_s});
const LocalMailAccount home = account(u"KONTO-2"_s, u"Hem"_s, {u"anna@home.example"_s});

// The application's services over a temporary folder, the local mail client offering what a
// case gives, and the manager for Swedish opened the way the screens open it.
class SenderAddressManagerTest : public ::testing::Test
{
protected:
    // Runs after all members are constructed, so the folder and the settings that the services
    // need are ready.
    SenderAddressManagerTest()
    {
        services = std::make_unique<AppServices>(QDir(dir.path()).filePath(u"Kestrelay"_s), settings, clock);
    }

    // The done button's text is looked up by its key, in the Swedish table.
    test::InterfaceLanguage language{u"sv"_s};

    MailService &mail() const { return services->mailService(); }
    // Waits until the refresh has ended, so when this returns the service, and a view already
    // open, reflect the new accounts. An empty list takes all accounts away.
    void offer(const QList<LocalMailAccount> &accounts)
    {
        services->mailClient().setAccounts(accounts);
        QCoro::waitFor(mail().refreshConnection());
    }
    // Can be called again in the same test: the new view is built first and the earlier one is
    // destroyed when it is replaced.
    SenderAddressManagerView *open()
    {
        view = std::make_unique<SenderAddressManagerView>(
            SenderSheetServices{.mailService = mail(), .clock = clock, .editorBus = services->editorBus()},
            SenderManagerRequest{u"sv"_s, [this](const QString &address) { changedClosings.append(address); }});
        view->show();
        return view.get();
    }

    // Gives a row as "title | detail | symbol | closing button", followed by the remove button's
    // accessible name if the row has such a button. Comparing these strings checks the rows' order
    // and content in one go.
    QStringList rowTexts() const
    {
        QStringList texts;
        for (QWidget *row : view->rowWidgets()) {
            const auto *remove = row->findChild<QToolButton *>(u"sender-manager-row-remove"_s);
            texts.append(row->findChild<QLabel *>(u"sender-manager-row-title"_s)->text() + u" | "_s
                         + row->findChild<QLabel *>(u"sender-manager-row-detail"_s)->text() + u" | "_s
                         + row->findChild<QLabel *>(u"sender-manager-row-symbol"_s)->property("symbol").toString()
                         + u" | "_s + row->findChild<QPushButton *>(u"sender-manager-row-closing"_s)->text()
                         + (remove ? u" | "_s + remove->accessibleName() : QString()));
        }
        return texts;
    }
    // Reports a failure and returns null when the address has no row. Callers use the result
    // directly, so the address must be listed.
    QWidget *row(const QString &address) const
    {
        for (QWidget *row : view->rowWidgets()) {
            if (row->property("address").toString() == address)
                return row;
        }
        ADD_FAILURE() << "no row for " << address.toStdString();
        return nullptr;
    }
    // The first item is the "Välj konto" placeholder, so accounts start at index 1.
    QStringList pickerItems() const
    {
        QStringList items;
        for (int i = 0; i < view->accountPicker()->count(); ++i)
            items.append(view->accountPicker()->itemText(i));
        return items;
    }
    // `setText` replaces the text and emits `textChanged` but not `textEdited`, which Qt keeps for
    // the user's own typing.
    void typeAlias(const QString &name, const QString &address)
    {
        view->displayNameField()->setText(name);
        view->addressField()->setText(address);
    }

    SwedishLocale swedish;
    QTemporaryDir dir;
    VirtualClock clock;
    // The settings file lies in the temporary folder, so `dir` has to be declared before this.
    std::shared_ptr<SettingsStore> settings = SettingsStore::atPath(QDir(dir.path()).filePath(u"settings.ini"_s));
    std::unique_ptr<AppServices> services;
    // Destroyed before the services it refers to, as it is declared after them.
    std::unique_ptr<SenderAddressManagerView> view;
    QStringList changedClosings;
};

} // namespace

TEST_F(SenderAddressManagerTest, BeforeAnyAccountIsReadOnlyTheEmptyStateShowsAndNothingCanBeAdded)
{
    open();
    EXPECT_TRUE(view->rowWidgets().isEmpty());
    EXPECT_TRUE(view->findChild<QWidget *>(u"sender-manager-empty"_s)->isVisible());
    EXPECT_EQ(pickerItems(), QStringList{u"Välj konto"_s});
    // The address itself is valid; the add button stays disabled because there is no account to
    // add it to.
    typeAlias(u"Info"_s, u"info@work.example"_s);
    EXPECT_FALSE(view->addButton()->isEnabled());
    EXPECT_EQ(view->doneButton()->text(), u"Klar"_s);
    EXPECT_EQ(view->minimumSize(), QSize(560, 580));
}

TEST_F(SenderAddressManagerTest, AddsATrimmedAliasToTheChosenAccountAndKeepsTheAccount)
{
    offer({work, home});
    open();
    // The first account by name is chosen as the sheet appears.
    EXPECT_EQ(pickerItems(), (QStringList{u"Välj konto"_s, u"\u2068Arbete\u2069"_s, u"\u2068Hem\u2069"_s}));
    // The picker wraps account names in Unicode isolate characters, U+2068 and U+2069, which keep
    // a name's writing direction from affecting the text around it.
    EXPECT_EQ(view->accountPicker()->currentText(), u"\u2068Arbete\u2069"_s);
    // Index 2 is "Hem", after the placeholder and "Arbete". Setting the index in code does not
    // emit `activated`, so the signal that a user's choice would send is emitted by hand.
    view->accountPicker()->setCurrentIndex(2);
    emit view->accountPicker()->activated(2);
    EXPECT_EQ(view->model().selectedAccountKey(), u"KONTO-2"_s);

    typeAlias(u"  Familjen "_s, u"  Familj@Home.example "_s);
    ASSERT_TRUE(view->addButton()->isEnabled());
    QTest::mouseClick(view->addButton(), Qt::LeftButton);

    EXPECT_EQ(mail().customSenderAliases(),
              (QList<MailSenderProfile>{{u"Hem"_s, u"Familjen"_s, u"Familj@Home.example"_s, u"KONTO-2"_s}}));
    EXPECT_TRUE(view->addressField()->text().isEmpty());
    EXPECT_TRUE(view->displayNameField()->text().isEmpty());
    // The fields are emptied but the account is kept, so another alias can be added to it straight
    // away.
    EXPECT_EQ(view->accountPicker()->currentText(), u"\u2068Hem\u2069"_s);
    EXPECT_FALSE(view->errorAlert());
}

// Return in the alias form adds what was typed rather than closing the sheet over it; only an
// empty form lets Return close the sheet.
TEST_F(SenderAddressManagerTest, ReturnAddsWhatTheFormHoldsAndClosesOnlyAnEmptyForm)
{
    struct Case
    {
        const char *name;
        QString displayName;
        QString address;
        bool added;
        bool closes;
    };
    // Any text in the form holds Return back from closing the sheet, even if it cannot be added
    // yet. Just the first case adds an alias, and just the last closes the sheet.
    const Case cases[] = {
        {"a valid address", u"Info"_s, u"info@work.example"_s, true, false},
        {"an address not yet valid", {}, u"info@work"_s, false, false},
        {"only a name", u"Info"_s, {}, false, false},
        {"an empty form", {}, {}, false, true},
    };
    offer({work});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The service is shared by the cases, so the alias added by the first would still be there
        // and make `added` wrong for the later ones.
        for (const MailSenderProfile &alias : mail().customSenderAliases())
            mail().removeSenderAlias(alias.address);
        open();
        typeAlias(c.displayName, c.address);
        view->addressField()->setFocus();
        QTest::keyClick(view->addressField(), Qt::Key_Return);
        EXPECT_EQ(mail().isCustomSenderAlias(u"info@work.example"_s), c.added);
        EXPECT_EQ(view->isVisible(), !c.closes);
        if (!c.closes) {
            // An added address leaves the field empty; a refused one stays as typed, "info@work"
            // in the second case, so that the user can finish it.
            EXPECT_EQ(view->addressField()->text(), c.added ? QString() : c.address);
            // The emptied form gives Return back to the done button.
            EXPECT_EQ(view->doneButton()->isDefault(), c.added);
        }
    }
}

TEST_F(SenderAddressManagerTest, AnAddressAlreadyListedIsRefusedAndTheFieldsKeepTheirText)
{
    offer({work});
    open();
    // Differs from the listed address in a leading space and in letter case, and must still be
    // recognised as the same one.
    typeAlias(u"Anna"_s, u" ANNA@work.example"_s);
    QTest::mouseClick(view->addButton(), Qt::LeftButton);
    QMessageBox *alert = view->errorAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->text(), u"Adressen kunde inte läggas till"_s);
    EXPECT_EQ(alert->informativeText(), u"Adressen finns redan bland avsändarna."_s);
    // The text is kept exactly as typed, with its leading space, so that the user can correct it.
    EXPECT_EQ(view->addressField()->text(), u" ANNA@work.example"_s);
    EXPECT_EQ(view->displayNameField()->text(), u"Anna"_s);
    alert->findChild<QPushButton *>(u"sender-manager-error-ok"_s)->click();
    EXPECT_FALSE(view->errorAlert());
    EXPECT_TRUE(mail().customSenderAliases().isEmpty());
}

TEST_F(SenderAddressManagerTest, AliasRowsCanBeRemovedAtOnceFoundRowsCannot)
{
    offer({work});
    // The alias and its closing are in place before the sheet opens, so the rows are compared as
    // they first appear.
    mail().addSenderAlias(u"info@work.example"_s, u"Info"_s, mail().mailAccounts().first());
    // The closing belongs to one address and one language. The alias row therefore says "Redigera
    // signatur", while the row without one says "Skapa signatur".
    mail().saveClosing(rtfDataFromPlainText(u"Hälsningar"_s, MailTextStyle()), u"info@work.example"_s, u"sv"_s);
    open();
    EXPECT_EQ(
        rowTexts(),
        (QStringList{u"\u2068anna@work.example\u2069 | Arbete · hittat i Apple Mail | envelope | Skapa signatur"_s,
                     u"\u2068Info – info@work.example\u2069 | Arbete · tillagt i Kestrelay | at | Redigera signatur | "
                     u"Ta bort aliaset info@work.example från Kestrelay"_s}));

    // No alert comes in between: the row and the alias are gone as soon as the click returns.
    QTest::mouseClick(row(u"info@work.example"_s)->findChild<QToolButton *>(u"sender-manager-row-remove"_s),
                      Qt::LeftButton);
    EXPECT_EQ(view->rowWidgets().size(), 1);
    EXPECT_TRUE(mail().customSenderAliases().isEmpty());
    // Its closing stays with the mail service.
    EXPECT_TRUE(mail().closingRTF(u"info@work.example"_s, u"sv"_s));
}

TEST_F(SenderAddressManagerTest, TheChosenAccountFollowsTheMailClientsAccounts)
{
    offer({work, home});
    open();
    view->accountPicker()->setCurrentIndex(2);
    emit view->accountPicker()->activated(2);
    // Typed before the accounts change, to show that a refresh does not empty the form: the add
    // button is still enabled afterwards.
    typeAlias(QString(), u"ny@home.example"_s);

    // The chosen account goes: the first one left is chosen.
    offer({work});
    // "KONTO-2" is no longer offered, so the choice moves to "KONTO-1" without the user doing
    // anything.
    EXPECT_EQ(view->model().selectedAccountKey(), u"KONTO-1"_s);
    EXPECT_EQ(view->accountPicker()->currentText(), u"\u2068Arbete\u2069"_s);
    EXPECT_TRUE(view->addButton()->isEnabled());

    // None left: the key stays, nothing is chosen and nothing can be added.
    offer({});
    EXPECT_EQ(view->model().selectedAccountKey(), u"KONTO-1"_s);
    // The key and the account can disagree: the key remembers the choice, while the account is
    // looked up among those offered now and is empty when the key matches none.
    EXPECT_FALSE(view->model().selectedAccount());
    EXPECT_EQ(view->accountPicker()->currentText(), u"Välj konto"_s);
    EXPECT_FALSE(view->addButton()->isEnabled());

    // It comes back: still chosen.
    offer({home, work});
    // The accounts came back in another order, so this shows that the choice is restored by its
    // key and not by its place in the list.
    EXPECT_EQ(view->accountPicker()->currentText(), u"\u2068Arbete\u2069"_s);
}

TEST_F(SenderAddressManagerTest, RefreshIsBusyWhileTheCheckRuns)
{
    offer({work});
    open();
    QTest::mouseClick(view->refreshButton(), Qt::LeftButton);
    // The click starts the check and returns before it has ended, so the busy state can be seen
    // here.
    EXPECT_EQ(mail().connectionState().kind, MailService::ConnectionState::Kind::checking);
    EXPECT_FALSE(view->refreshButton()->isEnabled());
    EXPECT_TRUE(view->findChild<QWidget *>(u"sender-manager-refreshing"_s)->isVisible());
    // Waits for a refresh to end, by which time the check started by the click is over too and the
    // button is enabled again.
    QCoro::waitFor(mail().refreshConnection());
    EXPECT_TRUE(view->refreshButton()->isEnabled());
    EXPECT_EQ(view->refreshButton()->text(), u"Uppdatera från Apple Mail"_s);
    EXPECT_FALSE(view->findChild<QWidget *>(u"sender-manager-refreshing"_s)->isVisible());
}

TEST_F(SenderAddressManagerTest, ASavedOrRemovedClosingChangesTheRowAndTellsThePresenter)
{
    offer({work});
    open();
    QTest::mouseClick(row(u"anna@work.example"_s)->findChild<QPushButton *>(u"sender-manager-row-closing"_s),
                      Qt::LeftButton);
    // The address has no closing yet, so the editor opens with a suggested text that ends with the
    // address.
    SenderClosingEditorView *editor = view->closingEditor();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->editor()->toPlainText(), u"Vänliga hälsningar,\nanna@work.example"_s);
    // New closings start in the default style of the settings.
    EXPECT_EQ(editor->model().request().defaultTextStyle, MailTextStyle::defaultStyle(*settings));
    // The suggestion can be saved as it stands, without the user changing anything.
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);

    EXPECT_TRUE(mail().hasClosing(u"anna@work.example"_s, u"sv"_s));
    EXPECT_EQ(changedClosings, QStringList{u"anna@work.example"_s});
    // The row is looked up again and not kept from before, so the check does not depend on the
    // same widget surviving the change.
    EXPECT_EQ(row(u"anna@work.example"_s)->findChild<QPushButton *>(u"sender-manager-row-closing"_s)->text(),
              u"Redigera signatur"_s);

    QTest::mouseClick(row(u"anna@work.example"_s)->findChild<QPushButton *>(u"sender-manager-row-closing"_s),
                      Qt::LeftButton);
    ASSERT_TRUE(view->closingEditor());
    // Unlike removing an alias, this asks first: the closing is removed when the alert's confirm
    // button is clicked.
    QTest::mouseClick(view->closingEditor()->removeButton(), Qt::LeftButton);
    view->closingEditor()->removalAlert()->findChild<QPushButton *>(u"sender-closing-removal-confirm"_s)->click();
    // The presenter is told once for the save and once for the removal, so the same address stands
    // there twice.
    EXPECT_EQ(changedClosings, (QStringList{u"anna@work.example"_s, u"anna@work.example"_s}));
    EXPECT_EQ(row(u"anna@work.example"_s)->findChild<QPushButton *>(u"sender-manager-row-closing"_s)->text(),
              u"Skapa signatur"_s);
}
