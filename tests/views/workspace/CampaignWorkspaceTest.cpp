/*
 * Drives the real workspace widget over real services in a temporary folder. A test builds a
 * campaign, open() puts it in the store and shows a workspace bound to its document, and the test
 * then clicks, types or changes the store and reads back both the stored campaign and the widgets.
 * Time is held by a virtual clock, so delayed writes and timed highlights happen when a test
 * advances it. Work on other threads, such as attachment copies and the send figures, is waited
 * for in real time instead.
 */
#include "views/workspace/CampaignWorkspace.h"
#include "WorkflowTestSupport.h"
#include "app/AppServices.h"
#include "app/QuitCoordinator.h"
#include "editor/RichTextEditor.h"
#include "editor/RichTextPreview.h"
#include "editor/SubjectTextField.h"
#include "foundation/SettingsStore.h"
#include "foundation/UuidText.h"
#include "mail/MailService.h"
#include "platform/Announcer.h"
#include "platform/LocalMailClient.h"
#include "store/CampaignDocument.h"
#include "store/CampaignDocuments.h"
#include "store/CampaignStore.h"
#include "store/CampaignStoredState.h"
#include "views/components/AccessibilityPreferences.h"
#include "views/components/StepBar.h"
#include "views/compose/ComposeModel.h"
#include "views/compose/ComposeStepView.h"
#include "views/compose/MessageCard.h"
#include "views/compose/SenderSignatureStrip.h"
#include "views/send/SendStepView.h"
#include "views/workspace/CampaignTitleDraft.h"
#include "views/workspace/CampaignWorkflowController.h"
#include "views/workspace/CampaignWorkspaceFooterBar.h"
#include "views/workspace/CampaignWorkspaceHeader.h"
#include "views/workspace/WorkflowRequirementsPopover.h"

#include <QApplication>
#include <QComboBox>
#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVariantAnimation>

#include <gtest/gtest.h>

#include <functional>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

// The application's services over a temporary folder and a virtual clock, with the mail client
// offering Anna's address with a Swedish signature.
class CampaignWorkspaceTest : public ::testing::Test
{
protected:
    // Anna's signature and address are both in place before a test adds its campaign, so
    // sendableCampaign() meets a mail client that is ready for it.
    CampaignWorkspaceTest()
    {
        services = std::make_unique<AppServices>(QDir(m_dir.path()).filePath(u"Kestrelay"_s), m_settings, m_clock);
        services->mailService().saveClosing(rtf(u"Vänliga hälsningar"_s), annaSender, u"sv"_s);
        offerSenders({annaSender});
        // From here on time stands still unless a test calls advance(), which lets a test look at
        // the state before a pause has ended.
        m_clock.setAutoAdvance(false);
    }

    // The mail client offers these addresses, from one account.
    void offerSenders(const QStringList &addresses)
    {
        // A single account holds all the addresses. A later call with other addresses hands over a
        // new list of accounts, as the signature strip's test does to get two senders.
        LocalMailAccount account;
        account.identifier = u"KONTO-1"_s;
        account.name = u"Konto"_s;
        account.fullName = u"Anna"_s;
        account.emailAddresses = addresses;
        account.enabled = true;
        services->mailClient().setAccounts({account});
        // The refresh is a coroutine. Waiting for it here means that the service has taken in the
        // accounts before the caller goes on.
        QCoro::waitFor(services->mailService().refreshConnection());
    }

    // Adds the campaign by replacing the whole stored state with a copy that has it first and
    // selected. Campaigns added earlier stay in the list, so a test can have several.
    QUuid add(const Campaign &campaign)
    {
        CampaignStoredState state = store().makeStoredState();
        state.campaigns.prepend(campaign);
        state.selectedCampaignID = campaign.id;
        store().replaceState(state);
        return campaign.id;
    }

    // Most of these are references into services, so the workspace must be gone before services
    // is. The callback that takes an optional id does nothing here.
    CampaignWorkspace::Inputs inputs(const QUuid &id) const
    {
        return {document(id),
                services->mailService(),
                services->sending(),
                services->editorBus(),
                services->clock(),
                services->announcer(),
                [](const std::optional<QUuid> &) {},
                &services->accessibilityPreferences(),
                services->settings()};
    }

    // Within the offscreen screen (800 × 600), so that a popup never has to be moved onto it.
    void open(const Campaign &campaign, QSize size = {760, 560})
    {
        // The id is kept before the workspace is built, because stored() and the tests look the
        // campaign up by it.
        m_id = add(campaign);
        workspace = std::make_unique<CampaignWorkspace>(inputs(m_id));
        workspace->resize(size);
        workspace->show();
        // A failed ASSERT returns from open() only, not from the test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(workspace.get()));
    }

