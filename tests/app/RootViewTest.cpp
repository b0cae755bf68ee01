/*
 * Checks which page the root view shows for the stored settings and the selected campaign, how the
 * terms and the setup assistant end, and when the window saves and checks the mail connection. A
 * test writes to the settings or replaces the store's state; the view follows within that call, so
 * page, announcements and stored values can be read straight after it. The life-cycle tests report
 * window phases by hand and count the checks that start. Work put off to the event loop needs a
 * turn of it first, and deleted pages are waited for explicitly.
 */
#include "AppTestSupport.h"
#include "DemoWorld.h"

#include "app/DetailPane.h"
#include "app/RootView.h"
#include "app/SetupSettings.h"
#include "foundation/Localization.h"
#include "mail/MailService.h"
#include "platform/Announcer.h"
#include "platform/LocalMailClient.h"
#include "sending/ScheduleCoordinator.h"
#include "sending/SendingService.h"
#include "store/CampaignStore.h"
#include "store/StoreFileWriter.h"
#include "support/RecordingWriter.h"
#include "views/contacts/ContactLibraryView.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoroTask>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

const QString rootTermsKey = QString::fromUtf16(SetupSettings::termsAcceptedVersionKey);
const QString rootRequestedKey = QString::fromUtf16(SetupSettings::requestedKey);
const QString rootCompletedKey = QString::fromUtf16(SetupSettings::completedKey);
const QString rootDeferredKey = QString::fromUtf16(SetupSettings::deferredKey);
// The assistant's step as an integer, where 0 is the first step.
const QString rootStepKey = QString::fromUtf16(SetupSettings::stepKey);

// Gives the object name the page's widget must carry, so that a test can compare the reported page
// with the widget really on show. The switch has no default, which lets the compiler warn when a
// page is added and not named here.
const char *pageName(DetailPage page)
{
    switch (page) {
    case DetailPage::terms:
        return "terms-view";
    case DetailPage::setupAssistant:
        return "setup-assistant";
    case DetailPage::contactLibrary:
        return "contact-library";
    case DetailPage::workspace:
        return "campaign-workspace";
    case DetailPage::emptyState:
        return "empty-state";
    }
    // Reached only by a value that is none of the enumerators.
    return "";
}

// Fills in the identifier, the name and the addresses; the other fields keep their defaults.
LocalMailAccount account(const QStringList &addresses)
{
    LocalMailAccount account;
    account.identifier = u"ACCOUNT-1"_s;
    account.name = u"Arbete"_s;
    account.emailAddresses = addresses;
    return account;
}

// Goes by the senders the campaign counts as active and keeps their order, so a comparison also
// notices a changed order.
QStringList senderAddresses(const Campaign &campaign)
{
    QStringList addresses;
    for (const CampaignSender &sender : campaign.activeSenders())
        addresses.append(sender.address);
    return addresses;
}

// The root view over the application's services in a temporary folder with settings in memory.
class RootViewTest : public AppServicesFixture
{
protected:
    // The settings are replaced before any services exist, so makeServices() hands out this store.
    RootViewTest() { m_settings = SettingsStore::inMemory(); }

    // The view refers to the services, so they are made first. Settings that should count from the
    // start are written before this call.
    void makeView()
    {
        m_services = makeServices();
        m_view = std::make_unique<RootView>(*m_services);
    }
    void acceptTermsAndSetup()
    {
        m_settings->setValue(rootTermsKey, u"1.4"_s);
        m_settings->setValue(rootCompletedKey, true);
    }
    // Valid only after makeView(), or after a test has made the services itself.
    CampaignStore &store() { return m_services->store(); }
    // Puts the id in a copy of the state and replaces the whole state with it. Nothing checks the
    // id, so tests can also select nothing or an id that no campaign has.
    void select(const std::optional<QUuid> &campaignID)
    {
        CampaignStoredState state = store().makeStoredState();
        state.selectedCampaignID = campaignID;
        store().replaceState(state);
    }
    // Replaces the selected campaign by the result of `edit`.
    void editSelected(const std::function<void(Campaign &)> &edit)
    {
        CampaignStoredState state = store().makeStoredState();
        // With nothing selected no id equals the empty optional, so `edit` is not called and the
        // state goes back as it was.
        for (Campaign &campaign : state.campaigns) {
            if (campaign.id == state.selectedCampaignID)
                edit(campaign);
        }
        store().replaceState(state);
    }
    DetailPage page() const { return m_view->detailPane().page(); }
    // The name of the widget on show, checked beside page() so that the reported page and the
    // visible one cannot drift apart.
    QString shownName() const { return m_view->detailPane().currentWidget()->objectName(); }
    QList<Announcement> announcements() const { return m_services->announcer().history(); }

