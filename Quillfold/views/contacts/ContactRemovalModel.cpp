/*
 * Takes contacts out of a list or deletes them from the register, then keeps one record of what
 * was done so that it can be given back. Both removals run the same course: change the document,
 * drop the contacts from the row selection, store the record through showRemovalUndo and announce
 * the result. Unless a newer removal replaces it, the record ends by undo, by hand, by the alarm
 * or when its list disappears, and these all go through clearRemovalUndo.
 */
#include "views/contacts/ContactRemovalModel.h"

#include "platform/Announcer.h"
#include "platform/Clock.h"
#include "store/ContactLibraryDocument.h"
#include "views/components/AccessibilityPreferences.h"
#include "views/contacts/ContactLibraryModel.h"
#include "views/contacts/ContactListSelectionModel.h"

namespace kestrelay {

ContactRemovalModel::ContactRemovalModel(ContactLibraryDocument &document, ContactListSelectionModel &selection,
                                         ContactLibraryModel &rows, Clock &clock, Announcer &announcer,
                                         const AccessibilityPreferences *accessibility, QObject *parent)
    : QObject(parent)
    , m_document(document)
    , m_selection(selection)
    , m_rows(rows)
    , m_clock(clock)
    , m_announcer(announcer)
    , m_accessibility(accessibility)
{
    connect(&m_document, &ContactLibraryDocument::changed, this, &ContactRemovalModel::documentChanged);
}

// Defined here because the header only forward declares ClockAlarm, and destroying the unique_ptr
// needs the whole type.
ContactRemovalModel::~ContactRemovalModel()
{
    m_removalUndoAlarm.reset();
}

void ContactRemovalModel::removeFromList(const QSet<QUuid> &contactIDs, const QUuid &listID)
{
    // The document reports who was really taken out, and everything after rests on that answer:
    // with five contacts asked for and three of them members, the selection loses three, the
    // banner counts three and an undo adds back three.
    const QSet<QUuid> removed = m_document.removeFromList(contactIDs, listID);
    if (removed.isEmpty())
        return;
    m_rows.setSelectedContactIDs(m_rows.selectedContactIDs() - removed);
    showRemovalUndo({QUuid::createUuid(), listRemovalBannerText(removed.size()), ContactListRemoval{removed, listID}});
    m_announcer.announce(listRemovalAnnouncement(removed.size()), AnnouncementPriority::medium);
}

void ContactRemovalModel::removeContacts(const QSet<QUuid> &contactIDs)
{
    if (contactIDs.isEmpty())
        return;
    if (const std::optional<ContactList> list = m_selection.selectedList())
        removeFromList(contactIDs, list->id);
    else
        requestDeletion(contactIDs);
}

void ContactRemovalModel::requestDeletion(const QSet<QUuid> &contactIDs)
{
    // An unchanged set emits nothing, so cancelling with no candidates is silent.
    if (contactIDs == m_contactDeletionCandidateIDs)
        return;
    m_contactDeletionCandidateIDs = contactIDs;
    emit alertsChanged();
}

QString ContactRemovalModel::deletionConfirmationMessage() const
{
    // The qualifier is needed: inside the class the member's name hides the free function.
    return kestrelay::deletionConfirmationMessage(m_contactDeletionCandidateIDs, m_document.contacts());
}

void ContactRemovalModel::cancelDeletion()
{
    requestDeletion({});
}

void ContactRemovalModel::deleteFromRegister(const QSet<QUuid> &contactIDs)
{
    if (contactIDs.isEmpty())
        return;
    ContactRegisterDeletion snapshot = m_document.deleteContacts(contactIDs);
    m_rows.setSelectedContactIDs(m_rows.selectedContactIDs() - contactIDs);
    // Comes after the last use of contactIDs: a caller may pass the reference from
    // contactDeletionCandidateIDs(), which this empties.
    cancelDeletion();
    // Counted before the snapshot is moved into the record.
    const qsizetype count = snapshot.contacts.size();
    showRemovalUndo({QUuid::createUuid(), deletionBannerText(count), std::move(snapshot)});
    m_announcer.announce(deletionAnnouncement(count), AnnouncementPriority::medium);
}

bool ContactRemovalModel::animates() const
{
    return !(m_accessibility && m_accessibility->reducesMotion());
}

void ContactRemovalModel::showRemovalUndo(const ContactRemovalUndo &undo)
{
    m_contactRemovalUndo = undo;
    // The banner lives 7 s from the latest removal; replacing the alarm cancels the earlier one.
    const QUuid id = undo.id;
    m_removalUndoAlarm = m_clock.callAfter(removalUndoMilliseconds, this, [this, id] {
        m_removalUndoAlarm.reset();
        // The ID check keeps an alarm from clearing a record other than the one it was set for.
        if (m_contactRemovalUndo && m_contactRemovalUndo->id == id)
            clearRemovalUndo(animates());
    });
    emit removalUndoChanged(animates());
}

void ContactRemovalModel::clearRemovalUndo(bool animated)
{
    m_removalUndoAlarm.reset();
    // Without a record there is no signal, so clearing twice is harmless to listeners.
    if (!m_contactRemovalUndo)
        return;
    m_contactRemovalUndo.reset();
    emit removalUndoChanged(animated);
}

void ContactRemovalModel::dismissRemovalUndo()
{
    clearRemovalUndo(false);
}

void ContactRemovalModel::undoContactRemoval()
{
    if (!m_contactRemovalUndo)
        return;
    // A copy, so the payload outlives the record should a change of the document clear it through
    // documentChanged.
    const ContactRemovalUndoPayload payload = m_contactRemovalUndo->payload;
    if (const auto *removal = std::get_if<ContactListRemoval>(&payload)) {
        // The list went meanwhile: there is nothing to put the contacts back into.
        if (!m_document.list(removal->listID)) {
            clearRemovalUndo(animates());
            return;
        }
        m_document.addToList(removal->contactIDs, removal->listID);
    } else {
        m_document.restoreDeletedContacts(std::get<ContactRegisterDeletion>(payload));
    }
    clearRemovalUndo(animates());
    m_announcer.announce(removalUndoneAnnouncement(), AnnouncementPriority::medium);
}

void ContactRemovalModel::documentChanged(const ContactLibraryChange &change)
{
    if (!m_contactRemovalUndo || !change.touches(ContactLibraryPart::lists))
        return;
    const auto *removal = std::get_if<ContactListRemoval>(&m_contactRemovalUndo->payload);
    // A list that was merely edited is still found, so its banner stays; the record of a register
    // deletion holds no list removal and is left alone.
    if (removal && change.lists.touches(removal->listID) && !m_document.list(removal->listID))
        clearRemovalUndo(animates());
}

} // namespace kestrelay
