/*
 * Shows one page at a time in the detail column and swaps it when the controller's answer changes.
 * Signals from the settings, the store, the sending service and the navigation lead to refresh(),
 * which compares page, campaign and loading state with what is shown. If all are the same, only
 * the contact library's inputs are updated; otherwise the old page is wound up, makePage() builds
 * the next one and the old one is deleted later. The pages act through callbacks to the
 * controller, the store or the navigation, and do not switch the pane themselves.
 */
#include "app/DetailPane.h"

#include "app/AppLanguage.h"
#include "app/AppServices.h"
#include "app/CommandRegistry.h"
#include "app/LegalScreens.h"
#include "app/LoadingPlaceholder.h"
#include "app/Relauncher.h"
#include "app/RootNavigation.h"
#include "app/ScenePhaseTracker.h"
#include "foundation/Localization.h"
#include "foundation/SettingsNotifier.h"
#include "foundation/SettingsStore.h"
#include "sending/SendingService.h"
#include "store/CampaignDocument.h"
#include "store/CampaignDocuments.h"
#include "store/CampaignStore.h"
#include "store/ContactLibraryDocument.h"
#include "views/components/AccessibilityPreferences.h"
#include "views/components/EmptyStateView.h"
#include "views/components/Motion.h"
#include "views/components/WebLinks.h"
#include "views/contacts/ContactLibraryView.h"
#include "views/settings/KestrelaySetupAssistant.h"
#include "views/settings/SenderSheets.h"
#include "views/workspace/CampaignWorkspace.h"

#include <QLabel>
#include <QLocale>
#include <QPropertyAnimation>
#include <QScopedValueRollback>

using namespace Qt::StringLiterals;