    std::unique_ptr<AppServices> m_services;
    std::unique_ptr<RootView> m_view;
    // The number of announcements before a step, so that a test can ask for exactly one more after
    // it.
    qsizetype m_announcementsBefore = 0;
};

// One combination of stored settings with the page it leads to. The gate test fills it by
// position, so the order of the fields matters.
struct GateCase
{
    QString terms;
    bool requested;
    bool completed;
    bool deferred;
    DetailPage expected;
};

// The rule in order: terms other than 1.4 win over everything, then a request or a setup neither
// completed nor deferred gives the assistant, and what is left gives the workspace.
TEST_F(RootViewTest, GateChainPicksThePageFromTheStoredSettings)
{
    QList<GateCase> cases;
    // Four versions times eight flag combinations make 32 cases. The newer 1.5 and the empty
    // version lead to the terms just as 1.3 does: only an exact 1.4 passes.
    for (const QString &terms : {u""_s, u"1.3"_s, u"1.5"_s, u"1.4"_s}) {
        for (int flags = 0; flags < 8; ++flags) {
            // One bit for each flag. With terms 1.4, flags 2 is completed alone and gives the
            // workspace, while flags 3 adds the request and gives the assistant, as does flags 0.
            const bool requested = flags & 1, completed = flags & 2, deferred = flags & 4;
            DetailPage expected = DetailPage::workspace; // the first start selects the starter example
            if (terms != u"1.4"_s)
                expected = DetailPage::terms;
            else if (requested || (!completed && !deferred))
                expected = DetailPage::setupAssistant;
            cases.append({terms, requested, completed, deferred, expected});
        }
    }
    // One view serves all the cases, so each case also checks the way from the page before it.
    makeView();
    for (const GateCase &c : cases) {
        SCOPED_TRACE(QStringLiteral("terms '%1' requested %2 completed %3 deferred %4")
                         .arg(c.terms)
                         .arg(c.requested)
                         .arg(c.completed)
                         .arg(c.deferred)
                         .toStdString());
        // Written as another window would: the view follows each write.
        m_settings->setValue(rootTermsKey, c.terms);
        // Between these writes the view may pass through another page; only the page after the
        // last write is compared.
        m_settings->setValue(rootRequestedKey, c.requested);
        m_settings->setValue(rootCompletedKey, c.completed);
        m_settings->setValue(rootDeferredKey, c.deferred);
        EXPECT_EQ(page(), c.expected);
        EXPECT_EQ(shownName(), QString::fromLatin1(pageName(c.expected)));
        // The sidebar is usable exactly when neither of the two gate pages is up.
        EXPECT_EQ(m_view->findChild<QWidget *>(u"sidebar"_s)->isEnabled(),
                  c.expected != DetailPage::terms && c.expected != DetailPage::setupAssistant);
    }
}

// Starts in the workspace, asks for the assistant as the settings window does, and then puts it
// off again.
TEST_F(RootViewTest, AFreshViewStartsOnWhatTheSettingsSayAndFollowsAWriteFromElsewhere)
{
    acceptTermsAndSetup();
    makeView();
    EXPECT_EQ(page(), DetailPage::workspace);

    SetupSettings::requestSetupAgain(*m_settings); // the settings window's "Fortsätt inställningen"
    EXPECT_EQ(page(), DetailPage::setupAssistant);
    // The setup was completed, so the assistant begins at its first step.
    EXPECT_EQ(m_settings->integer(rootStepKey), 0);

    // Putting it off withdraws the request and marks the setup deferred, but must not undo a setup
    // completed earlier.
    m_view->controller().deferSetup();
    EXPECT_EQ(page(), DetailPage::workspace);
    EXPECT_TRUE(m_settings->boolean(rootCompletedKey)); // left as it was
    EXPECT_TRUE(m_settings->boolean(rootDeferredKey));
    EXPECT_FALSE(m_settings->boolean(rootRequestedKey));
    // Asserted first, because last() must not be called on an empty list.
    ASSERT_FALSE(announcements().isEmpty());
    EXPECT_EQ(announcements().last().text, u"Inställningen sparades. Du kan fortsätta senare."_s);
    EXPECT_EQ(announcements().last().priority, AnnouncementPriority::medium);
}

// The settings window asks for the assistant again: a completed setup starts over at its first
// step, one left for later goes on where it was left.
TEST_F(RootViewTest, ReopeningTheSetupStartsOverOnlyAfterItWasCompleted)
{
    // `storedStep` is where the assistant was left, `step` where it must open again.
    struct Case
    {
        const char *name;
        bool completed;
        qint64 storedStep;
        qint64 step;
    };
    // Completed at step 3 starts over at 0; left at step 2 without being completed goes on at 2.
    const Case cases[] = {
        {"completed", true, 3, 0},
        {"left for later on the signature step", false, 2, 2},
    };
    acceptTermsAndSetup();
    makeView();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_settings->setValue(rootCompletedKey, c.completed);
        // Deferred keeps the workspace open when completed is false. Without it the second case
        // would already be behind the gate and the assertion below would fail.
        m_settings->setValue(rootDeferredKey, true);
        m_settings->setValue(rootStepKey, c.storedStep);
        ASSERT_EQ(page(), DetailPage::workspace);
        SetupSettings::requestSetupAgain(*m_settings);
        EXPECT_EQ(page(), DetailPage::setupAssistant);
        EXPECT_EQ(m_settings->integer(rootStepKey), c.step);
        // Takes the request back, so that the next case starts from the workspace again.
        m_view->controller().deferSetup();
    }
}