    CampaignStore &store() const { return services->store(); }
    CampaignDocument &document(const QUuid &id) const { return services->documents().open(id); }
    // Reads from the store and not from the workspace, so a check on it proves that an edit was
    // written.
    Campaign stored() const { return store().boundCampaign(m_id); }
    // A missing widget is recorded as a failure with its name, and null is returned. ASSERT can't
    // be used here, as it needs a function that returns nothing.
    template<typename Widget>
    Widget *find(const QString &name) const
    {
        auto *widget = workspace->findChild<Widget *>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    QPushButton *primary() const { return find<QPushButton>(u"workspace-primary"_s); }

    // Members are destroyed in reverse order: the workspace goes before the services it refers to,
    // and those before the settings, the clock and the folder. The folder also has to come first
    // because the settings path is built from it.
    QTemporaryDir m_dir;
    VirtualClock m_clock;
    std::shared_ptr<SettingsStore> m_settings = SettingsStore::atPath(QDir(m_dir.path()).filePath(u"settings.ini"_s));
    std::unique_ptr<AppServices> services;
    std::unique_ptr<CampaignWorkspace> workspace;
    QUuid m_id;
};

// The button stays enabled although the subject is missing, since pressing it is how the user
// learns what to fill in. The press must leave the stored step alone.
TEST_F(CampaignWorkspaceTest, GranskaWithAnEmptySubjectOpensTheListAtTheButtonAndStaysOnCompose)
{
    Campaign campaign = sendableCampaign();
    campaign.subjectTemplate.clear();
    open(campaign);
    QPushButton *button = primary();
    ASSERT_EQ(button->text(), u"Granska"_s);
    ASSERT_TRUE(button->isEnabled());

    QTest::mouseClick(button, Qt::LeftButton);

    EXPECT_EQ(stored().step, CampaignStep::compose);
    EXPECT_EQ(workspace->stepScreen(), CampaignWorkspace::StepScreen::compose);
    WorkflowRequirementsPopover *popover = workspace->requirementsPopover();
    ASSERT_NE(popover, nullptr);
    EXPECT_EQ(popover->objectName(), u"review-requirements-popover"_s);
    EXPECT_TRUE(popover->isVisible());
    // Only the subject was cleared, so the list has exactly one row.
    ASSERT_EQ(popover->rowButtons().size(), 1);
    EXPECT_EQ(popover->rowButtons()[0]->accessibleName(), u"Lägg till en ämnesrad"_s);
    // At the button: over its middle (centred unless the window's edge is near), just below or
    // above it, inside the window. The offscreen platform may shift a popup by its 2-pixel frame.
    const QRect anchor(button->mapToGlobal(QPoint(0, 0)), button->size());
    EXPECT_LE(popover->geometry().left(), anchor.center().x());
    EXPECT_GE(popover->geometry().right(), anchor.center().x());
    EXPECT_TRUE(popover->geometry().top() >= anchor.bottom() - 2 || popover->geometry().bottom() <= anchor.top() + 2);
    EXPECT_TRUE(QRect(workspace->mapToGlobal(QPoint(0, 0)), workspace->size())
                    .adjusted(-2, -2, 2, 2)
                    .contains(popover->geometry()));

    // Closing it by hand tells the workflow, and a second press opens it again.
    popover->close();
    // Closing must clear both the workspace's popover and the controller's destination. If the
    // destination stayed set, the workflow would still count the list as open.
    EXPECT_EQ(workspace->requirementsPopover(), nullptr);
    EXPECT_EQ(workspace->controller().viewState().buttonRequirementsDestination, std::nullopt);
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_NE(workspace->requirementsPopover(), nullptr);
    EXPECT_TRUE(workspace->requirementsPopover()->isVisible());
}

// The same guard one step later: the move to send is refused, and the list carries the name for
// send instead of the one for review.
TEST_F(CampaignWorkspaceTest, ContinueToSendWithASenderUntestedListsTheTestAtTheButton)
{
    Campaign campaign = sendableCampaign();
    campaign.step = CampaignStep::review;
    campaign.senderTestDates.reset();
    open(campaign);
    QPushButton *button = primary();
    EXPECT_EQ(button->text(), u"Fortsätt till Skicka"_s);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(find<QLabel>(u"workspace-status-text"_s)->text(), u"Skicka ett test från varje vald avsändare"_s);
    EXPECT_EQ(workspace->findChild<CampaignWorkspaceFooterBar *>()->statusSymbol(), u"info.circle"_s);

    QTest::mouseClick(button, Qt::LeftButton);

    EXPECT_EQ(stored().step, CampaignStep::review);
    WorkflowRequirementsPopover *popover = workspace->requirementsPopover();
    ASSERT_NE(popover, nullptr);
    EXPECT_EQ(popover->objectName(), u"send-requirements-popover"_s);
    ASSERT_EQ(popover->rowButtons().size(), 1);
    EXPECT_EQ(popover->rowButtons()[0]->accessibleName(), u"Testa varje avsändare"_s);
    // Opening the list is also announced, with the row's title in the text, so it is not only
    // noticed by sight.
    EXPECT_EQ(services->announcer().history().value(0).text, u"Kvar att göra, Testa varje avsändare"_s);
}

// Walks the whole path forwards and back with the mouse. The campaign has nothing missing, so no
// list may open on the way.
TEST_F(CampaignWorkspaceTest, TheStepsMoveByTheRules)
{
    Campaign campaign = sendableCampaign();
    campaign.step = CampaignStep::recipients;
    open(campaign);
    // Opening alone has already rewritten the stored step; nothing has been clicked yet.
    EXPECT_EQ(stored().step, CampaignStep::compose) << "recipients opens on compose";

    QTest::mouseClick(primary(), Qt::LeftButton);
    EXPECT_EQ(stored().step, CampaignStep::review);
    EXPECT_EQ(workspace->stepScreen(), CampaignWorkspace::StepScreen::review);
    EXPECT_EQ(workspace->requirementsPopover(), nullptr);

    QTest::mouseClick(primary(), Qt::LeftButton);
    EXPECT_EQ(stored().step, CampaignStep::send);
    // isVisibleTo asks about the button's own state within the workspace and doesn't depend on the
    // window being on screen.
    EXPECT_FALSE(primary()->isVisibleTo(workspace.get())) << "no primary button on send";
    EXPECT_EQ(workspace->findChild<CampaignWorkspaceFooterBar *>()->statusSymbol(), u"checkmark.circle"_s);

    QTest::mouseClick(find<QPushButton>(u"workspace-back"_s), Qt::LeftButton);
    EXPECT_EQ(stored().step, CampaignStep::review);
    QTest::mouseClick(find<QPushButton>(u"workspace-back"_s), Qt::LeftButton);
    EXPECT_EQ(stored().step, CampaignStep::compose);
    EXPECT_FALSE(find<QPushButton>(u"workspace-back"_s)->isVisibleTo(workspace.get()));

    // Selecting recipients from elsewhere lands on compose again.
    store().updateCampaign(m_id, [](Campaign &c) { c.step = CampaignStep::recipients; });
    // No events are processed between the update and this line, so the workspace has to correct
    // the step while the update is being announced.
    EXPECT_EQ(stored().step, CampaignStep::compose);
}

// Follows a request that crosses two steps: the link on review stores a flag in the view state,
// and the send step uses it up when it is able to show the limits.
TEST_F(CampaignWorkspaceTest, TheReviewStepsRunLimitLinkOpensSendAtItsLimit)
{
    Campaign campaign = sendableCampaign();
    Recipient david;
    david.name = u"David"_s;
    david.email = u"david@example.org"_s;
    campaign.recipients.append(david);
    // With two recipients and a limit of 1, a run can't take them all, so review has a limit to
    // offer a change of.
    campaign.settings.maximumPerRun = 1;
    campaign.step = CampaignStep::review;
    open(campaign);
    ASSERT_EQ(workspace->stepScreen(), CampaignWorkspace::StepScreen::review);
    auto *change = workspace->stepScreenWidget()->findChild<QPushButton *>(u"review-change-run-limit"_s);
    ASSERT_NE(change, nullptr);
    ASSERT_TRUE(change->isVisibleTo(workspace.get()));

    change->click();

    EXPECT_EQ(stored().step, CampaignStep::send);
    // The flag is still set right after the click, because no events have run since and the send
    // step has no figures yet.
    EXPECT_TRUE(workspace->controller().viewState().revealSendRunLimit);
    // Once its figures are in, the send step opens its limits and the request is spent.
    SendStepView *send = workspace->sendStep();
    ASSERT_NE(send, nullptr);
    // The figures are worked out on the thread pool; the limit only ends a test that already failed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !workspace->controller().viewState().revealSendRunLimit; }, 30'000));
    EXPECT_TRUE(send->model().showsAdvancedSettings());
}

// A locked campaign can't be renamed or moved back, so the title is disabled and the back button
// hidden, while the send step shows the card for the schedule.
TEST_F(CampaignWorkspaceTest, ALockedCampaignShowsItsSendStepWithTheTitleDisabled)
{
    Campaign campaign = sendableCampaign();
    campaign.step = CampaignStep::send;
    CampaignSchedule schedule;
    schedule.scheduledAt = Timestamp(790000000.0);
    schedule.timeZoneIdentifier = u"Europe/Stockholm"_s;
    campaign.schedule = schedule;
    open(campaign);

    EXPECT_FALSE(find<QLineEdit>(u"campaign-workspace-title"_s)->isEnabled());
    EXPECT_FALSE(find<QPushButton>(u"workspace-back"_s)->isVisibleTo(workspace.get()));
    EXPECT_EQ(find<QLabel>(u"workspace-status-text"_s)->text(), u"Avboka schemaläggningen för att ändra utskicket"_s);
    SendStepView *send = workspace->sendStep();
    ASSERT_NE(send, nullptr) << "the send step is shown";
    // The send step must be bound to the campaign that was opened.
    EXPECT_EQ(send->model().campaign().id, m_id);
    EXPECT_EQ(send->model().leftCard(), SendLeftCard::scheduled);
}

TEST_F(CampaignWorkspaceTest, TheResendBannersGranskaOpensReviewWithoutCommittingEditors)
{
    Campaign campaign = sendableCampaign();
    // The id is freshly made and names no campaign in the store; having a source at all is enough
    // for the banner.
    campaign.resendSourceCampaignID = QUuid::createUuid();
    open(campaign);
    ASSERT_EQ(workspace->stepScreen(), CampaignWorkspace::StepScreen::resendBanner);
    int commits = 0;
    QObject holder;
    // Counts how often the document asks for pending edits. It is registered after opening, so
    // that only the click can raise the count.
    document(m_id).addPendingEdits(&holder, [&commits] { ++commits; });

    QTest::mouseClick(find<QPushButton>(u"resend-banner-review"_s), Qt::LeftButton);

    EXPECT_EQ(stored().step, CampaignStep::review);
    EXPECT_EQ(commits, 0);
}

// The clock is never advanced here, so the pause can't be what writes the title.
TEST_F(CampaignWorkspaceTest, ATitleTypedAndLeftBeforeThePauseIsStillWritten)
{
    open(sendableCampaign());
    QLineEdit *title = find<QLineEdit>(u"campaign-workspace-title"_s);
    EXPECT_EQ(title->text(), u"Vårbrev"_s);
    EXPECT_EQ(title->placeholderText(), u"Namn på utskicket"_s);
    title->setFocus();
    QTest::keyClicks(title, u" i maj"_s);
    // The typed text is still only in the field. This makes the last check mean something: the
    // write has to come from the workspace being destroyed.
    EXPECT_EQ(stored().title, u"Vårbrev"_s);

    workspace.reset();
    EXPECT_EQ(stored().title, u"Vårbrev i maj"_s);
}

// Two ways to skip the pause, again with the clock standing still: the Return key, and a commit
// from the document. The second also shows that the title is registered with the document as a
// pending edit.
TEST_F(CampaignWorkspaceTest, ReturnAndTheDocumentsCommitWriteTheTitleAtOnce)
{
    open(sendableCampaign());
    QLineEdit *title = find<QLineEdit>(u"campaign-workspace-title"_s);
    QTest::keyClicks(title, u"!"_s);
    QTest::keyClick(title, Qt::Key_Return);
    EXPECT_EQ(stored().title, u"Vårbrev!"_s);

    // Quitting commits every open document; the title is one of its pending edits.
    QTest::keyClicks(title, u"?"_s);
    document(m_id).commit();
    EXPECT_EQ(stored().title, u"Vårbrev!?"_s);
}

// Checks the order on quitting: the pending title has to reach the store before the last save is
// handed over, or the file would keep the old one.
TEST_F(CampaignWorkspaceTest, QuittingWritesATitleStillWaitingForItsPauseBeforeTheLastSave)
{
    open(sendableCampaign());
    QTest::keyClicks(find<QLineEdit>(u"campaign-workspace-title"_s), u" i maj"_s);
    QByteArray onDisk;
    // The callback is where the application would quit. Reading the file inside it catches what is
    // on disk at that moment and not what is written later.
    QuitCoordinator quit(services->sending(), store(), services->documents(), [&] {
        QFile file(QDir(services->dataFolder()).filePath(u"campaigns.json"_s));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        onDisk = file.readAll();
    });

    EXPECT_EQ(quit.closeRequested(), QuitCoordinator::CloseAnswer::close);
    // The application quits once the writes handed over before this wait have ended.
    QCoro::waitFor(store().finishPendingWritesAsync());
    EXPECT_TRUE(onDisk.contains("V\\u00e5rbrev i maj") || onDisk.contains("Vårbrev i maj"));
}

// Both bars go from a row to a stack between the widths 760 and 300.
TEST_F(CampaignWorkspaceTest, ANarrowWorkspaceStacksTheTitleAndTheFooter)
{
    open(sendableCampaign(), {760, 560});
    auto *header = workspace->findChild<CampaignWorkspaceHeader *>();
    auto *footer = workspace->findChild<CampaignWorkspaceFooterBar *>();
    EXPECT_TRUE(header->isTitleRow());
    EXPECT_TRUE(footer->isRow());

    workspace->resize(300, 560);
    // The new arrangement is read only after the events that follow from the resize have been
    // handled.
    QCoreApplication::processEvents();
    EXPECT_FALSE(header->isTitleRow());
    EXPECT_FALSE(footer->isRow());
    // Stacking is there to keep the title usable, so it must still have its minimum width at 300.
    EXPECT_GE(find<QLineEdit>(u"campaign-workspace-title"_s)->width(), CampaignWorkspaceHeader::titleMinimumWidth);
}

} // namespace

