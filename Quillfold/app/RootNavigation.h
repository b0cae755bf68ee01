#pragma once

#include <QObject>
#include <QUuid>

#include <optional>

// The main window's navigation state, shared by its detail pane, its sidebar and its
// confirmations: which section is shown, which contact list is selected, whether the contacts are
// browsed or picked for the selected campaign, and the counter by which the new-item command asks
// the contact library for a new list. The selected campaign is not here: it is the store's.
// A new window starts on the campaigns in the browsing context, with no list and the counter at 0.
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

signals:
    // Each emitted only when the value really changed.
    void activeSidebarTabChanged();
    void selectedContactListIDChanged();
    void contactEntryContextChanged();
    void contactListCreationRequestChanged();

private:
    SidebarTab m_activeSidebarTab = SidebarTab::campaigns;
    std::optional<QUuid> m_selectedContactListID;
    ContactEntryContext m_contactEntryContext = ContactEntryContext::library;
    int m_contactListCreationRequest = 0;
};

} // namespace kestrelay
