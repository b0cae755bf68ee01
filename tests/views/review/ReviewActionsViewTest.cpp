/*
 * Drives the action area of the review screen by clicking its real widgets, then checks the
 * widgets, the stored campaign and the simulated mail client. The fixture prepares accounts and
 * signatures, open() puts a campaign into the store and builds the screen on it, and each test
 * acts from there. Sends and drafts run asynchronously, so finishAction() has to come between a
 * click and a look at its result. The campaign's ID is what ties the fixture's calls together:
 * stored() reads the campaign back from the store through it, even when the screen is gone.
 */
#include "views/review/ReviewActionsView.h"
#include "ReviewTestSupport.h"
#include "app/AppServices.h"
#include "foundation/SettingsStore.h"
#include "platform/LocalMailClient.h"
#include "store/CampaignDocuments.h"
#include "store/CampaignStore.h"
#include "store/CampaignStoredState.h"
#include "views/components/ElidedLabel.h"
#include "views/components/OutsideTextLabel.h"
#include "views/review/ReviewStepView.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

// The application's services over a temporary folder and a virtual clock; the simulated mail
// client offers Anna's and Bo's addresses, each with a Swedish signature.
class ReviewActionsViewTest : public ::testing::Test
{
protected:
    ReviewActionsViewTest()
    {
        services = std::make_unique<AppServices>(QDir(m_dir.path()).filePath(u"Kestrelay"_s), m_settings, m_clock);
        LocalMailAccount account;
        account.identifier = u"KONTO-1"_s;
        account.name = u"Konto"_s;
        account.fullName = u"Anna"_s;
        // One account carries both addresses, so Anna and Bo are both available as senders.
        account.emailAddresses = QStringList{anna, bo};
        account.enabled = true;
        services->mailClient().setAccounts({account});
        services->mailService().saveClosing(rtf(u"Hälsningar Anna"_s), anna, u"sv"_s);
        services->mailService().saveClosing(rtf(u"Hälsningar Bo"_s), bo, u"sv"_s);
        // Waits for the refresh to end, with the accounts and signatures already in place, so the
        // connection is known before a test opens its screen.
        QCoro::waitFor(services->mailService().refreshConnection());
    }

    // Can be called again within a test: the new campaign is put in front of the earlier ones, and
    // the new screen replaces the old one.
    void open(Campaign campaign, const QString &testAddress = u"me@example.com"_s)
    {
        // Has to be written before the screen is built, which then starts with this address in its
        // field.
        m_settings->setValue(u"testRecipientEmail"_s, testAddress);
        campaign.step = CampaignStep::review;
        CampaignStoredState state = store().makeStoredState();
        state.campaigns.prepend(campaign);
        // The store must hold the campaign before its document is opened by ID below.
        store().replaceState(state);
        m_id = campaign.id;
        screen = std::make_unique<ReviewStepView>(ReviewStepView::Inputs{.document = services->documents().open(m_id),
                                                                         .mailService = services->mailService(),
                                                                         .announcer = services->announcer(),
                                                                         .sending = services->sending(),
                                                                         .settings = services->settings(),
                                                                         .changeRunLimit = [] {}});
        screen->resize(1000, 700);
        screen->show();
        // Layout is done through posted events. Delivering them now, for all objects, gives the
        // widgets their places before a test looks at them.
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }

    CampaignStore &store() const { return services->store(); }
    Campaign stored() const { return store().boundCampaign(m_id); }
    ReviewActionsView *actions() const { return screen->actionsArea(); }
    // One button for each sender, in the campaign's order, which is what the row numbers in the
    // tests count on. They are looked up anew at each call, so no pointer is kept while the view
    // changes.
    QList<QPushButton *> testButtons() const { return actions()->findChildren<QPushButton *>(u"review-send-test"_s); }
    QPushButton *openInMail() const { return actions()->findChild<QPushButton *>(u"review-open-in-mail"_s); }