namespace {

// Follows a row's click from the popover to the compose step, and then the end of the highlight.
TEST_F(CampaignWorkspaceTest, ARowOfTheListLeadsTheComposeStepToItsSectionUntilItHasBeenShown)
{
    Campaign campaign = sendableCampaign();
    // With no recipients the first row of the list is the one that leads to the recipients
    // section.
    campaign.recipients.clear();
    open(campaign, {1000, 560});
    auto *compose = workspace->composeStep();
    ASSERT_NE(compose, nullptr);
    QTest::mouseClick(primary(), Qt::LeftButton);
    WorkflowRequirementsPopover *popover = workspace->requirementsPopover();
    ASSERT_NE(popover, nullptr);
    ASSERT_FALSE(popover->rowButtons().isEmpty());

    popover->rowButtons()[0]->click();
    // Moves no time, but lets work that is due at the present moment run.
    m_clock.advance(0);
    // The same pointer as before the click: the screen is led to its section and not built anew,
    // which would lose what the user had in it.
    EXPECT_EQ(workspace->composeStep(), compose);
    EXPECT_EQ(compose->model().attentionTarget(), ComposeAttentionTarget::recipients);
    EXPECT_TRUE(compose->model().isOutlined(ComposeSection::recipients));

    m_clock.advance(2);
    EXPECT_EQ(compose->model().attentionTarget(), std::nullopt);
    // The target is cleared in the controller as well as in the step's model. Left there, it could
    // outline the section again.
    EXPECT_EQ(workspace->controller().viewState().composeAttentionTarget, std::nullopt);
}

} // namespace