// Follows the acceptance from the checkbox through the button to the stored version, the
// announcement and the scheduling, which stays off until then.
TEST_F(RootViewTest, AcceptingTheTermsStoresTheVersionAndMomentAndSwitchesSchedulingOn)
{
    makeView();
    m_view->show();
    EXPECT_FALSE(m_services->sending().isSchedulingOn());
    auto *checkbox = m_view->findChild<QCheckBox *>(u"terms-accept-checkbox"_s);
    auto *accept = m_view->findChild<QPushButton *>(u"terms-accept-button"_s);
    ASSERT_TRUE(checkbox && accept);
    EXPECT_FALSE(checkbox->isChecked());
    EXPECT_FALSE(accept->isEnabled());
    // Ticked, unticked and ticked again: the button must follow in both directions, not just open
    // once.
    checkbox->setChecked(true);
    EXPECT_TRUE(accept->isEnabled());
    checkbox->setChecked(false);
    EXPECT_FALSE(accept->isEnabled());
    checkbox->setChecked(true);

    accept->click();
    EXPECT_EQ(m_settings->string(rootTermsKey), u"1.4"_s);
    // The moment comes from the fixture's clock and not from the system's, so it can be compared
    // exactly.
    EXPECT_EQ(m_settings->number(QString::fromUtf16(SetupSettings::termsAcceptedAtKey)), m_clock.now().unixSeconds());
    ASSERT_FALSE(announcements().isEmpty());
    EXPECT_EQ(announcements().last().text, u"Licensvillkoren är godkända."_s);
    EXPECT_EQ(announcements().last().priority, AnnouncementPriority::medium);
    // Scheduling depends on the terms alone: it is on although setup is still to be done.
    EXPECT_TRUE(m_services->sending().isSchedulingOn());
    // Never completed nor deferred: the assistant follows.
    EXPECT_EQ(page(), DetailPage::setupAssistant);
    // Setup not completed: no connection check.
    QCoreApplication::processEvents();
    // Checked after a turn of the event loop, so a check that was merely queued would have shown
    // itself.
    EXPECT_EQ(m_services->mailService().connectionState(), MailService::ConnectionState::unchecked());
}

TEST_F(RootViewTest, QuittingAtTheTermsClosesTheWindowAndStoresNothing)
{
    makeView();
    m_view->show();
    ASSERT_EQ(page(), DetailPage::terms);
    // Ticked first, to show that the tick alone stores nothing: acceptance is recorded by the
    // accept button.
    m_view->findChild<QCheckBox *>(u"terms-accept-checkbox"_s)->setChecked(true);
    m_view->findChild<QPushButton *>(u"terms-quit-button"_s)->click();
    EXPECT_FALSE(m_view->isVisible());
    EXPECT_FALSE(m_settings->contains(rootTermsKey));
    EXPECT_FALSE(m_settings->contains(QString::fromUtf16(SetupSettings::termsAcceptedAtKey)));
}

// One end of the assistant: the address as typed, spaces and line breaks included, and the senders
// of the selected campaign before and after.
struct FinishCase
{
    const char *name;
    QString address;
    bool starterExample;
    QStringList senders; // of the selected campaign
    QStringList expectedSenders;
};

