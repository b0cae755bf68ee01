/*
 * Each removal ends in showRemovalUndo, which keeps a single payload: either the contacts with
 * their list, or a snapshot of the deleted contacts with their memberships. undoContactRemoval
 * picks the reverse operation by the payload's type. The alarm, a dismissal and a finished undo
 * all go through clearRemovalUndo, so the alarm and the banner end together.
 */
#include "views/contacts/ContactLibraryModel.h"

#include "platform/Announcer.h"
#include "store/CampaignStore.h"
#include "views/components/AccessibilityPreferences.h"

// The contact library's removals: out of a list at once, from the register after a confirmation,
// each undoable from the banner until the next removal or 7 s.

namespace kestrelay {

void ContactLibraryModel::removeFromList(const QSet<QUuid> &contactIDs, const QUuid &listID)
{
    // The stored list, not the caller's copy: members may have changed since it was read.
    const std::optional<ContactList> list = listWithID(listID);
    if (!list)
        return;
    // Only the ids returned here are removed, counted and kept for the undo, so undoing adds back
    // no more than was taken out.
    const QSet<QUuid> removed = contactsRemovedFromList(contactIDs, *list);
    if (removed.isEmpty())
        return;
    m_inputs.store.contactRegister().removeContactsFromList(removed, list->id);
    setSelectedContactIDs(m_selectedContactIDs - removed);
    showRemovalUndo({QUuid::createUuid(), listRemovalBannerText(removed.size()), ContactListRemoval{removed, list->id}});
    m_inputs.announcer.announce(listRemovalAnnouncement(removed.size()), AnnouncementPriority::medium);
}

void ContactLibraryModel::requestDeletion(const QSet<QUuid> &contactIDs)
{
    // An unchanged set emits nothing, so cancelDeletion, which passes an empty set, is silent when
    // no question is pending.
    if (contactIDs == m_contactDeletionCandidateIDs)
        return;
    m_contactDeletionCandidateIDs = contactIDs;
    emit alertsChanged();
}

void ContactLibraryModel::cancelDeletion()
{
    requestDeletion({});
}

void ContactLibraryModel::deleteFromRegister(const QSet<QUuid> &contactIDs)
{
    if (contactIDs.isEmpty())
        return;
    ContactRegister &contacts = m_inputs.store.contactRegister();
    // Taken before the deletion, while the register still holds the contacts and their
    // memberships.
    ContactRegisterDeletion snapshot = contactDeletionSnapshot(contactIDs, contacts.contacts(), contacts.contactLists());
    contacts.deleteContacts(contactIDs);
    setSelectedContactIDs(m_selectedContactIDs - contactIDs);
    // A caller may have passed the candidate set itself by reference; this empties it, so
    // contactIDs must not be read below.
    cancelDeletion();
    // Read before the snapshot is moved into the undo.
    const qsizetype count = snapshot.contacts.size();
    showRemovalUndo({QUuid::createUuid(), deletionBannerText(count), std::move(snapshot)});
    m_inputs.announcer.announce(deletionAnnouncement(count), AnnouncementPriority::medium);
}

void ContactLibraryModel::removeContacts(const QSet<QUuid> &contactIDs)
{
    if (contactIDs.isEmpty())
        return;
    // With a list selected only the membership goes, at once; otherwise the contacts themselves
    // are at stake and a confirmation is asked for.
    if (const std::optional<ContactList> list = selectedList())
        removeFromList(contactIDs, list->id);
    else
        requestDeletion(contactIDs);
}

bool ContactLibraryModel::animates() const
{
    return !(m_inputs.accessibility && m_inputs.accessibility->reducesMotion());
}

void ContactLibraryModel::showRemovalUndo(const ContactRemovalUndo &undo)
{
    m_contactRemovalUndo = undo;
    // The banner lives 7 s from the latest removal; replacing the alarm cancels the earlier one.
    const QUuid id = undo.id;
    m_removalUndoAlarm = m_inputs.clock.callAfter(removalUndoMilliseconds, this, [this, id] {
        m_removalUndoAlarm.reset();
        // The id check keeps an alarm from clearing the banner of a later removal.
        if (m_contactRemovalUndo && m_contactRemovalUndo->id == id)
            clearRemovalUndo(animates());
    });
    emit removalUndoChanged(animates());
}

void ContactLibraryModel::clearRemovalUndo(bool animated)
{
    m_removalUndoAlarm.reset();
    if (!m_contactRemovalUndo)
        return;
    m_contactRemovalUndo.reset();
    emit removalUndoChanged(animated);
}

void ContactLibraryModel::dismissRemovalUndo()
{
    clearRemovalUndo(false);
}

void ContactLibraryModel::undoContactRemoval()
{
    if (!m_contactRemovalUndo)
        return;
    // A copy, so it stays valid even if the undo is cleared while the register changes.
    const ContactRemovalUndoPayload payload = m_contactRemovalUndo->payload;
    ContactRegister &contacts = m_inputs.store.contactRegister();
    if (const auto *removal = std::get_if<ContactListRemoval>(&payload)) {
        // The list went meanwhile: there is nothing to put the contacts back into.
        if (!listWithID(removal->listID)) {
            clearRemovalUndo(animates());
            return;
        }
        contacts.addContactsToList(removal->contactIDs, removal->listID);
    } else {
        const auto &deletion = std::get<ContactRegisterDeletion>(payload);
        contacts.restoreDeletedContacts(deletion.contacts, deletion.memberships);
    }
    clearRemovalUndo(animates());
    m_inputs.announcer.announce(removalUndoneAnnouncement(), AnnouncementPriority::medium);
}

void ContactLibraryModel::dropUndoOfDeletedList()
{
    if (!m_contactRemovalUndo)
        return;
    // Only a list removal depends on its list; an undo of a register deletion stays on offer.
    const auto *removal = std::get_if<ContactListRemoval>(&m_contactRemovalUndo->payload);
    if (removal && !listWithID(removal->listID))
        clearRemovalUndo(animates());
}

} // namespace kestrelay
