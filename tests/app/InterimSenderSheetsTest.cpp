/*
 * Runs the sheets that edit a sender's closing and list the senders against the application's
 * services with a simulated mail client. The fixture stores a campaign tested with two addresses,
 * so a save and a cancel can be told apart by what is left in the store and in the mail service.
 * Later tests reach the same editor through the compose step's signature button: first in a
 * workspace that is handed the fixture's sheets, then in the main window of a demo world.
 */
#include "app/ClosingEditorDialog.h"
#include "app/InterimSenderSheets.h"
#include "app/MainWindow.h"
#include "app/SenderListDialog.h"
#include "AppTestSupport.h"
#include "DemoWorld.h"
#include "editor/EditorBus.h"
#include "editor/RichTextEditor.h"
#include "foundation/Localization.h"
#include "mail/MailService.h"
#include "platform/SimulatedMailClient.h"
#include "richtext/RichTextConversion.h"
#include "store/CampaignDocuments.h"
#include "store/CampaignStore.h"
#include "store/CampaignStoredState.h"
#include "views/compose/SenderCard.h"
#include "views/compose/SenderSection.h"
#include "views/workspace/CampaignWorkflow.h"
#include "views/workspace/CampaignWorkflowController.h"
#include "views/workspace/CampaignWorkspace.h"

#include <QApplication>
#include <QCoroTask>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

const QString anna = u"anna@work.example"_s;
const QString bo = u"bo@work.example"_s;

// The application's services with the mail client offering Anna's and Bo's addresses, a
// campaign in which both were tested, and a window the sheets open over.
class InterimSenderSheetsTest : public AppServicesFixture
{
protected:
    // The members are ready before this body runs, so the services can be filled here. The
    // accounts must be set before the refresh, since the refresh reads the addresses that
    // profile() later looks up.
    InterimSenderSheetsTest()
    {
        SimulatedAccount account;
        account.identifier = u"KONTO-1"_s;
        account.name = u"Arbete"_s;
        account.fullName = u"Anna Berg"_s;
        account.emailAddresses = QStringList{anna, bo};
        account.enabled = true;
        services->mailClient().setAccounts({account});
        // Blocks until the check has ended; without the wait a test could ask for a sender profile
        // that is not there yet.
        QCoro::waitFor(services->mailService().refreshConnection());

        // Made in Swedish, the language under which the tests save closings and look them up.
        Campaign campaign =
            Campaign::makeNew(1, u"sv"_s, MailTextStyle(), Timestamp(787000000.0), LocalizationBundle::main());
        campaign.senderPlan = QList<CampaignSender>{{anna}, {bo}};
        campaign.senderAddress = anna;
        campaign.senderTestDates = QMap<QString, Timestamp>{{anna, Timestamp(5)}, {bo, Timestamp(6)}};
        // Takes the store's present state and swaps the campaign list alone, so the rest goes back
        // as it was.
        CampaignStoredState state = services->store().makeStoredState();
        state.campaigns = {campaign};
        services->store().replaceState(state);
        m_id = campaign.id;

        window.resize(600, 400);
        window.show();
    }

    // Dereferences the lookup's result unchecked, so the address must be one that the refreshed
    // configuration offers.
    MailSenderProfile profile(const QString &address) const
    {
        return *services->mailService().configuration().senderProfile(address);
    }
    // Opens the editor for Anna in Swedish the way the screens do, with the save clearing her
    // test dates.
    ClosingEditorDialog *openEditor()
    {
        // The save callback runs after this function has returned, so it captures this pointer by
        // value and no local by reference.
        CampaignStore *store = &services->store();
        sheets.showClosingEditor(&window, makeClosingEditorRequest(services->mailService(), profile(anna), u"sv"_s,
                                                                   std::nullopt,
                                                                   [store] { store->clearSenderTestDates(anna); }));
        // The dialog is looked up below the window it was opened over. A null result is reported
        // with EXPECT, because ASSERT cannot be used in a function that returns a value; callers
        // assert on the pointer themselves.
        auto *dialog = window.findChild<ClosingEditorDialog *>();
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }
    // The keys of the map come out sorted, so Anna stands before Bo and the tests can compare
    // whole lists.
    QStringList testedSenders() const { return services->store().boundCampaign(m_id).senderTestDates->keys(); }
    static QString text(const RichTextEditor *editor) { return editor->toPlainText(); }