TEST_F(RootViewTest, FinishingSetupGivesTheSelectedCampaignTheAddressOnlyWhereItHasNoKnownSender)
{
    const QList<FinishCase> cases{
        {"blank address", u" \n\t"_s, true, {u"old@example.se"_s}, {u"old@example.se"_s}},
        {"starter example",
         u" ny@nordljus.example \n"_s,
         true,
         {u"anna@nordljus.example"_s},
         {u"ny@nordljus.example"_s}},
        {"no senders", u"ny@nordljus.example"_s, false, {}, {u"ny@nordljus.example"_s}},
        {"known sender kept",
         u"ny@nordljus.example"_s,
         false,
         {u"okand@example.se"_s, u"anna@nordljus.example"_s},
         {u"okand@example.se"_s, u"anna@nordljus.example"_s}},
        {"unknown replaced", u"ny@nordljus.example"_s, false, {u"okand@example.se"_s}, {u"ny@nordljus.example"_s}},
    };
    acceptTermsAndSetup();
    makeView();
    m_services->mailClient().setAccounts({account({u"anna@nordljus.example"_s})});
    // The account has to be read in before the cases run, or no sender would count as known. The
    // assertion below makes sure of it.
    QCoro::waitFor(m_services->mailService().refreshConnection());
    ASSERT_TRUE(m_services->mailService().configuration().senderProfile(u"anna@nordljus.example"));

    for (const FinishCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the assistant back up. This, the step and the contacts tab differ from what
        // finishing must leave behind, so the checks below cannot pass by chance.
        m_settings->setValue(rootRequestedKey, true);
        m_settings->setValue(rootStepKey, 4);
        m_view->navigation().setActiveSidebarTab(SidebarTab::contacts);
        editSelected([&](Campaign &campaign) {
            campaign.isStarterExample = c.starterExample;
            // Both places that hold a sender are written anew, so that nothing is left from the
            // row before.
            campaign.senderAddress.clear();
            QList<CampaignSender> plan;
            for (const QString &address : c.senders)
                plan.append(CampaignSender{address});
            campaign.senderPlan = plan;
        });
        // Taken after the request and the edit, so that only what finishing announces is counted.
        m_announcementsBefore = announcements().size();

        m_view->controller().finishSetup(c.address);
        EXPECT_EQ(senderAddresses(*store().selectedCampaign()), c.expectedSenders);
        EXPECT_TRUE(m_settings->boolean(rootCompletedKey));
        EXPECT_FALSE(m_settings->boolean(rootDeferredKey));
        EXPECT_FALSE(m_settings->boolean(rootRequestedKey));
        // Back at the first step, so an assistant opened later does not start at the last one.
        EXPECT_EQ(m_settings->integer(rootStepKey), 0);
        EXPECT_EQ(m_view->navigation().activeSidebarTab(), SidebarTab::campaigns);
        EXPECT_EQ(page(), DetailPage::workspace);
        ASSERT_EQ(announcements().size(), m_announcementsBefore + 1);
        EXPECT_EQ(announcements().last().text, u"Kestrelay är inställt och redo."_s);
    }
}

// Finishing must cope with having no campaign to give the address to. The campaigns stay as they
// are, and setup still counts as completed.
TEST_F(RootViewTest, FinishingSetupWithNoSelectedCampaignOnlyCompletesIt)
{
    makeView();
    select(std::nullopt);
    // A copy, so the comparison below is with the campaigns as they were before finishing.
    const QList<Campaign> before = store().campaigns();
    m_view->controller().finishSetup(u"ny@nordljus.example"_s);
    EXPECT_EQ(store().campaigns(), before);
    EXPECT_TRUE(m_settings->boolean(rootCompletedKey));
}

// The empty state goes by the selection and not by the list: the starter example is still in the
// store when the page appears.
TEST_F(RootViewTest, TheEmptyStateMakesTheFirstCampaign)
{
    acceptTermsAndSetup();
    makeView();
    select(std::nullopt);
    EXPECT_EQ(page(), DetailPage::emptyState);
    // An id that names no campaign shows the empty state too.
    select(QUuid::createUuid());
    EXPECT_EQ(page(), DetailPage::emptyState);
    EXPECT_EQ(m_view->findChild<QLabel *>(u"empty-state-title"_s)->text(), u"Skapa ditt första utskick"_s);
    auto *create = m_view->findChild<QPushButton *>(u"empty-state-primary"_s);
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(create->text(), u"Nytt utskick"_s);
    const qsizetype count = store().campaigns().size();
    create->click();
    EXPECT_EQ(store().campaigns().size(), count + 1);
    EXPECT_EQ(page(), DetailPage::workspace);
    // The new campaign comes first in the list and is selected, which is what brings the workspace
    // up.
    EXPECT_EQ(store().selectedCampaignID(), store().campaigns().constFirst().id);
}