TEST_F(CampaignWorkspaceTest, TheComposeStepShowsTheMessageCardWithTheBodyHeightOfItsArrangement)
{
    open(sendableCampaign());
    auto *compose = find<ComposeStepView>(u"compose-step"_s);
    ASSERT_NE(compose, nullptr);
    // The cast gives null if the section holds some other widget, and the next check then stops
    // the test before the card is used.
    auto *card = qobject_cast<MessageCard *>(compose->sectionBody(ComposeSection::message));
    ASSERT_NE(card, nullptr);
    ASSERT_FALSE(compose->isWide());
    EXPECT_EQ(card->bodyEditor()->height(), ComposeStepView::narrowMessageEditorHeight);

    workspace->resize(1200, 800);
    // Wide enough for two columns, which the step takes up once the posted events have been
    // delivered.
    QCoreApplication::sendPostedEvents();
    ASSERT_TRUE(compose->isWide());
    EXPECT_EQ(card->bodyEditor()->height(), ComposeStepView::wideMessageEditorHeight);

    // What is typed reaches the campaign after the pause.
    QTest::keyClicks(card->subjectField(), u" nu"_s);
    // Ends the typing pause without any real waiting.
    m_clock.advance(0.5);
    EXPECT_TRUE(stored().subjectTemplate.endsWith(u" nu"_s));
}

