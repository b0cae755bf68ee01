#pragma once

#include "contacts/ContactList.h"
#include "model/Campaign.h"

#include <QObject>
#include <QUuid>

#include <optional>

// The main window's navigation state, shared by its detail pane, its sidebar and its
// confirmations: which section is shown, which contact list is selected, whether the contacts are
// browsed or picked for the selected campaign, the counter by which the new-item command asks
// the contact library for a new list, and the three records waiting for the user to confirm a
// destructive change (a copy as it was when the confirmation was asked for; the alert is shown
// while a slot holds one). The selected campaign is not here: it is the store's.
// A new window starts on the campaigns in the browsing context, with no list, the counter at 0 and
// empty slots.
namespace kestrelay {

enum class SidebarTab { campaigns, contacts };
enum class ContactEntryContext { library, campaignPicker };

class RootNavigation : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    SidebarTab activeSidebarTab() const { return m_activeSidebarTab; }
    void setActiveSidebarTab(SidebarTab tab);

    const std::optional<QUuid> &selectedContactListID() const { return m_selectedContactListID; }
    void setSelectedContactListID(const std::optional<QUuid> &listID);

    ContactEntryContext contactEntryContext() const { return m_contactEntryContext; }
    void setContactEntryContext(ContactEntryContext context);

    int contactListCreationRequest() const { return m_contactListCreationRequest; }
    void requestContactListCreation();

    const std::optional<Campaign> &deleteCandidate() const { return m_deleteCandidate; }
    void setDeleteCandidate(const std::optional<Campaign> &campaign);
    const std::optional<ContactList> &contactListDeletionCandidate() const { return m_contactListDeletionCandidate; }
    void setContactListDeletionCandidate(const std::optional<ContactList> &list);
    const std::optional<Campaign> &resetExampleCandidate() const { return m_resetExampleCandidate; }
    void setResetExampleCandidate(const std::optional<Campaign> &campaign);

signals:
    // Each emitted only when the value really changed.
    void activeSidebarTabChanged();
    void selectedContactListIDChanged();
    void contactEntryContextChanged();
    void contactListCreationRequestChanged();
    // A slot was filled, refilled or emptied; emptying an empty slot emits nothing.
    void deleteCandidateChanged();
    void contactListDeletionCandidateChanged();
    void resetExampleCandidateChanged();

private:
    SidebarTab m_activeSidebarTab = SidebarTab::campaigns;
    std::optional<QUuid> m_selectedContactListID;
    ContactEntryContext m_contactEntryContext = ContactEntryContext::library;
    int m_contactListCreationRequest = 0;
    std::optional<Campaign> m_deleteCandidate;
    std::optional<ContactList> m_contactListDeletionCandidate;
    std::optional<Campaign> m_resetExampleCandidate;
};

} // namespace kestrelay