// A page lives as long as the campaign it was made for stays selected. Edits to that campaign
// reach the same widget; another selection replaces it.
TEST_F(RootViewTest, TheWorkspaceIsMadeAnewPerCampaignAndTheLibraryPerSelectedCampaign)
{
    acceptTermsAndSetup();
    makeView();
    // A QPointer becomes null when its widget is destroyed, which is how the test sees that an old
    // page is really gone.
    QPointer<QWidget> first = m_view->detailPane().currentWidget();
    ASSERT_EQ(first->objectName(), u"campaign-workspace"_s);
    const QUuid firstID = *store().selectedCampaignID();
    // The id stays the same, so the workspace must take the new title without being rebuilt. A
    // rebuild could cost the user focus and unsaved typing.
    editSelected([](Campaign &campaign) { campaign.title = u"Vårbrev"_s; });
    EXPECT_EQ(m_view->detailPane().currentWidget(), first.data());
    EXPECT_EQ(m_view->findChild<QLineEdit *>(u"campaign-workspace-title"_s)->text(), u"Vårbrev"_s);

    store().createCampaign();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // lets the old page go
    EXPECT_TRUE(first.isNull());
    QPointer<QWidget> second = m_view->detailPane().currentWidget();

    // Into the library for this campaign, picking a list.
    const QUuid listID = store().contactRegister().createContactList(u"Kunder"_s);
    // Goes through the controller, which opens the library as a picker for the selected campaign
    // with "Kunder" chosen. A plain switch of tabs would leave it in its ordinary mode.
    m_view->controller().showContactsForCampaign(listID);
    EXPECT_EQ(m_view->navigation().contactEntryContext(), ContactEntryContext::campaignPicker);
    auto *library = qobject_cast<ContactLibraryView *>(m_view->detailPane().currentWidget());
    ASSERT_NE(library, nullptr);
    // The old workspace may be deleted already or still waiting for it; in either case it must not
    // be the page on show.
    EXPECT_TRUE(second.isNull() || second != library);
    EXPECT_EQ(library->models().picker().campaignID(), store().selectedCampaignID());
    EXPECT_TRUE(library->models().picker().isCampaignSelectionMode());
    ASSERT_TRUE(library->models().selection().selectedList().has_value());
    EXPECT_EQ(library->models().selection().selectedList()->name, u"Kunder"_s);

    // A new-list request makes a list and selects it in the window's navigation.
    m_view->navigation().requestContactListCreation();
    // Making a list stays within the library, so the widget is kept.
    EXPECT_EQ(m_view->detailPane().currentWidget(), library);
    ASSERT_TRUE(m_view->navigation().selectedContactListID());
    // The selection has moved from "Kunder" to the list just made, which is the second in the
    // register.
    EXPECT_NE(*m_view->navigation().selectedContactListID(), listID);
    EXPECT_EQ(store().contactRegister().contactLists().size(), 2);

    // Another selected campaign: another library.
    QPointer<ContactLibraryView> guard = library;
    select(firstID);
    // Deferred deletes are sent explicitly, since an ordinary turn of the event loop may leave
    // them waiting.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
    // The page is of the same kind as before, so only the QPointer above shows that the widget was
    // replaced.
    EXPECT_EQ(m_view->detailPane().page(), DetailPage::contactLibrary);

    // "Avbryt" returns to the campaigns; the list stays selected.
    const std::optional<QUuid> selectedList = m_view->navigation().selectedContactListID();
    m_view->findChild<QPushButton *>(u"campaign-selection-cancel"_s)->click();
    EXPECT_EQ(page(), DetailPage::workspace);
    EXPECT_EQ(m_view->navigation().contactEntryContext(), ContactEntryContext::library);
    EXPECT_EQ(m_view->navigation().selectedContactListID(), selectedList);
}

// The picker has to stand without a campaign: no id, an empty title and no lock.
TEST_F(RootViewTest, TheLibraryWithoutACampaignGetsNoIdNoTitleAndNoLock)
{
    acceptTermsAndSetup();
    makeView();
    select(std::nullopt);
    // Opened by its tab and not for a campaign, so the library is not in selection mode.
    m_view->navigation().setActiveSidebarTab(SidebarTab::contacts);
    auto *library = qobject_cast<ContactLibraryView *>(m_view->detailPane().currentWidget());
    ASSERT_NE(library, nullptr);
    EXPECT_FALSE(library->models().picker().campaignID().has_value());
    EXPECT_EQ(library->models().picker().campaignTitle(), QString());
    EXPECT_FALSE(library->models().picker().isCampaignLocked());
    EXPECT_FALSE(library->models().picker().isCampaignSelectionMode());
}

// The demo world has a scheduled campaign and a real run of another one.
TEST(RootViewLockTest, TheSelectedCampaignIsLockedWhileScheduledOrRunning)
{
    shots::DemoWorld demo;
    AppServices &services = demo.services();
    ASSERT_TRUE(services.sending().runState().running);
    RootView view(services);
    // Does what the fixture's select() does, for services that belong to the demo world.
    const auto select = [&](const std::optional<QUuid> &id) {
        CampaignStoredState state = services.store().makeStoredState();
        state.selectedCampaignID = id;
        services.store().replaceState(state);
    };
    // A run locks the campaign it is sending and no other: the draft stays open while the run goes
    // on.
    const struct
    {
        const char *name;
        std::optional<QUuid> selected;
        bool locked;
    } rows[] = {
        {"none", std::nullopt, false},
        {"scheduled", demo.campaigns().scheduled, true},
        {"run of this campaign", demo.campaigns().running, true},
        {"run of another campaign", demo.campaigns().draft, false},
    };
    // The library is the page for every row here, also with nothing selected, where the campaigns
    // tab would show the empty state.
    view.navigation().setActiveSidebarTab(SidebarTab::contacts);
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        select(row.selected);
        EXPECT_EQ(view.controller().isSelectedCampaignLocked(), row.locked);
        // Fetched again for each row, because another selected campaign brings another library and
        // the old pointer may no longer be valid.
        auto *library = qobject_cast<ContactLibraryView *>(view.detailPane().currentWidget());
        ASSERT_NE(library, nullptr);
        EXPECT_EQ(library->models().picker().isCampaignLocked(), row.locked);
    }

    // Finishing setup leaves a locked campaign's senders alone.
    for (const QUuid &locked : {demo.campaigns().scheduled, demo.campaigns().running}) {
        select(locked);
        // A copy, since finishing could change the campaign in the store.
        const Campaign before = *services.store().selectedCampaign();
        view.controller().finishSetup(u"ny@nordljus.example"_s);
        EXPECT_EQ(senderAddresses(*services.store().selectedCampaign()), senderAddresses(before));
    }
}