    // The order of these members matters: the sheets are built from the services, and destruction
    // runs backwards, so the window and the dialogs it owns go first, then the sheets, then the
    // services.
    std::unique_ptr<AppServices> services = makeServices();
    InterimSenderSheets sheets{services->mailService(), services->clock(), services->editorBus(),
                               &services->editorCommandContext()};
    QWidget window;
    QUuid m_id;
};

} // namespace

TEST_F(InterimSenderSheetsTest, SavingTheClosingStoresItAndClearsTheSendersTestDate)
{
    ClosingEditorDialog *dialog = openEditor();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    EXPECT_EQ(dialog->editor()->accessibleName(), u"Signatur"_s);
    // No closing yet: the editor starts from the greeting with the sender's name.
    const QString greeting = text(dialog->editor());
    EXPECT_TRUE(greeting.startsWith(u"Vänliga hälsningar,\n"_s)) << greeting.toStdString();

    // Typing goes to the end of the proposed greeting, and Return starts a new line, so the stored
    // text must be the greeting followed by "\nNordljus".
    dialog->editor()->setFocus();
    dialog->editor()->moveCursor(QTextCursor::End);
    QTest::keyClick(dialog->editor(), Qt::Key_Return);
    QTest::keyClicks(dialog->editor(), u"Nordljus"_s);
    // Saved before the editor's pause has passed: what the user sees is what is stored.
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);

    const std::optional<QByteArray> stored = services->mailService().closingRTF(anna, u"sv"_s);
    ASSERT_TRUE(stored);
    // Compared as plain text, so the formatting codes in the stored RTF do not matter.
    EXPECT_EQ(plainTextFromRTF(*stored), greeting + u"\nNordljus"_s);
    // The callback clears Anna's date alone: the tested senders go from Anna and Bo to Bo.
    EXPECT_EQ(testedSenders(), QStringList{bo});
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(InterimSenderSheetsTest, CancellingKeepsTheClosingAndTheTests)
{
    ClosingEditorDialog *dialog = openEditor();
    ASSERT_TRUE(dialog);
    // Gives the dialog an edit to throw away; without it, nothing stored would prove little.
    QTest::keyClicks(dialog->editor(), u"x"_s);
    dialog->reject();
    EXPECT_FALSE(services->mailService().closingRTF(anna, u"sv"_s));
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(testedSenders(), (QStringList{anna, bo}));
}

TEST_F(InterimSenderSheetsTest, BoldButtonActsOnTheDialogsOwnEditor)
{
    ClosingEditorDialog *dialog = openEditor();
    ASSERT_TRUE(dialog);
    // With the whole text selected, the cursor's format afterwards tells whether the button
    // reached this editor, although the sheets were given the services' shared editor bus.
    dialog->editor()->selectAll();
    QTest::mouseClick(dialog->findChild<QWidget *>(u"closing-editor-bold"_s), Qt::LeftButton);
    EXPECT_TRUE(dialog->editor()->textCursor().charFormat().fontWeight() >= QFont::Bold);
}

TEST_F(InterimSenderSheetsTest, ManagerListsTheOfferedAddresses)
{
    // Opening the list must not report a change, so the callback fails the test if it is called.
    sheets.showSenderManager(&window, {u"sv"_s, [](const QString &) { ADD_FAILURE() << "the list changes nothing"; }});
    auto *dialog = window.findChild<SenderListDialog *>();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    ASSERT_EQ(dialog->list()->count(), 2);
    EXPECT_EQ(dialog->list()->item(0)->text(),
              services->mailService().configuration().senderProfiles.first().displayLabel() + u"\nArbete"_s);
}