namespace kestrelay {

// The sender sheets are made once here and lent to the setup assistant and each workspace as a
// plain pointer, so they outlast the single page. The closing refresh() puts the first page in
// place before the constructor returns.
DetailPane::DetailPane(AppServices &services, RootController &controller, RootNavigation &navigation,
                       ScenePhaseTracker &scenePhase, QWidget *parent)
    : QStackedWidget(parent)
    , m_services(services)
    , m_controller(controller)
    , m_navigation(navigation)
    , m_scenePhase(scenePhase)
    , m_senderSheets(
          std::make_unique<SenderSheets>(SenderSheetServices{.mailService = services.mailService(),
                                                             .clock = services.clock(),
                                                             .editorBus = services.editorBus(),
                                                             .commandContext = &services.editorCommandContext()}))
{
    setObjectName(u"detail-pane"_s);
    connect(&services.settings()->notifier(), &SettingsNotifier::changed, this, &DetailPane::refresh);
    connect(&services.store(), &CampaignStore::campaignsChanged, this, &DetailPane::refresh);
    connect(&services.store(), &CampaignStore::loadingFinished, this, &DetailPane::refresh);
    services.sending().followRunActivity(this, [this] { refresh(); });
    connect(&navigation, &RootNavigation::activeSidebarTabChanged, this, &DetailPane::refresh);
    connect(&navigation, &RootNavigation::contactEntryContextChanged, this, &DetailPane::refresh);
    connect(&navigation, &RootNavigation::selectedContactListIDChanged, this, &DetailPane::refresh);
    connect(&navigation, &RootNavigation::contactListCreationRequestChanged, this, &DetailPane::refresh);
    refresh();
}

// Defined here because the header only declares SenderSheets, and the unique_ptr needs the full
// type to delete it.
DetailPane::~DetailPane() = default;

// The order of steps matters: m_page and m_pageCampaignID describe the page being left until they
// are overwritten halfway down, and the commit and the fade-out above that point read them as
// such.
void DetailPane::refresh()
{
    if (m_committingLeftCampaign)
        return;
    const DetailPage page = m_controller.detailPage();
    const auto isGate = [](DetailPage shown) {
        return shown == DetailPage::terms || shown == DetailPage::setupAssistant;
    };
    // The gates need nothing of the store; what lies behind them waits for it.
    const bool loading = !isGate(page) && m_services.store().isLoading();
    // The workspace belongs to one campaign, the library to one selected campaign.
    std::optional<QUuid> campaignID;
    // Left empty for the other pages and while loading, so that choosing another campaign does not
    // rebuild a page that does not depend on one.
    if (!loading && (page == DetailPage::workspace || page == DetailPage::contactLibrary))
        campaignID = m_services.store().selectedCampaignID();

    // Going from campaign A to B inside the workspace gives the same page but another id, so it
    // falls through and the workspace is remade. The test of m_current lets the very first call
    // through, even when the page equals the initial emptyState.
    if (m_current && page == m_page && campaignID == m_pageCampaignID && loading == m_showsLoading) {
        updateLibraryInputs();
        return;
    }
    // Looks at the kind of page only. Another campaign, or the end of loading on the same page,
    // remakes the view but neither fades nor emits pageChanged.
    const bool changed = !m_current || page != m_page;
    // Leaving a campaign's workspace writes the typing it still holds before anything else shows.
    if (m_page == DetailPage::workspace && m_pageCampaignID) {
        // Looks up without opening: a campaign that has no document here has nothing to commit.
        if (CampaignDocument *left = m_services.documents().find(*m_pageCampaignID)) {
            // Resets the flag on every way out of this block; left set, it would make each later
            // refresh() return at once.
            const QScopedValueRollback<bool> committing(m_committingLeftCampaign, true);
            left->commit();
        }
    }
    QWidget *old = m_current;
    // A window opens on its page at once; only a gate view that comes or goes fades.
    const bool moves = old && changed && !m_services.accessibilityPreferences().reducesMotion();
    // Taken now, while the gate is still the current widget with its geometry. Going from the
    // terms to the setup assistant does both: the terms fade out here and the assistant fades in
    // below.
    if (moves && isGate(m_page))
        fadeOutGate(*old);
    // Leaving the contact library ends an import it is still reading, and says so.
    if (m_library)
        m_library->leave();
    m_page = page;
    m_pageCampaignID = campaignID;
    m_showsLoading = loading;
    if (loading) {
        // Keeps updateLibraryInputs() away from the old library, which lives on until its deferred
        // deletion.
        m_library = nullptr;
        m_current = new LoadingPlaceholder(u"detail-loading"_s);
    } else {
        m_current = makePage(page, campaignID);
    }
    addWidget(m_current);
    if (moves && isGate(page))
        Motion::fadeIn(*m_current, Motion::gateChange, true);
    setCurrentWidget(m_current);
    // Deleted later, not at once, because the call may come from the old page itself: accepting
    // the terms, for instance, runs a callback of the view that is leaving. Removing a widget from
    // the stack does not delete it.
    if (old) {
        removeWidget(old);
        old->deleteLater();
    }
    // The new page was added after the picture and would otherwise cover it.
    if (m_fadingGate)
        m_fadingGate->raise();
    // Comes last, so that a receiver finds page() and the shown widget already up to date.
    if (changed)
        emit pageChanged(page);
}

// Returns a new page without a parent; addWidget() in refresh() takes it over. The workspace case
// reads selectedID without a test, so that page must come with a selected campaign, while the
// library also works without one.
QWidget *DetailPane::makePage(DetailPage page, const std::optional<QUuid> &selectedID)
{
    m_library = nullptr;
    switch (page) {
    case DetailPage::terms: {
        const LocalizationBundle &bundle = LocalizationBundle::main();
        // Quitting closes the main window, as the menu's quit does: that is the application.
        return new LicenseAgreementView(LegalScreens::termsInputs(
            currentAppLanguageCode(QLocale().uiLanguages(), bundle), bundle,
            [this](const QUrl &url) {
                WebLinks::open(
                    this, [this](const QUrl &page) { return m_services.openUrl(page); }, url);
            },
            [this] { m_controller.acceptTerms(); }, [this] { window()->close(); }));
    }
    case DetailPage::setupAssistant: {
        auto *assistant = new KestrelaySetupAssistant({
            .services = {.mailService = m_services.mailService(),
                         .clock = m_services.clock(),
                         .editorBus = m_services.editorBus(),
                         .commandContext = &m_services.editorCommandContext()},
            .finish = [this](const QString &address) { m_controller.finishSetup(address); },
            .deferSetup = [this] { m_controller.deferSetup(); },
            .settings = *m_services.settings(),
            .languageCode = RootController::setupLanguageCode(),
            .senderSheets = m_senderSheets.get(),
            .preferences = &m_services.accessibilityPreferences(),
            .access = {.relaunch = Relauncher::startNewInstance, .quit = [this] { window()->close(); }},
        });
        // Coming back from the system settings is what brings a new accessibility trust in.
        connect(&m_scenePhase, &ScenePhaseTracker::phaseChanged, assistant, [assistant](ScenePhase, ScenePhase phase) {
            if (phase == ScenePhase::active)
                assistant->sceneBecameActive();
        });
        return assistant;
    }
    case DetailPage::contactLibrary: {
        // The get and set functions go straight to the navigation, so library and sidebar share
        // one selected list and neither holds a copy of its own.
        m_library = new ContactLibraryView({
            .document = m_services.contactLibrary(),
            .settings = *m_services.settings(),
            .clock = m_services.clock(),
            .announcer = m_services.announcer(),
            .campaign = selectedID ? &m_services.documents().open(*selectedID) : nullptr,
            .externalSelectedListID = ContactListSelection{
                .get = [this] { return m_navigation.selectedContactListID(); },
                .set = [this](const std::optional<QUuid> &listID) { m_navigation.setSelectedContactListID(listID); }},
            .createListRequest = m_navigation.contactListCreationRequest(),
            .done = [this] { m_controller.returnToCampaigns(); },
            .accessibility = &m_services.accessibilityPreferences(),
            .revealer = &m_services.fileRevealer(),
        });
        // The menus' contact commands act on the shown library; the value goes with it.
        const auto publish = [this, library = m_library.data()] {
            if (CommandRegistry *registry = CommandRegistry::forWidget(this))
                registry->publishContacts(*library, library->models().library().commands());
        };
        // Published once by hand, as the signal connected below reports only later changes.
        publish();
        connect(&m_library->models().library(), &ContactLibraryModel::commandsChanged, m_library, publish);
        // Gives the new library its campaign title, lock and selection mode before it is first
        // shown; refresh() uses the same method while the page stays.
        updateLibraryInputs();
        return m_library;
    }
    case DetailPage::workspace: {
        auto *workspace = new CampaignWorkspace(
            {.document = m_services.documents().open(*selectedID),
             .mailService = m_services.mailService(),
             .sending = m_services.sending(),
             .editorBus = m_services.editorBus(),
             .clock = m_services.clock(),
             .announcer = m_services.announcer(),
             .showContacts =
                 [this](const std::optional<QUuid> &listID) { m_controller.showContactsForCampaign(listID); },
             .accessibility = &m_services.accessibilityPreferences(),
             .settings = m_services.settings(),
             .senderSheets = m_senderSheets.get(),
             .editorCommandContext = &m_services.editorCommandContext(),
             // On the next turn: the selection replaces this workspace, whose button asked.
             .showCampaign =
                 [this](const QUuid &campaignID) {
                     // The pane is the receiver, not the workspace, so the call still arrives if
                     // the workspace goes first and is dropped if the pane goes.
                     QMetaObject::invokeMethod(
                         this, [this, campaignID] { m_services.store().setSelectedCampaignID(campaignID); },
                         Qt::QueuedConnection);
                 }});
        // The workflow menu's step commands act on the shown workspace; the value goes with it.
        if (CommandRegistry *registry = CommandRegistry::forWidget(this))
            registry->publishWorkflow(*workspace, CampaignWorkflowCommands::forController(workspace->controller()));
        return workspace;
    }
    case DetailPage::emptyState:
        break;
    }
    // Only emptyState breaks out of the switch and gets here; the other cases return their own
    // page.
    EmptyStateView::Content content;
    content.symbol = u"paperplane"_s;
    content.title = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Skapa ditt första utskick"));
    content.message = uiText(QT_TRANSLATE_NOOP(
        "Kestrelay", "Importera mottagare, skriv ett personligt meddelande och skicka det tryggt via Apple Mail."));
    content.primary = {uiText(QT_TRANSLATE_NOOP("Kestrelay", "Nytt utskick")),
                       [this] { m_services.store().createCampaign(); }};
    return new EmptyStateView(content);
}

// Called on every refresh that keeps the page, so it must be harmless to repeat and does nothing
// when no library is shown. Without a selected campaign the title is empty.
void DetailPane::updateLibraryInputs()
{
    if (!m_library)
        return;
    const std::optional<Campaign> campaign = m_controller.selectedCampaign();
    ContactLibraryModels &models = m_library->models();
    models.picker().setCampaignTitle(campaign ? campaign->title : QString());
    models.picker().setCampaignLocked(m_controller.isSelectedCampaignLocked());
    models.picker().setCampaignSelectionMode(m_navigation.contactEntryContext() == ContactEntryContext::campaignPicker);
    models.selection().setCreateListRequest(m_navigation.contactListCreationRequest());
    // Passes no value: the current list id is to be had through the get function given to the view
    // in makePage().
    models.selection().externalSelectionChanged();
}

void DetailPane::fadeOutGate(QWidget &gate)
{
    // The gate itself goes at once (its actions must not run twice); a picture of it fades.
    if (m_fadingGate)
        m_fadingGate->deleteLater();
    // A child of the pane but no page of the stack, so the stack neither hides nor resizes it; its
    // geometry is copied once from the gate.
    auto *picture = new QLabel(this);
    picture->setObjectName(u"detail-fading-gate"_s);
    picture->setPixmap(gate.grab());
    picture->setGeometry(gate.geometry());
    // Clicks during the fade go through the picture to the new page beneath.
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    picture->show();
    QPropertyAnimation *fade = Motion::fadeOut(*picture, Motion::gateChange, true);
    // The picture is also the receiver, so one that was already deleted by a later fade is not
    // deleted twice. m_fadingGate then turns null by itself.
    connect(fade, &QPropertyAnimation::finished, picture, &QObject::deleteLater);
    m_fadingGate = picture;
}

} // namespace kestrelay