// The life-cycle hooks, with the window's phase reported directly.
class RootLifecycleTest : public RootViewTest
{
protected:
    // Marks the view as shown and then reports the first phase. The tracker only records that one,
    // so a test starts in `phase` without any reaction to it.
    void show(ScenePhase phase)
    {
        m_view->lifecycle().viewShown();
        m_view->scenePhase().report(phase);
    }
    // Reports a change. Repeating the current phase has no effect, since the tracker passes on
    // changes only.
    void phase(ScenePhase phase) { m_view->scenePhase().report(phase); }
    MailService &mail() { return m_services->mailService(); }
    // Counts the connection checks that start from now on.
    void countChecks()
    {
        // The mail service is both the sender and the context, so the connection ends with it. The
        // counter is not set back here, and a second call would count each check twice.
        QObject::connect(&mail(), &MailService::connectionStateChanged, &mail(), [this] {
            // Counts the moment a check begins; how it ends is another state and is not counted.
            if (mail().connectionState() == MailService::ConnectionState::checking())
                ++m_checks;
        });
    }
    int m_checks = 0;
    // Waits for the check under way, starting none.
    void finishCheck()
    {
        // Asking again while a check runs waits for that one. The condition matters: with none
        // under way the same call would start a new check.
        if (mail().isCheckingConnection())
            QCoro::waitFor(mail().refreshConnection());
    }
    // True once the save has been handed on. It does not say that the file has been written.
    bool saved() const { return !m_services->store().hasPendingSave(); }
    // A save waiting for the typing pause, which the virtual clock never ends by itself.
    void makePending() { m_services->store().scheduleSave(StorePersistence::SaveTiming::afterTypingPause); }
};

// With the terms not accepted, neither scheduling nor a connection check may start, but unsaved
// data must still be written when the window is left.
TEST_F(RootLifecycleTest, FirstLaunchSchedulesNothingAndChecksNothingButStillWrites)
{
    makeView();
    show(ScenePhase::active);
    mail().setRefreshConnectionOnNextActivation(true);
    phase(ScenePhase::background);
    phase(ScenePhase::active);
    QCoreApplication::processEvents();
    EXPECT_FALSE(m_services->sending().isSchedulingOn());
    EXPECT_EQ(mail().connectionState(), MailService::ConnectionState::unchecked());
    // The request is kept, not dropped: coming back to the front does not serve it while setup is
    // unfinished.
    EXPECT_TRUE(mail().refreshConnectionOnNextActivation());

    makePending();
    phase(ScenePhase::inactive);
    EXPECT_TRUE(saved());
}

// Scheduling asks for the current terms alone, while the connection check also asks for a
// completed setup. With 1.4 scheduling is on and with 1.3 it is off; neither checks the
// connection.
TEST_F(RootLifecycleTest, DeferredSetupSchedulesButChecksNoConnection)
{
    for (const QString &older : {u"1.4"_s, u"1.3"_s}) {
        SCOPED_TRACE(older.toStdString());
        // Replaced before makeView(), because the services are made with the settings that stand
        // at that moment.
        m_settings = SettingsStore::inMemory();
        m_settings->setValue(rootTermsKey, older);
        m_settings->setValue(rootDeferredKey, true);
        m_view.reset();
        makeView();
        show(ScenePhase::active);
        QCoreApplication::processEvents();
        EXPECT_EQ(m_services->sending().isSchedulingOn(), older == u"1.4"_s);
        EXPECT_EQ(mail().connectionState(), MailService::ConnectionState::unchecked());
        m_view.reset();
        m_services.reset();
    }
}

