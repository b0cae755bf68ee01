#pragma once

#include "app/RootNavigation.h"
#include "model/Campaign.h"

#include <QString>
#include <QUuid>

#include <optional>

// What the main window's detail pane shows and the actions its screens call back into: the chain
// of gates (terms of use, setup assistant, contact library, the selected campaign, an empty
// state), accepting the terms, finishing or postponing setup, whether the selected campaign is
// locked, and moving between the campaign and the contacts. Widget-free; the pane asks it and
// redraws on the signals of the settings, the store, the sending service and the navigation. GUI thread.
namespace kestrelay {

class Announcer;
class CampaignStore;
class Clock;
class MailService;
class SendingService;
class SettingsStore;

enum class DetailPage { terms, setupAssistant, contactLibrary, workspace, emptyState };

class RootController
{
public:
    struct Services
    {
        SettingsStore &settings;
        CampaignStore &store;
        MailService &mailService;
        SendingService &sending;
        Announcer &announcer;
        Clock &clock;
    };

    RootController(Services services, RootNavigation &navigation);

    // The first gate that applies, in this order: terms not accepted in the current version,
    // the assistant, the contacts tab, a selected campaign that exists, else the empty state.
    DetailPage detailPage() const;
    // The stored version equals the current one; any other text, older or newer, does not count.
    bool termsAccepted() const;
    // Asked for again: yes; else completed: no; else unless postponed.
    bool shouldShowSetupAssistant() const;
    // The first campaign in list order with the selected id; none when the id matches nothing.
    std::optional<Campaign> selectedCampaign() const;
    // Scheduled, or the one the engine is running; false with no selected campaign.
    bool isSelectedCampaignLocked() const;
    // The terms or the setup assistant cover the window: the sidebar is dimmed and inert, and
    // its footer and add button are absent.
    bool isGateShown() const;
    // "Slutför inställningen": no gate, and setup is not completed (so it was postponed).
    bool showsSetupBanner() const;
    // The campaign the engine is sending, when the store still has it.
    std::optional<Campaign> runningBannerCampaign() const;

    // Stores the current version and the moment, and announces it.
    void acceptTerms();
    // Gives the selected campaign the address as its single sender where that cannot take a
    // sender the user has set up (the starter example, no senders, or none the mail client
    // knows), unless the campaign is locked; then completes setup and shows the campaigns.
    void finishSetup(const QString &defaultSenderAddress);
    // Postpones setup; a later request reopens it at the stored step.
    void deferSetup();
    // Opens the contact library to pick recipients for the selected campaign.
    void showContactsForCampaign(const std::optional<QUuid> &listID);
    // Leaves the contact library for the campaigns; the selected list stays.
    void returnToCampaigns();
    // All contacts in the library, browsing.
    void showAllContacts();
    // Selects the campaign; the tab stays.
    void selectRunningCampaign(const QUuid &campaignID);
    // Asks for the setup assistant again.
    void resumeSetup();
    // Asks the contact library for one new list.
    void requestNewContactList();

    // The new-item command: "Ny kontaktlista" on the contacts tab, else "Nytt utskick"; it reads
    // the tab when it runs, and does nothing while the store is still loading.
    QString newItemTitle() const;
    void performNewItem();
    // On the campaigns tab, with a selected campaign the engine is not sending.
    bool canDuplicateSelectedCampaign() const;
    // Decides again when it runs; does nothing when it may not.
    void duplicateSelectedCampaign();

    // The assistant's language: the first of the system's preferred languages the campaigns know.
    static QString setupLanguageCode();

private:
    Services m_services;
    RootNavigation &m_navigation;
};

} // namespace kestrelay
