/*
 * Drives the signature editor and the address manager from the compose step, with clicks on real
 * widgets, and checks the results in the mail service, the store and the sent mail. The fixture
 * tests share one setup: a mail account, one campaign placed in the store, and a workspace that
 * opens that campaign by its id and is handed the sheets. The signature tests start from a
 * campaign that counts as tested but lacks a signature, save a closing, then expect the signature
 * issue and the test date to be gone. The last test builds the main window on demo data instead,
 * to check that its own wiring opens the editor.
 */
#include "views/settings/SenderSheets.h"
#include "AppTestSupport.h"
#include "DemoWorld.h"
#include "app/MainWindow.h"
#include "editor/RichTextEditor.h"
#include "foundation/Localization.h"
#include "mail/MailService.h"
#include "platform/LocalMailClient.h"
#include "richtext/RichTextConversion.h"
#include "sending/SendingService.h"
#include "store/CampaignDocuments.h"
#include "store/CampaignStore.h"
#include "store/CampaignStoredState.h"
#include "views/compose/SenderCard.h"
#include "views/compose/SenderSection.h"
#include "views/settings/SenderAddressManagerView.h"
#include "views/settings/SenderClosingEditorView.h"
#include "views/workspace/CampaignWorkflow.h"
#include "views/workspace/CampaignWorkflowController.h"
#include "views/workspace/CampaignWorkspace.h"

#include <QCoroTask>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

const QString anna = u"anna@work.example"_s;
const QString bo = u"bo@work.example"_s;
// Left out of the account's address list in the fixture, so it can only become a sender by being
// added as an alias.
const QString info = u"info@work.example"_s;

// The application's services with the mail client offering Anna's and Bo's addresses, a Swedish
// campaign in the compose step sending from Anna, tested, and its workspace in a window the
// sheets open over.
class SenderSheetsTest : public AppServicesFixture
{
protected:
    // The order matters: the account is set before the connection refresh is awaited, and the
    // campaign is in the store before the workspace opens its document by id.
    SenderSheetsTest()
    {
        LocalMailAccount account;
        account.identifier = u"KONTO-1"_s;
        account.name = u"Arbete"_s;
        account.fullName = u"Anna Berg"_s;
        account.emailAddresses = QStringList{anna, bo};
        account.enabled = true;
        services->mailClient().setAccounts({account});
        QCoro::waitFor(services->mailService().refreshConnection());

        Campaign campaign =
            Campaign::makeNew(1, u"sv"_s, MailTextStyle(), Timestamp(787000000.0), LocalizationBundle::main());
        campaign.step = CampaignStep::compose;
        campaign.subjectTemplate = u"Hej"_s;
        campaign.senderPlan = QList<CampaignSender>{{anna}};
        campaign.senderAddress = anna;
        // With a date already present for Anna, a later false from tested(anna) shows that the
        // date was dropped, not that it was never set.
        campaign.senderTestDates = QMap<QString, Timestamp>{{anna, Timestamp(5)}};
        Recipient r;
        r.email = u"kund@kund.se"_s;
        campaign.recipients = {r};
        // Starts from the store's current state so that only the campaign list is replaced.
        CampaignStoredState state = services->store().makeStoredState();
        state.campaigns = {campaign};
        services->store().replaceState(state);
        m_id = campaign.id;

        window.resize(1200, 800);
        workspace = new CampaignWorkspace({services->documents().open(m_id), services->mailService(),
                                           services->sending(), services->editorBus(), services->clock(),
                                           services->announcer(), [](const std::optional<QUuid> &) {},
                                           &services->accessibilityPreferences(), services->settings(), &sheets},
                                          &window);
        workspace->resize(1200, 800);
        window.show();
    }

    // Asks the workspace's workflow rather than the mail service, so a change here shows that a
    // saved closing has reached the compose step.
    bool missingSignatures() const
    {
        const QList<CampaignSendIssue> issues = workspace->controller().workflow().sendIssues().issues;
        return std::any_of(issues.cbegin(), issues.cend(), [](const CampaignSendIssue &issue) {
            return issue.kind() == CampaignSendIssue::Kind::missingSignatures;
        });
    }
    SenderSection *section() const { return workspace->findChild<SenderSection *>(u"sender-section"_s); }
    // Reads the campaign from the store. The result is false both when the campaign has no date
    // map and when the map lacks this address.
    bool tested(const QString &address) const
    {
        const Campaign campaign = services->store().boundCampaign(m_id);
        return campaign.senderTestDates && campaign.senderTestDates->contains(address);
    }

    // Declaration order counts: the sheets are built from the services, and members are destroyed
    // in reverse. The window therefore goes first and deletes its child workspace while the sheets
    // and services still exist.
    std::unique_ptr<AppServices> services = makeServices();
    SenderSheets sheets{
        {services->mailService(), services->clock(), services->editorBus(), &services->editorCommandContext()}};
    QWidget window;
    CampaignWorkspace *workspace = nullptr;
    QUuid m_id;
};

} // namespace

TEST_F(SenderSheetsTest, ASignatureSavedFromTheComposeStepClearsTheSignatureCheck)
{
    ASSERT_TRUE(missingSignatures());
    ASSERT_TRUE(section());
    // value(0) gives a null pointer for an empty list, so a missing card fails the assertion below
    // instead of crashing.
    SenderCard *card = section()->cards().value(0);
    ASSERT_TRUE(card && card->signatureButton());
    EXPECT_EQ(card->signatureButton()->text(), u"Skapa signatur"_s);
    QTest::mouseClick(card->signatureButton(), Qt::LeftButton);
    auto *editor = window.findChild<SenderClosingEditorView *>();
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->windowModality(), Qt::WindowModal);
    // Nothing is typed first, so the content the editor opened with is enough to count as a
    // signature.
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);

    EXPECT_TRUE(services->mailService().hasClosing(anna, u"sv"_s));
    // The card is fetched again, so the check doesn't rely on the earlier pointer outliving the
    // save.
    EXPECT_EQ(section()->cards().value(0)->signatureButton()->text(), u"Redigera signatur"_s);
    EXPECT_FALSE(missingSignatures());
    // The saved closing makes a new test mail due for the sender.
    EXPECT_FALSE(tested(anna));
}