TEST_F(RootLifecycleTest, CompletedSetupChecksAnUncheckedConnectionOnceAndNeverADeniedOne)
{
    acceptTermsAndSetup();
    makeView();
    // Set before the view is shown, so that the first check already ends in a denial.
    m_services->mailClient().setFault(SimulatedMailFault::automationDenied);
    countChecks();
    show(ScenePhase::active);
    EXPECT_EQ(m_checks, 0); // after one turn of the event loop
    QCoreApplication::processEvents();
    // The check is put off to the event loop, so the count is 0 right after showing and 1 after
    // this turn.
    EXPECT_EQ(m_checks, 1);
    finishCheck();
    EXPECT_EQ(mail().connectionState(), MailService::ConnectionState::denied());
    EXPECT_EQ(m_checks, 1);

    // Shown anew while denied: no check.
    m_view.reset();
    // A new view over the same services: the mail service still knows of the denial, and the count
    // goes on from 1.
    m_view = std::make_unique<RootView>(*m_services);
    show(ScenePhase::active);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_checks, 1);
    EXPECT_EQ(mail().connectionState(), MailService::ConnectionState::denied());
}

// Completing the setup while the window is open must start the check that showing the window held
// back.
TEST_F(RootLifecycleTest, FinishingSetupChecksTheConnection)
{
    m_settings->setValue(rootTermsKey, u"1.4"_s);
    // The assistant's last step, with a test address: "Slutför inställningen" finishes.
    m_settings->setValue(u"kestrelay.setup.step"_s, 3);
    // Pressing the continue button on this step finishes the setup, as the check that follows
    // shows.
    m_settings->setValue(u"testRecipientEmail"_s, u"test@kund.se"_s);
    makeView();
    countChecks();
    show(ScenePhase::active);
    QCoreApplication::processEvents();
    // Setup is not completed yet, so showing the window starts nothing, not even after a turn of
    // the event loop.
    EXPECT_EQ(m_checks, 0);
    m_view->findChild<QPushButton *>(u"setup-continue-button"_s)->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_checks, 1);
    finishCheck();
    // Waiting for the check must not have started a second one.
    EXPECT_EQ(m_checks, 1);
}

TEST_F(RootLifecycleTest, ARefreshRequestIsServedOnceOnActivation)
{
    acceptTermsAndSetup();
    makeView();
    m_services->mailClient().setFault(SimulatedMailFault::automationDenied);
    // Ends in a denial before counting begins. An unchecked connection would be checked just by
    // showing the window and would blur the count.
    QCoro::waitFor(mail().refreshConnection());
    countChecks();
    show(ScenePhase::inactive);

    // Active with no request: nothing.
    phase(ScenePhase::active);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_checks, 0);

    // Background straight to active: the request is served, nothing is written.
    phase(ScenePhase::background);
    makePending();
    mail().setRefreshConnectionOnNextActivation(true);
    phase(ScenePhase::active);
    // Going from background to active does not leave the active phase, so the save keeps waiting.
    EXPECT_FALSE(saved());
    // Cleared as it is served, which is what keeps the next activation from checking again.
    EXPECT_FALSE(mail().refreshConnectionOnNextActivation());
    // Started directly by the change of phase, with no turn of the event loop, unlike the check
    // when the window is first shown.
    EXPECT_EQ(m_checks, 1);
    finishCheck();

    // Served once: the next activation checks nothing.
    phase(ScenePhase::inactive);
    phase(ScenePhase::active);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_checks, 1);
}

TEST_F(RootLifecycleTest, LeavingActiveWritesOnEveryChangeAndTheFirstShowRunsNothing)
{
    acceptTermsAndSetup();
    makeView();
    mail().setRefreshConnectionOnNextActivation(true);
    makePending();
    show(ScenePhase::active); // the first phase is only recorded
    EXPECT_FALSE(saved());
    // The request survives as well: recording the first phase does not count as an activation.
    EXPECT_TRUE(mail().refreshConnectionOnNextActivation());

    // Both steps away from the front write: active to inactive here, and inactive to background
    // below with a fresh save waiting.
    phase(ScenePhase::inactive);
    EXPECT_TRUE(saved());
    makePending();
    phase(ScenePhase::background);
    EXPECT_TRUE(saved());

    makePending();
    // Taking the view down writes too, for a window that closes without a change of phase before
    // it.
    m_view.reset(); // the view goes away
    EXPECT_TRUE(saved());
}