    // Presses the sender's test button and confirms the alert.
    void sendTest(int row)
    {
        testButtons().at(row)->click();
        // The alert is open but the click has returned: it doesn't block, which is why the test
        // can go on to press its buttons.
        QMessageBox *alert = actions()->openAlert();
        // A fatal assertion leaves this helper only; the calling test continues.
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->text(), u"Skicka testmejl?"_s);
        pressAlertButton(u"Skicka test"_s);
    }
    void pressAlertButton(const QString &text)
    {
        QMessageBox *alert = actions()->openAlert();
        ASSERT_NE(alert, nullptr);
        for (QAbstractButton *button : alert->buttons()) {
            if (button->text() == text) {
                button->click();
                // Returning at once keeps the loop from touching the alert after the click, which
                // may close it, and skips the failure below.
                return;
            }
        }
        FAIL() << "no button " << text.toStdString();
    }
    QStringList alertButtons() const
    {
        // Stays empty when no alert is open.
        QStringList texts;
        if (QMessageBox *alert = actions()->openAlert()) {
            for (QAbstractButton *button : alert->buttons())
                texts.append(button->text());
        }
        return texts;
    }
    // Lets the action's handoff run on the virtual clock until the view hears how it went.
    void finishAction()
    {
        // Created before the first check, so a change between check and wait isn't missed. An
        // action that is already over skips the loop, and since the signal also announces a start,
        // the state is checked again after each one. The limit of 10000 ms holds for each wait.
        QSignalSpy ended(actions(), &ReviewActionsView::workingActionChanged);
        while (actions()->workingAction())
            ASSERT_TRUE(ended.wait(10000));
        // Delivers what is still queued when the action ends, so the caller sees the widgets in
        // their final state.
        QApplication::sendPostedEvents();
    }

    // The order of the fields matters. The settings are initialised from the folder's path, so the
    // folder comes first. Destruction runs backwards: the screen goes before the services it uses,
    // and the services before the settings, the clock and the folder.
    QTemporaryDir m_dir;
    VirtualClock m_clock;
    std::shared_ptr<SettingsStore> m_settings = SettingsStore::atPath(QDir(m_dir.path()).filePath(u"settings.ini"_s));
    std::unique_ptr<AppServices> services;
    std::unique_ptr<ReviewStepView> screen;
    QUuid m_id;
};

QList<Recipient> people()
{
    // Ada comes first and is the recipient the screen opens on; the second has a blank name.
    return {recipient(u"Ada"_s, u"ada@kund.example"_s), recipient(u"  "_s, u"bo@kund.example"_s)};
}

} // namespace

TEST_F(ReviewActionsViewTest, AnIncompleteTestAddressDisablesEveryTestWithItsReason)
{
    struct Case
    {
        QString address;
        bool hint;
    };
    // Both addresses block the tests with the same reason, but the hint is visible just for the
    // one with something typed.
    for (const Case &c : {Case{u"me@example"_s, true}, Case{QString(), false}}) {
        SCOPED_TRACE(c.address.toStdString());
        open(campaignWith({anna, bo}, people()), c.address);
        EXPECT_EQ(actions()->findChild<QWidget *>(u"review-test-address-hint"_s)->isVisible(), c.hint);
        ASSERT_EQ(testButtons().size(), 2);
        for (QPushButton *button : testButtons()) {
            EXPECT_FALSE(button->isEnabled());
            EXPECT_EQ(button->toolTip(), u"Ange en giltig testadress."_s);
        }
    }
    // Belongs to the second screen, whose field is empty, so the typed text is the whole address.
    auto *field = actions()->findChild<QLineEdit *>(u"review-test-address"_s);
    EXPECT_EQ(field->accessibleName(), u"Mottagaradress för testmejl"_s);
    EXPECT_EQ(field->placeholderText(), u"Testadress"_s);
    QTest::keyClicks(field, u"me@example.com"_s);
    // The setting follows the typing itself; neither Enter nor a loss of focus is needed.
    EXPECT_EQ(m_settings->string(u"testRecipientEmail"_s), u"me@example.com"_s);
    EXPECT_TRUE(testButtons().at(0)->isEnabled());
    EXPECT_EQ(testButtons().at(0)->toolTip(), u"Skicka ett riktigt test från anna@work.example"_s);
}

TEST_F(ReviewActionsViewTest, TestingEachSenderRecordsItAndMakesTheCampaignReady)
{
    open(campaignWith({anna, bo}, people()), u" me@example.com "_s);
    ASSERT_EQ(testButtons().size(), 2);
    EXPECT_EQ(testButtons().at(0)->text(), u"Skicka test"_s);

    sendTest(0);
    // Must be checked before finishAction(): the handoff is still under way and names the sender
    // it is for.
    EXPECT_EQ(actions()->workingAction(), ReviewWorkingAction::test(anna));
    EXPECT_FALSE(openInMail()->isEnabled()) << "one action at a time";
    finishAction();
    EXPECT_EQ(stored().status, CampaignStatus::draft) << "Bo is untested";
    EXPECT_EQ(testButtons().at(0)->text(), u"Skicka igen"_s);

    sendTest(1);
    finishAction();
    // Each of the two senders now has a test, which is what lifts the campaign from draft to
    // ready.
    EXPECT_EQ(stored().status, CampaignStatus::ready);

    const QList<LocalMailMessage> sent = services->mailClient().sentMessages();
    ASSERT_EQ(sent.size(), 2);
    // value(0) gives an empty entry if there is no addressee, so the comparison fails instead of
    // reading past the end.
    EXPECT_EQ(sent.at(0).to.value(0).address, u"me@example.com"_s) << "the address is trimmed";
    EXPECT_EQ(sent.at(1).senderAddress, bo);
    // The log is absent until something is recorded; that is treated as an empty one here.
    const QList<DeliveryLogEntry> log = stored().deliveryLog.value_or(QList<DeliveryLogEntry>());
    ASSERT_EQ(log.size(), 2);
    for (const DeliveryLogEntry &entry : log) {
        EXPECT_EQ(entry.status, DeliveryLogStatus::test);
        // The tests of both senders are made from Ada's message, so the name and the subject are
        // the same and the sender alone differs.
        EXPECT_EQ(entry.recipientName, u"Test – Ada"_s);
        EXPECT_EQ(entry.recipientEmail, u"me@example.com"_s);
        EXPECT_EQ(entry.subject, u"Hej Ada"_s);
    }
    EXPECT_EQ(log.at(1).senderAddress, bo);
}