TEST_F(InterimSenderSheetsTest, ASignatureSavedFromTheComposeStepClearsTheSignatureCheck)
{
    // Leaves Anna as the one planned sender, so a single saved closing can settle the signature
    // check.
    services->store().updateCampaign(m_id, [](Campaign &campaign) {
        campaign.step = CampaignStep::compose;
        campaign.subjectTemplate = u"Hej"_s;
        campaign.senderPlan = QList<CampaignSender>{{anna}};
        campaign.senderAddress = anna;
        Recipient r;
        r.email = u"kund@kund.se"_s;
        campaign.recipients = {r};
    });
    // A child of the fixture's window, so a dialog opened over either is found from the window. As
    // a local it is destroyed first and leaves its parent's list of children, so it is not deleted
    // twice.
    CampaignWorkspace workspace({services->documents().open(m_id), services->mailService(), services->sending(),
                                 services->editorBus(), services->clock(),
                                 services->announcer(), [](const std::optional<QUuid> &) {},
                                 &services->accessibilityPreferences(), services->settings(), &sheets},
                                &window);
    workspace.resize(1200, 800);
    workspace.show();
    // Asks the workflow anew at each call, so the same check serves before and after the save.
    // Other issues in the list are ignored.
    const auto missingSignatures = [&] {
        const QList<CampaignSendIssue> issues = workspace.controller().workflow().sendIssues().issues;
        return std::any_of(issues.cbegin(), issues.cend(), [](const CampaignSendIssue &issue) {
            return issue.kind() == CampaignSendIssue::Kind::missingSignatures;
        });
    };
    // The issue has to be there at the start, or its absence at the end would show nothing.
    ASSERT_TRUE(missingSignatures());

    auto *section = workspace.findChild<SenderSection *>(u"sender-section"_s);
    ASSERT_TRUE(section);
    // An empty list gives a null pointer here, which the assertion below catches.
    SenderCard *card = section->cards().value(0);
    ASSERT_TRUE(card && card->signatureButton());
    EXPECT_EQ(card->signatureButton()->text(), u"Skapa signatur"_s);
    QTest::mouseClick(card->signatureButton(), Qt::LeftButton);
    auto *dialog = window.findChild<ClosingEditorDialog *>();
    ASSERT_TRUE(dialog);
    // Saved without typing: the proposed greeting is enough to count as a closing.
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);

    EXPECT_TRUE(services->mailService().hasClosing(anna, u"sv"_s));
    // The card is fetched again, as the earlier pointer need not hold if the section has rebuilt
    // its cards.
    EXPECT_EQ(section->cards().value(0)->signatureButton()->text(), u"Redigera signatur"_s);
    EXPECT_FALSE(missingSignatures());
}

TEST(InterimSenderSheetsWiringTest, TheMainWindowsComposeStepOpensTheClosingEditorOverTheWindow)
{
    shots::DemoWorld demo;
    // The draft is selected before the window is made, and settle() runs before the compose step's
    // widgets are looked up.
    demo.services().store().setSelectedCampaignID(demo.campaigns().draft);
    MainWindow window(demo.services(), [] {});
    window.show();
    demo.settle();
    auto *section = window.findChild<SenderSection *>(u"sender-section"_s);
    ASSERT_TRUE(section);
    SenderCard *card = section->cards().value(0);
    ASSERT_TRUE(card && card->signatureButton());
    card->signatureButton()->click();
    auto *dialog = window.findChild<ClosingEditorDialog *>();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    // Compared with the card's own address, so the test does not depend on which sender the demo
    // data puts first.
    EXPECT_EQ(dialog->request().profile.address, card->state().profile.address);
    // Closes the sheet while the window and the demo's services still exist.
    dialog->reject();
}