// Leaving must hand over the save without blocking the GUI thread. The writer is held back and is
// released only by a timer, so a leave that blocked would wait for a release that cannot come.
TEST_F(RootLifecycleTest, LeavingTheWindowAwaitsItsSaveWhileTheEventLoopTurns)
{
    m_services = makeServices();
    // A folder of its own, so that this store and the one in m_services do not write the same
    // file.
    const QString folder = QDir(m_dir.path()).filePath(u"Slow"_s);
    auto writes = std::make_shared<RecordingWriter::Log>();
    // Writes now stop in the writer until releaseWrites() is called.
    writes->holdWrites();
    CampaignStore store(folder, m_settings, m_clock, LocalizationBundle::main(),
                        std::make_unique<RecordingWriter>(
                            writes, std::make_unique<StoreFileWriter>(StorePaths::inFolder(folder), m_clock)));
    // The life cycle alone, without a view. It is declared after the store it refers to and so is
    // destroyed before it.
    RootLifecycle lifecycle({*m_settings, store, mail()});
    lifecycle.viewShown();

    struct Case
    {
        const char *name;
        std::function<void()> leave;
    };
    const Case cases[] = {
        {"the window goes inactive", [&] { lifecycle.scenePhaseChanged(ScenePhase::inactive); }},
        {"the window goes to the background", [&] { lifecycle.scenePhaseChanged(ScenePhase::background); }},
        {"the view goes away", [&] { lifecycle.viewDisappeared(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The log grows from case to case, so each case compares with its own starting count.
        const qsizetype before = writes->count();
        store.scheduleSave(CampaignStore::SaveTiming::afterTypingPause);
        bool turnedWhileHeld = false;
        // Only a turn of the event loop opens the gate.
        QTimer::singleShot(0, &store, [&] {
            // An unchanged count proves that the event loop turned while the write was still held.
            turnedWhileHeld = writes->count() == before;
            writes->releaseWrites();
        });

        c.leave();
        EXPECT_FALSE(store.hasPendingSave()) << "the save was handed to the writer";
        // The timer fires during the call above if that turns the event loop, and otherwise here.
        QCoreApplication::processEvents();
        EXPECT_TRUE(turnedWhileHeld);

        store.waitForQueuedWrites();
        // Exactly one write for each way of leaving: none lost and none doubled.
        EXPECT_EQ(writes->count(), before + 1);
    }
}

TEST(ScenePhaseTrackerTest, ThePhaseFollowsActivationAndVisibility)
{
    // The third argument tells active from inactive in the first two rows. The third row shows the
    // second argument overriding it, and the last one gives background when the first is false.
    EXPECT_EQ(ScenePhaseTracker::phaseFor(true, false, true), ScenePhase::active);
    EXPECT_EQ(ScenePhaseTracker::phaseFor(true, false, false), ScenePhase::inactive);
    EXPECT_EQ(ScenePhaseTracker::phaseFor(true, true, true), ScenePhase::background);
    EXPECT_EQ(ScenePhaseTracker::phaseFor(false, false, false), ScenePhase::background);

    ScenePhaseTracker tracker;
    QList<std::pair<ScenePhase, ScenePhase>> changes;
    QObject::connect(&tracker, &ScenePhaseTracker::phaseChanged, [&](ScenePhase from, ScenePhase to) {
        changes.append({from, to});
    });
    // The first report sets the phase without a signal and the second repeats it, so three reports
    // give a single change, from active to background.
    tracker.report(ScenePhase::active);
    tracker.report(ScenePhase::active);
    tracker.report(ScenePhase::background);
    EXPECT_EQ(changes, (QList<std::pair<ScenePhase, ScenePhase>>{{ScenePhase::active, ScenePhase::background}}));

    QWidget window;
    ScenePhaseTracker watching;
    watching.watch(&window);
    // Watching a window that is not shown yet gives no phase, so the first one comes with show().
    EXPECT_FALSE(watching.phase().has_value());
    window.show();
    // Whether the window also becomes active depends on the platform, so the test asks only for
    // some phase.
    ASSERT_TRUE(watching.phase());
    window.hide();
    EXPECT_EQ(watching.phase(), ScenePhase::background);
}

} // namespace

// In the whole window, not only the view: the first focus is the checkbox, never quit, and Tab
// then runs through the gate's controls and comes back round without leaving the gate.
TEST_F(RootViewTest, TheTermsGateTakesTheFirstFocusInTheWindowAndTabFollowsItsLayout)
{
    makeView();
    m_view->resize(1440, 900);
    m_view->show();
    m_view->activateWindow();
    // Qt has a focus widget only in an active window, so the focus is read after the activation
    // has arrived.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_view.get()));
    ASSERT_EQ(page(), DetailPage::terms);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), u"terms-accept-checkbox"_s);

    // Tab passes over disabled widgets. With the tick the accept button is enabled and takes its
    // place in the order.
    m_view->findChild<QCheckBox *>(u"terms-accept-checkbox"_s)->setChecked(true);
    QStringList order;
    // Five other controls and one step back to the checkbox make six. Each key goes to the widget
    // that has the focus at that moment.
    for (int step = 0; step < 6; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order.append(QApplication::focusWidget()->objectName());
    }
    // The terms themselves take the focus once, to be scrolled by keyboard, and pass it on.
    EXPECT_EQ(order,
              (QStringList{u"terms-accept-button"_s, u"terms-quit-button"_s, u"terms-open-web"_s, u"terms-privacy"_s,
                           u"terms-text"_s, u"terms-accept-checkbox"_s}));
}