TEST_F(ReviewActionsViewTest, TheTestRequirementToggleSetsTheStatus)
{
    open(campaignWith({anna}, people()));
    auto *toggle = actions()->findChild<QCheckBox *>(u"review-require-test"_s);
    ASSERT_TRUE(toggle->isChecked()) << "absent counts as required";
    toggle->click();
    // Compares with a stored false; an absent value, as at the start, would not be equal to it.
    EXPECT_EQ(stored().requiresTestEmailBeforeSending, false);
    EXPECT_EQ(stored().status, CampaignStatus::ready);
    toggle->click();
    // Anna was not tested in between, so requiring the test again takes the ready state back.
    EXPECT_EQ(stored().status, CampaignStatus::draft);
}

TEST_F(ReviewActionsViewTest, TheFirstAccessibilityRefusalOnlyPromptsThenTheAlertLeadsToTheSettings)
{
    open(campaignWith({anna}, people()));
    // Set after open(), so the connection was made without the fault. It stays in force for both
    // clicks below.
    services->mailClient().setFault(SimulatedMailFault::accessibilityDenied);

    openInMail()->click();
    finishAction();
    EXPECT_EQ(actions()->openAlert(), nullptr);
    // The refusal led to the system's prompt and nothing else, as an alert on top would ask the
    // user twice.
    EXPECT_EQ(services->mailClient().trustPromptRequests(), 1);

    openInMail()->click();
    finishAction();
    EXPECT_EQ(actions()->openAlert()->text(), u"Apple Mail kunde inte slutföra åtgärden"_s);
    EXPECT_EQ(alertButtons(), (QStringList{u"Öppna Hjälpmedel"_s, u"OK"_s}));
    pressAlertButton(u"Öppna Hjälpmedel"_s);
    ASSERT_EQ(services->mailClient().openedUrls().size(), 1);
    EXPECT_TRUE(services->mailClient().openedUrls().first().toString().contains(u"Privacy_Accessibility"_s));
    // Still one: the second refusal is explained by the alert and doesn't prompt again.
    EXPECT_EQ(services->mailClient().trustPromptRequests(), 1);
}

TEST_F(ReviewActionsViewTest, ATestStillRecordsWhenTheScreenGoesAwayMeanwhile)
{
    open(campaignWith({anna}, people()));
    sendTest(0);
    // Makes sure the send is still running; otherwise removing the screen would prove nothing.
    ASSERT_TRUE(actions()->workingAction());
    // From here on actions() must not be called, as it goes through the destroyed screen. The test
    // turns to the store instead.
    screen.reset();

    QSignalSpy changes(&store(), &CampaignStore::campaignsChanged);
    // Checked before each wait, so an entry that is already there needs no signal, and a change
    // that concerns something else just leads to another round.
    while (!stored().deliveryLog)
        ASSERT_TRUE(changes.wait(10000));
    EXPECT_EQ(stored().deliveryLog->size(), 1);
    EXPECT_TRUE(stored().hasTestEmailForSender(anna));
    EXPECT_EQ(stored().status, CampaignStatus::ready);
}