namespace {

// What the workspace's campaign document announced, part by part.
class DocumentWatch
{
public:
    // The connection is tied to m_context, a member, so it ends with the watch and can't call into
    // one that is gone.
    explicit DocumentWatch(CampaignDocument &document)
    {
        QObject::connect(&document, &CampaignDocument::changed, &m_context,
                         [this](CampaignParts parts) { m_announced.append(parts); });
    }
    // Joins what was announced since the last call and starts again from nothing. After one change
    // to message and one to senders it returns both, and a second call straight after returns
    // none.
    CampaignParts take()
    {
        CampaignParts all;
        // std::exchange takes the list out and leaves an empty one behind in a single step, so the
        // loop runs over the old announcements.
        for (CampaignParts parts : std::exchange(m_announced, {}))
            all |= parts;
        return all;
    }
    qsizetype count() const { return m_announced.size(); }

private:
    QObject m_context;
    QList<CampaignParts> m_announced;
};

// Each section is edited through its own control, and two things are then checked: the document
// announced the right part, and the store holds the new value.
TEST_F(CampaignWorkspaceTest, AnEditInEachComposeSectionReachesTheStoreThroughTheCampaignsDocument)
{
    // Starts with no senders and no recipients, so that choosing a sender and a list are real
    // changes and not repeats of what is already there.
    Campaign campaign = sendableCampaign({});
    campaign.recipients.clear();
    open(campaign, {1000, 560});
    // Made after the workspace has opened, so the picker has to take up a list that arrives later.
    const QUuid listID = store().contactRegister().createContactList(u"Kunder"_s);
    ComposeStepView *compose = workspace->composeStep();
    ASSERT_NE(compose, nullptr);
    DocumentWatch watch(document(m_id));
    QTemporaryDir files;
    QFile file(QDir(files.path()).filePath(u"program.pdf"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF");
    // Closing writes out the buffered bytes, so the file is whole before it is imported.
    file.close();

    // edit performs the change, part is what must be announced for it, and stored is asked about
    // the campaign as read back from the store.
    struct Case
    {
        const char *name;
        std::function<void()> edit;
        CampaignPart part;
        std::function<bool(const Campaign &)> stored;
    };
    const QList<Case> cases{
        {"subject, written by the commit",
         [&] {
             QTest::keyClicks(find<QLineEdit>(u"compose-subject"_s), u" och hej"_s);
             // The commit stands in for the typing pause, as the clock is not moved in this test.
             document(m_id).commit();
         },
         CampaignPart::message, [](const Campaign &c) { return c.subjectTemplate == u"Hej {{Name}} och hej"_s; }},
        {"body, written by the commit",
         [&] {
             auto *body = find<RichTextEditor>(u"compose-body"_s);
             body->setFocus();
             // Puts the caret after the existing text, so the typed sentence isn't split by it or
             // placed in front.
             body->moveCursor(QTextCursor::End);
             QTest::keyClicks(body, u" Hej igen."_s);
             document(m_id).commit();
         },
         CampaignPart::message, [](const Campaign &c) { return c.bodyRTF.contains("Hej igen"); }},
        {"sender",
         [&] {
             auto *choice = find<QWidget>(u"sender-card"_s)->findChild<QToolButton *>(u"sender-choice"_s);
             // A failure here leaves only the lambda; the loop still runs its checks on the row.
             ASSERT_NE(choice, nullptr);
             choice->click();
         },
         CampaignPart::senders, [](const Campaign &c) { return c.senderAddress == annaSender; }},
        {"recipient list",
         [&] {
             auto *picker = find<QComboBox>(u"compose-recipients-picker"_s);
             // The picker's entries carry the list's id as text. findData returns -1 when none
             // matches.
             const int index = picker->findData(uuidText(listID));
             ASSERT_GE(index, 0);
             picker->setCurrentIndex(index);
             // QComboBox emits activated only for a choice made by the user. Setting the index in
             // code doesn't, so the signal is sent by hand.
             emit picker->activated(index);
         },
         CampaignPart::recipients, [&](const Campaign &c) { return c.recipientSourceListID == listID; }},
        {"attachment",
         [&] {
             // Copied on a worker thread: attached once the copy is whole.
             QSignalSpy imported(&compose->model(), &ComposeModel::attachmentsImported);
             ASSERT_TRUE(compose->model().importAttachments({file.fileName()}));
             // The spy is made before the import starts, so the signal can't be missed. The wait
             // runs the event loop for at most 10 seconds.
             ASSERT_TRUE(imported.wait(10000));
         },
         CampaignPart::attachments, [](const Campaign &c) { return c.attachments.size() == 1; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Throws away what earlier rows or the setup announced, so that the next take() holds this
        // edit's parts only.
        watch.take();
        c.edit();
        // Tests for the part with &, so an edit may announce other parts too.
        EXPECT_TRUE(watch.take() & c.part);
        EXPECT_TRUE(c.stored(stored()));
    }
}

// Every commit of the open document calls the counter, so a second commit while quitting would
// show up as 2.
TEST_F(CampaignWorkspaceTest, QuittingCommitsTheOpenDocumentOnce)
{
    open(sendableCampaign());
    int commits = 0;
    QObject holder;
    document(m_id).addPendingEdits(&holder, [&commits] { ++commits; });
    QuitCoordinator quit(services->sending(), store(), services->documents(), [] {});

    EXPECT_EQ(quit.closeRequested(), QuitCoordinator::CloseAnswer::close);
    EXPECT_EQ(commits, 1);
}

// Guards against needless redrawing while another campaign is being sent or edited. Exact
// comparison is used here, unlike in the test above, since an extra part would be the very thing
// to catch.
TEST_F(CampaignWorkspaceTest, AnotherCampaignsChangesRedrawNothingHereAndItsOwnOnlyWhatShowsThem)
{
    Campaign other = sendableCampaign();
    other.title = u"Höstbrev"_s;
    // The other campaign is added first; open() then selects its own, and m_id refers to that one.
    const QUuid otherID = add(other);
    open(sendableCampaign(), {1000, 560});
    ComposeStepView *compose = workspace->composeStep();
    ASSERT_NE(compose, nullptr);
    // Both watches start after opening, so the first drawing is not counted.
    DocumentWatch watch(document(m_id));
    QSignalSpy composeRedraws(&compose->model(), &ComposeModel::changed);

    // A run's three changes per recipient, and typing, in the other campaign.
    for (int i = 0; i < 3; ++i)
        store().updateCampaign(otherID, [i](Campaign &c) { c.recipients[0].name = u"Namn "_s + QString::number(i); });
    store().updateSubject(u"Annat ämne"_s, otherID, otherID);
    // Announced only as another campaign, which no part of this campaign's screens but the send
    // step's figures follows.
    EXPECT_EQ(watch.take(), CampaignParts(CampaignPart::otherCampaigns));
    EXPECT_TRUE(composeRedraws.isEmpty());

    store().updateCampaign(m_id, [](Campaign &c) { c.title = u"Vårbrev i maj"_s; });
    EXPECT_EQ(watch.take(), CampaignParts(CampaignPart::title));
    EXPECT_TRUE(composeRedraws.isEmpty()) << "the compose step shows no title";

    store().updateCampaign(m_id, [](Campaign &c) { c.recipients[0].name = u"Cissi"_s; });
    EXPECT_EQ(watch.take(), CampaignParts(CampaignPart::recipients));
    // One changed name gives one redraw, not one for each part of the step that shows recipients.
    EXPECT_EQ(composeRedraws.size(), 1);
}

} // namespace

// On a 1920 px screen the detail column is far wider than the content: title, step bar and
// footer keep to the centred column's width instead of running to the window's edges.
TEST_F(CampaignWorkspaceTest, OnAWideScreenTheBarsLineUpWithTheCentredContent)
{
    open(sendableCampaign(), {1660, 560});
    auto *header = workspace->findChild<CampaignWorkspaceHeader *>();
    auto *footer = workspace->findChild<CampaignWorkspaceFooterBar *>();
    // Where centred content begins: the widest content without its padding on both sides,
    // subtracted from the workspace's width and halved. If the content were 1000 wide, the left
    // edge would be at (1660 - 1000) / 2 = 330.
    const int contentLeft =
        (workspace->width() - (ComposeStepView::contentMaximumWidth - 2 * ComposeStepView::padding)) / 2;
    for (const QWidget *bar : {static_cast<const QWidget *>(header), static_cast<const QWidget *>(footer)}) {
        SCOPED_TRACE(bar->metaObject()->className());
        EXPECT_EQ(bar->contentsRect().width(), CampaignWorkspace::barMaximumWidth());
        // The bar's own padding is added before comparing, since its text starts that far in. One
        // pixel of difference is allowed for because halving an odd remainder rounds.
        EXPECT_NEAR(bar->contentsRect().left() + CampaignWorkspaceHeader::horizontalPadding, contentLeft, 1);
    }

    // Below the maximum there is nothing to centre, and the bars take the whole width.
    workspace->resize(900, 560);
    QCoreApplication::processEvents();
    EXPECT_EQ(header->contentsRect().width(), workspace->width());
    EXPECT_EQ(footer->contentsRect().width(), workspace->width());
}

// The signature strip under the message is the one the compose step makes: it previews the step's
// sender both ways and moves its preview only while motion is allowed.
TEST_F(CampaignWorkspaceTest, TheMessageCardsSignatureStripIsTheComposeSteps)
{
    // Both senders have to be offered before the campaign opens, so that the strip has two to
    // switch between.
    offerSenders({annaSender, bertilSender});
    open(sendableCampaign({annaSender, bertilSender}), {1200, 800});
    ComposeStepView *compose = workspace->composeStep();
    ASSERT_NE(compose, nullptr);
    auto *card = qobject_cast<MessageCard *>(compose->sectionBody(ComposeSection::message));
    ASSERT_NE(card, nullptr);
    SenderSignatureStrip *strip = card->signatureStrip();
    ASSERT_NE(strip, nullptr);

    // From the step to the strip: the address is given with capitals, and the strip must settle on
    // bertilSender as it is spelled in the constant.
    compose->model().setPreviewSenderAddress(u"Bertil@Example.com"_s);
    EXPECT_EQ(strip->previewSenderAddress(), bertilSender);
    auto *switcher = strip->findChild<QComboBox *>(u"signature-sender-switcher"_s);
    ASSERT_NE(switcher, nullptr);
    const int annaIndex = switcher->findData(annaSender);
    ASSERT_GE(annaIndex, 0);
    switcher->setCurrentIndex(annaIndex);
    // From the strip back to the step. The signal is again sent by hand, as setting the index does
    // not count as the user's choice.
    emit switcher->activated(annaIndex);
    EXPECT_EQ(compose->model().previewSenderAddress(), annaSender);

    services->accessibilityPreferences().setReducesMotion(true);
    // Asks for a height 200 above the measured one, so there is a real change that would otherwise
    // be animated.
    strip->updatePreviewHeight(strip->measuredPreviewHeight() + 200);
    EXPECT_NE(strip->previewHeightAnimation()->state(), QAbstractAnimation::Running);
    // With motion reduced the new height applies at once, with no event loop in between.
    EXPECT_EQ(strip->preview()->height(), strip->previewTargetHeight());
}

namespace {

// Where Tab goes from the title, stop by stop (a stop named by its object name, or its class when
// unnamed), until the focus comes back or leaves the workspace.
QStringList tabChainFrom(QWidget &start, const QWidget &within, bool forward = true)
{
    start.setFocus(Qt::TabFocusReason);
    QStringList chain;
    // The limit ends the walk if the focus circles among some widgets without coming back to the
    // start.
    for (int stop = 0; stop < 80; ++stop) {
        QWidget *focus = QApplication::focusWidget();
        if (!focus || !within.isAncestorOf(focus))
            break;
        const QString name =
            focus->objectName().isEmpty() ? QString::fromLatin1(focus->metaObject()->className()) : focus->objectName();
        // The first round stands on the start itself, so only a later visit means that the circle
        // is closed.
        if (stop > 0 && focus == &start)
            break;
        chain.append(name);
        QTest::keyClick(focus, forward ? Qt::Key_Tab : Qt::Key_Backtab);
        // A text editor keeps Tab for its text; Ctrl+Tab leaves it.
        if (QApplication::focusWidget() == focus)
            QTest::keyClick(focus, forward ? Qt::Key_Tab : Qt::Key_Backtab, Qt::ControlModifier);
        // Neither key moved the focus. The mark goes into the chain, so the comparison fails and
        // shows where it stopped.
        if (QApplication::focusWidget() == focus) {
            chain.append(u"(stuck)"_s);
            break;
        }
    }
    return chain;
}

} // namespace

// The step's screen is made after the footer and its sections fill in later still; Tab goes as
// the screen is laid out all the same: the title and the step bar, the message card top to
// bottom (its text editor left with Ctrl+Tab), the right column's cards, the footer.
TEST_F(CampaignWorkspaceTest, TabGoesThroughTheComposeStepAsItIsLaidOut)
{
    open(sendableCampaign(), {1200, 800});
    auto *compose = find<ComposeStepView>(u"compose-step"_s);
    // The order below is that of the wide arrangement, so the test stops if the step is not laid
    // out that way.
    ASSERT_TRUE(compose && compose->isWide());
    QLineEdit *title = find<QLineEdit>(u"campaign-workspace-title"_s);
    const QStringList laidOut = {
        u"campaign-workspace-title"_s,
        u"workflow-step-1"_s,
        u"workflow-step-2"_s,
        u"workflow-step-3"_s,
        u"compose-language"_s,
        u"compose-variant"_s,
        u"compose-add-variant"_s,
        u"compose-subject"_s,
        u"compose-bold"_s,
        u"compose-italic"_s,
        u"compose-underline"_s,
        u"compose-advanced-formatting"_s,
        u"compose-bullet-list"_s,
        u"compose-insert-variable"_s,
        u"compose-draft-assistant"_s,
        u"compose-body"_s,
        u"signature-button"_s,
        u"signature-preview"_s,
        u"compose-sender-summary"_s,
        u"compose-recipients-lists"_s,
        u"compose-recipients-open-lists"_s,
        u"compose-attachments-add"_s,
        u"workspace-primary"_s,
    };
    EXPECT_EQ(tabChainFrom(*title, *workspace), laidOut);

    QStringList backwards = laidOut;
    std::reverse(backwards.begin(), backwards.end());
    // The backward walk also begins at the title. Reversing title, a, b gives b, a, title, and
    // moving the last to the front gives title, b, a.
    backwards.prepend(backwards.takeLast());
    EXPECT_EQ(tabChainFrom(*title, *workspace, false), backwards) << "Shift+Tab goes the same way back";
}
