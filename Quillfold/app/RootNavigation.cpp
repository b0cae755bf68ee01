#include "app/RootNavigation.h"

namespace kestrelay {

void RootNavigation::setActiveSidebarTab(SidebarTab tab)
{
    if (m_activeSidebarTab == tab)
        return;
    m_activeSidebarTab = tab;
    emit activeSidebarTabChanged();
}

void RootNavigation::setSelectedContactListID(const std::optional<QUuid> &listID)
{
    if (m_selectedContactListID == listID)
        return;
    m_selectedContactListID = listID;
    emit selectedContactListIDChanged();
}

void RootNavigation::setContactEntryContext(ContactEntryContext context)
{
    if (m_contactEntryContext == context)
        return;
    m_contactEntryContext = context;
    emit contactEntryContextChanged();
}

void RootNavigation::requestContactListCreation()
{
    ++m_contactListCreationRequest;
    emit contactListCreationRequestChanged();
}

} // namespace kestrelay