TEST_F(ReviewActionsViewTest, TheDraftLeavesAComposeWindowOpenAndIsMarkedOpened)
{
    open(campaignWith({anna}, people()));
    // The desktop's handler for mail files is what makes the draft visible on this platform.
    QList<QUrl> handedToDesktop;
    // The return value tells the client whether the file could be shown; true counts as opened.
    services->mailClient().setDraftOpener([&handedToDesktop](const QUrl &file) {
        handedToDesktop.append(file);
        return true;
    });
    EXPECT_EQ(openInMail()->toolTip(), u"Skapa ett formaterat och synligt utkast i Apple Mail"_s);
    // Each change as the view announces it: the handoff may be over before the click returns.
    QList<std::optional<ReviewWorkingAction>> working;
    // With the view as the context object, the connection ends together with it.
    QObject::connect(actions(), &ReviewActionsView::workingActionChanged, actions(),
                     [this, &working] { working.append(actions()->workingAction()); });
    openInMail()->click();
    finishAction();
    // Exactly two changes are expected: the draft starts, then nothing is running.
    EXPECT_EQ(working, (QList<std::optional<ReviewWorkingAction>>{ReviewWorkingAction::draft(), std::nullopt}));
    ASSERT_EQ(handedToDesktop.size(), 1);
    EXPECT_TRUE(handedToDesktop.first().toLocalFile().startsWith(services->mailClient().draftsFolder()));

    const QList<LocalMailMessage> outgoing = services->mailClient().outgoingMessages();
    ASSERT_EQ(outgoing.size(), 1);
    // The draft waits in an open window, addressed to the real recipient and not to the test
    // address; nothing has been sent.
    EXPECT_TRUE(outgoing.first().windowOpen);
    EXPECT_EQ(outgoing.first().to.value(0).address, u"ada@kund.example"_s);
    EXPECT_TRUE(services->mailClient().sentMessages().isEmpty());
    QWidget *opened = actions()->findChild<QWidget *>(u"review-draft-opened"_s);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(opened->isVisible());
    const QList<QLabel *> parts = opened->findChildren<QLabel *>();
    EXPECT_TRUE(
        std::any_of(parts.begin(), parts.end(), [](const QLabel *part) { return part->text() == u"Öppnat"_s; }));
    EXPECT_TRUE(std::any_of(parts.begin(), parts.end(), [](const QLabel *part) { return !part->pixmap().isNull(); }))
        << "the check mark beside the word";

    // The mark belongs to the recipient whose draft was opened, so moving from Ada to the next one
    // hides it.
    screen->findChild<QPushButton *>(u"review-next"_s)->click();
    EXPECT_FALSE(opened->isVisible()) << "another recipient";
}

TEST_F(ReviewActionsViewTest, ADraftNothingOpensIsAnErrorNotOpened)
{
    open(campaignWith({anna}, people()));
    // Stands for a desktop without a program for mail files: the draft is written, but nobody
    // shows it.
    services->mailClient().setDraftOpener([](const QUrl &) { return false; });
    openInMail()->click();
    finishAction();
    QMessageBox *alert = actions()->openAlert();
    ASSERT_NE(alert, nullptr);
    // Joined so that it doesn't matter which of the alert's two texts carries the explanation.
    const QString said = alert->text() + u' ' + alert->informativeText();
    EXPECT_TRUE(said.contains(u"inget e-postprogram kunde visa det"_s)) << said.toStdString();
    // The path is compared in the platform's own spelling, with its separators.
    EXPECT_TRUE(said.contains(QDir::toNativeSeparators(services->mailClient().draftsFolder())))
        << "where the draft is: " << said.toStdString();
    QWidget *opened = actions()->findChild<QWidget *>(u"review-draft-opened"_s);
    // The widget exists even when nothing was opened; what counts is that it stays hidden.
    ASSERT_TRUE(opened);
    EXPECT_FALSE(opened->isVisible());
}

TEST_F(ReviewActionsViewTest, ALongSenderAddressIsCutInTheMiddleBesideItsButton)
{
    // The client doesn't offer this address, which is no obstacle: just the layout of the line is
    // checked.
    const QString longAddress = u"annika.lindqvist-berggren@forsaljning.norra-regionen.example"_s;
    open(campaignWith({longAddress}, people()));
    // Delivers the requests that the first round in open() may have caused, so the text is cut for
    // the final width.
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QWidget *line = actions()->findChild<QWidget *>(u"review-test-sender-address"_s);
    ASSERT_TRUE(line);
    // The full address remains readable in the tool tip.
    EXPECT_EQ(line->toolTip(), outsideTextToolTip(longAddress));
    const auto *text = line->findChild<ElidedLabel *>(u"text"_s);
    ASSERT_TRUE(text);
    const QString shown = text->shownText();
    EXPECT_TRUE(shown.contains(u'…')) << shown.toStdString();
    // Isolated, as every address from outside is.
    EXPECT_TRUE(shown.startsWith(u"\u2068annika"_s)) << shown.toStdString();
    // The closing mark U+2069 has to survive the cut as well as the opening U+2068, or the
    // isolation would run on into the text that follows.
    EXPECT_TRUE(shown.endsWith(u"example\u2069"_s)) << shown.toStdString();

    QPushButton *button = testButtons().value(0);
    ASSERT_TRUE(button);
    const QWidget *row = button->parentWidget();
    // The button's geometry is given in its parent's coordinates, so it can be compared directly
    // with the row's own rectangle.
    EXPECT_LE(button->geometry().right(), row->rect().right()) << "the button stays in sight";
}
