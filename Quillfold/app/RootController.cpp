/*
 * Decides what the main window shows and carries out the actions of its screens. It caches
 * nothing: each answer is worked out afresh from the settings, the store, the sending service and
 * the navigation. The terms gate comes first, then the setup flags requested, completed and
 * deferred decide together about the assistant. Actions write to those same objects and draw
 * nothing, so views learn of a change through the objects' own signals. Campaigns are looked up by
 * id and handed out as copies.
 */
#include "app/RootController.h"

#include "app/SetupSettings.h"
#include "foundation/Localization.h"
#include "foundation/SettingsStore.h"
#include "mail/MailService.h"
#include "model/CampaignLanguage.h"
#include "platform/Announcer.h"
#include "platform/Clock.h"
#include "sending/SendingService.h"
#include "store/CampaignStore.h"

namespace kestrelay {

namespace {

// Turns a UTF-16 constant into the QString the settings calls take; acceptTerms() uses it for the
// version text as well as for key names.
QString key(const char16_t *name)
{
    return QString::fromUtf16(name);
}

} // namespace

RootController::RootController(Services services, RootNavigation &navigation)
    : m_services(services)
    , m_navigation(navigation)
{}

bool RootController::termsAccepted() const
{
    return SetupSettings::termsAccepted(m_services.settings);
}

bool RootController::shouldShowSetupAssistant() const
{
    const SettingsStore &settings = m_services.settings;
    // Requested outranks the other two flags, so a completed setup can be reopened. Example: with
    // completed true the answer is no; resumeSetup() sets requested and it becomes yes;
    // finishSetup() clears requested and it is no again.
    if (settings.boolean(key(SetupSettings::requestedKey)))
        return true;
    if (settings.boolean(key(SetupSettings::completedKey)))
        return false;
    // Reached with requested and completed both false: the assistant then shows unless setup was
    // postponed.
    return !settings.boolean(key(SetupSettings::deferredKey));
}

DetailPage RootController::detailPage() const
{
    if (!termsAccepted())
        return DetailPage::terms;
    if (shouldShowSetupAssistant())
        return DetailPage::setupAssistant;
    if (m_navigation.activeSidebarTab() == SidebarTab::contacts)
        return DetailPage::contactLibrary;
    // A selected id that matches no campaign gives the empty state, just as no selection does.
    return selectedCampaign() ? DetailPage::workspace : DetailPage::emptyState;
}

std::optional<Campaign> RootController::selectedCampaign() const
{
    const std::optional<QUuid> selected = m_services.store.selectedCampaignID();
    if (!selected)
        return std::nullopt;
    for (const Campaign &campaign : m_services.store.campaigns()) {
        if (campaign.id == *selected)
            return campaign;
    }
    return std::nullopt;
}

bool RootController::isSelectedCampaignLocked() const
{
    const std::optional<Campaign> campaign = selectedCampaign();
    if (!campaign)
        return false;
    // A schedule locks the campaign even while nothing is being sent.
    if (campaign->isScheduled())
        return true;
    return m_services.sending.runState().isRunning(campaign->id);
}

void RootController::acceptTerms()
{
    SettingsStore &settings = m_services.settings;
    settings.setValue(key(SetupSettings::termsAcceptedVersionKey), key(SetupSettings::currentTermsVersion));
    settings.setValue(key(SetupSettings::termsAcceptedAtKey), m_services.clock.now().unixSeconds());
    m_services.announcer.announce(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Licensvillkoren är godkända.")),
                                  AnnouncementPriority::medium);
}

void RootController::finishSetup(const QString &defaultSenderAddress)
{
    // Trimmed first, so an address of blanks counts as empty: the senders are left alone and setup
    // is completed all the same.
    const QString address = defaultSenderAddress.trimmed();
    const std::optional<Campaign> campaign = selectedCampaign();
    // A scheduled or running campaign keeps its senders: a new one would void its schedule or
    // change a run under way.
    if (!address.isEmpty() && campaign && !isSelectedCampaignLocked()) {
        // One active sender with a profile in the mail configuration is enough to keep the whole
        // list: with A unknown and B known, the loop stops at B and nothing is replaced. The
        // starter example skips the loop, so its senders give way to the address. A campaign
        // without active senders ends up the same way.
        bool keepsSenders = false;
        if (!campaign->isStarterExample.value_or(false)) {
            for (const CampaignSender &sender : campaign->activeSenders()) {
                if (m_services.mailService.configuration().senderProfile(sender.address)) {
                    keepsSenders = true;
                    break;
                }
            }
        }
        if (!keepsSenders)
            m_services.store.setSingleSender(campaign->id, address);
    }

    SettingsStore &settings = m_services.settings;
    settings.setValue(key(SetupSettings::completedKey), true);
    settings.setValue(key(SetupSettings::deferredKey), false);
    // Left true, this flag would outrank completed and keep the assistant open.
    settings.setValue(key(SetupSettings::requestedKey), false);
    // A later request starts the assistant from its first step again.
    settings.setValue(key(SetupSettings::stepKey), 0);
    m_navigation.setActiveSidebarTab(SidebarTab::campaigns);
    m_services.announcer.announce(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kestrelay är inställt och redo.")),
                                  AnnouncementPriority::medium);
}

void RootController::deferSetup()
{
    m_services.settings.setValue(key(SetupSettings::deferredKey), true);
    // Requested has to be cleared too, or it would outrank the postponement. The stored step is
    // not touched, so the assistant can continue there.
    m_services.settings.setValue(key(SetupSettings::requestedKey), false);
    m_services.announcer.announce(
        uiText(QT_TRANSLATE_NOOP("Kestrelay", "Inställningen sparades. Du kan fortsätta senare.")),
        AnnouncementPriority::medium);
}

void RootController::showContactsForCampaign(const std::optional<QUuid> &listID)
{
    m_navigation.setSelectedContactListID(listID);
    m_navigation.setContactEntryContext(ContactEntryContext::campaignPicker);
    // The tab changes last: whoever reacts to its signal already finds the list and the context in
    // place.
    m_navigation.setActiveSidebarTab(SidebarTab::contacts);
}

void RootController::returnToCampaigns()
{
    m_navigation.setContactEntryContext(ContactEntryContext::library);
    m_navigation.setActiveSidebarTab(SidebarTab::campaigns);
}

QString RootController::setupLanguageCode()
{
    return CampaignLanguage::defaultCode(CampaignLanguage::preferredLanguages());
}

bool RootController::isGateShown() const
{
    return !termsAccepted() || shouldShowSetupAssistant();
}

bool RootController::showsSetupBanner() const
{
    return !isGateShown() && !m_services.settings.boolean(key(SetupSettings::completedKey));
}

std::optional<Campaign> RootController::runningBannerCampaign() const
{
    const SendRunState &run = m_services.sending.runState();
    // An id alone is not enough; the run must also be marked as running.
    if (!run.running || !run.activeCampaignID)
        return std::nullopt;
    for (const Campaign &campaign : m_services.store.campaigns()) {
        if (campaign.id == *run.activeCampaignID)
            return campaign;
    }
    return std::nullopt;
}

void RootController::showAllContacts()
{
    m_navigation.setSelectedContactListID(std::nullopt);
    m_navigation.setContactEntryContext(ContactEntryContext::library);
    m_navigation.setActiveSidebarTab(SidebarTab::contacts);
}

void RootController::selectRunningCampaign(const QUuid &campaignID)
{
    m_services.store.setSelectedCampaignID(campaignID);
}

void RootController::resumeSetup()
{
    // Completed and deferred keep their values, since requested outranks both. If setup was
    // completed before, it still counts as completed when the user then postpones it again.
    m_services.settings.setValue(key(SetupSettings::requestedKey), true);
}

void RootController::requestNewContactList()
{
    m_navigation.requestContactListCreation();
}

QString RootController::newItemTitle() const
{
    if (m_navigation.activeSidebarTab() == SidebarTab::contacts)
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ny kontaktlista"));
    return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Nytt utskick"));
}

void RootController::performNewItem()
{
    // Until the store has loaded, what it holds is not the user's data, and it would be replaced.
    if (m_services.store.isLoading())
        return;
    if (m_navigation.activeSidebarTab() == SidebarTab::contacts)
        requestNewContactList();
    else
        m_services.store.createCampaign();
}

bool RootController::canDuplicateSelectedCampaign() const
{
    if (m_navigation.activeSidebarTab() != SidebarTab::campaigns)
        return false;
    const std::optional<Campaign> campaign = selectedCampaign();
    // With no run the active id is empty and differs from the campaign's, so duplicating is
    // allowed. A scheduled campaign may be duplicated too, although it is locked for changes.
    return campaign && m_services.sending.runState().activeCampaignID != campaign->id;
}

void RootController::duplicateSelectedCampaign()
{
    // The enabled state a command carries was worked out when it was published, and a run may have
    // begun since.
    if (!canDuplicateSelectedCampaign())
        return;
    if (const std::optional<QUuid> selected = m_services.store.selectedCampaignID())
        m_services.store.duplicateCampaign(*selected);
}

} // namespace kestrelay