// "Hantera adresser": an alias is added, becomes the campaign's sender, its signature is saved in
// the manager, and the campaign's signature check clears.
TEST_F(SenderSheetsTest, AnAliasAddedInTheManagerGetsItsSignatureThere)
{
    auto *manage = section()->findChild<QPushButton *>(u"sender-manage"_s);
    ASSERT_TRUE(manage);
    QTest::mouseClick(manage, Qt::LeftButton);
    auto *manager = window.findChild<SenderAddressManagerView *>();
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->windowModality(), Qt::WindowModal);
    manager->addressField()->setText(info);
    QTest::mouseClick(manager->addButton(), Qt::LeftButton);
    ASSERT_TRUE(services->mailService().isCustomSenderAlias(info));

    // Switches the sender while the manager stays open. The fixture's test date covers only Anna,
    // so the alias gets its own here; otherwise the final tested(info) check would pass without
    // the save doing anything.
    services->store().updateCampaign(m_id, [](Campaign &campaign) {
        campaign.senderPlan = QList<CampaignSender>{{info}};
        campaign.senderAddress = info;
        campaign.senderTestDates = QMap<QString, Timestamp>{{info, Timestamp(5)}};
    });
    ASSERT_TRUE(missingSignatures());

    // The profile lookup is dereferenced directly, so this step depends on the alias having been
    // added above.
    manager->editClosing(*services->mailService().configuration().senderProfile(info));
    ASSERT_TRUE(manager->closingEditor());
    QTest::mouseClick(manager->closingEditor()->saveButton(), Qt::LeftButton);
    EXPECT_TRUE(services->mailService().hasClosing(info, u"sv"_s));
    EXPECT_FALSE(missingSignatures());
    EXPECT_FALSE(tested(info));
    QTest::mouseClick(manager->doneButton(), Qt::LeftButton);
    EXPECT_FALSE(manager->isVisible());
}

// The mail client here is the program's own: an alias added in the manager is one it sends from,
// with the alias's name.
TEST_F(SenderSheetsTest, ATestMailFromAnAliasAddedInTheManagerLandsInSentFromIt)
{
    QTest::mouseClick(section()->findChild<QPushButton *>(u"sender-manage"_s), Qt::LeftButton);
    auto *manager = window.findChild<SenderAddressManagerView *>();
    ASSERT_TRUE(manager);
    manager->displayNameField()->setText(u"Info"_s);
    manager->addressField()->setText(info);
    QTest::mouseClick(manager->addButton(), Qt::LeftButton);
    ASSERT_TRUE(services->mailService().isCustomSenderAlias(info));

    // The campaign's plan still names Anna; only this mail names the alias. The test date must
    // therefore be recorded under the mail's sender address for tested(info) to turn true.
    OutgoingMail mail;
    mail.recipientEmail = u"test@kund.se"_s;
    mail.senderAddress = info;
    mail.subject = u"Hej"_s;
    mail.body = AttributedText(u"Hej!"_s);
    const TestMailOutcome outcome = QCoro::waitFor(services->sending().sendTestMail(m_id, mail, u"Huvudtext"_s));
    ASSERT_FALSE(outcome.failure);

    const QList<LocalMailMessage> sent = services->mailClient().sentMessages();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().senderText(), u"Info <"_s + info + u">"_s);
    // Opened without text mode, which would turn the \r\n that the check below expects into \n.
    // The name is quoted in the file's header but not in senderText().
    QFile eml(sent.first().emlPath);
    ASSERT_TRUE(eml.open(QIODevice::ReadOnly));
    EXPECT_TRUE(eml.readAll().startsWith("From: \"Info\" <info@work.example>\r\n"));
    EXPECT_TRUE(tested(info));

    // Removed again, the alias is no sender the client takes.
    services->mailService().removeSenderAlias(info);
    // Same mail and same campaign as the successful send, so the removed alias is what makes this
    // one fail.
    EXPECT_TRUE(QCoro::waitFor(services->sending().sendTestMail(m_id, mail, u"Huvudtext"_s)).failure);
}

// Uses no fixture, because the point is the sheets the main window supplies itself. The draft is
// selected before the window is built, and the demo is left to settle before the section is looked
// up.
TEST(SenderSheetsWiringTest, TheMainWindowsComposeStepOpensTheClosingEditorOverTheWindow)
{
    shots::DemoWorld demo;
    demo.services().store().setSelectedCampaignID(demo.campaigns().draft);
    MainWindow window(demo.services(), [] {});
    window.show();
    demo.settle();
    auto *section = window.findChild<SenderSection *>(u"sender-section"_s);
    ASSERT_TRUE(section);
    SenderCard *card = section->cards().value(0);
    ASSERT_TRUE(card && card->signatureButton());
    card->signatureButton()->click();
    auto *dialog = window.findChild<SenderClosingEditorView *>();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    // Compared with the card's own address, so the test doesn't depend on which sender the demo
    // draft uses.
    EXPECT_EQ(dialog->model().address(), card->state().profile.address);
    dialog->reject();
}
