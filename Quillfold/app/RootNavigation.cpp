/*
 * Holds the navigation values and emits a signal after a change. Setting an equal tab, list or
 * context does nothing, so callers can set them without checking first. Each value is stored
 * before its signal goes out, and a listener reading it back gets the new one.
 */
#include "app/RootNavigation.h"

namespace kestrelay {

namespace {

// Writes a slot and tells whether to emit. Records are not compared, so refilling with an equal
// record still returns true.
template<typename Record>
bool fill(std::optional<Record> &slot, const std::optional<Record> &record)
{
    if (!slot && !record)
        return false;
    slot = record;
    return true;
}

} // namespace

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
    // The changed number is itself the request: two in a row give 1, then 2.
    ++m_contactListCreationRequest;
    emit contactListCreationRequestChanged();
}

void RootNavigation::setDeleteCandidate(const std::optional<Campaign> &campaign)
{
    if (fill(m_deleteCandidate, campaign))
        emit deleteCandidateChanged();
}

void RootNavigation::setContactListDeletionCandidate(const std::optional<ContactList> &list)
{
    if (fill(m_contactListDeletionCandidate, list))
        emit contactListDeletionCandidateChanged();
}

void RootNavigation::setResetExampleCandidate(const std::optional<Campaign> &campaign)
{
    if (fill(m_resetExampleCandidate, campaign))
        emit resetExampleCandidateChanged();
}

} // namespace kestrelay
