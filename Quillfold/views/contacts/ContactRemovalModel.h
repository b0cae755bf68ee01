#pragma once

#include "views/contacts/ContactRemovalUndo.h"

#include <QObject>
#include <QSet>
#include <QUuid>

#include <memory>
#include <optional>

// The contact library's removals: out of a list at once, from the register after a confirmation,
// each undoable from the banner until the next removal or 7 s on the injected clock (a newer
// removal replaces the banner and starts the 7 s again). A list removal's banner goes when its
// list is deleted: there is nothing to give back to. GUI thread only; what it is given outlives it.

namespace kestrelay {

class AccessibilityPreferences;
class Announcer;
class Clock;
class ClockAlarm;
class ContactLibraryDocument;
class ContactLibraryModel;
class ContactListSelectionModel;
struct ContactLibraryChange;

class ContactRemovalModel : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 removalUndoMilliseconds = 7000;

    // `rows` loses the removed contacts from its selection. Reduced motion in `accessibility`
    // shows and hides the banner without animation; none: animated.
    ContactRemovalModel(ContactLibraryDocument &document, ContactListSelectionModel &selection,
                        ContactLibraryModel &rows, Clock &clock, Announcer &announcer,
                        const AccessibilityPreferences *accessibility, QObject *parent = nullptr);
    ~ContactRemovalModel() override;

    // Takes those of the contacts that are members of the stored list out of it at once, drops
    // them from the selection and offers the undo; nothing when none is a member.
    void removeFromList(const QSet<QUuid> &contactIDs, const QUuid &listID);
    // What the table's remove action (and the Delete key) does for a set of contacts: takes them
    // out of the selected list, or asks to delete them when no list is selected.
    void removeContacts(const QSet<QUuid> &contactIDs);

    // Asks for the confirmation of deleting these contacts from the register.
    void requestDeletion(const QSet<QUuid> &contactIDs);
    const QSet<QUuid> &contactDeletionCandidateIDs() const { return m_contactDeletionCandidateIDs; }
    // The confirmation's text for the candidates.
    QString deletionConfirmationMessage() const;
    // The confirmation closed without deleting.
    void cancelDeletion();
    // The confirmed deletion, with a snapshot for the undo.
    void deleteFromRegister(const QSet<QUuid> &contactIDs);

    const std::optional<ContactRemovalUndo> &contactRemovalUndo() const { return m_contactRemovalUndo; }
    void showRemovalUndo(const ContactRemovalUndo &undo);
    // The banner's close button: the removal stays.
    void dismissRemovalUndo();
    void undoContactRemoval();

signals:
    // The undo banner came or went; `animated` unless it was closed by hand or motion is reduced.
    void removalUndoChanged(bool animated);
    // The deletion candidates changed.
    void alertsChanged();

private:
    void documentChanged(const ContactLibraryChange &change);
    bool animates() const;
    void clearRemovalUndo(bool animated);

    ContactLibraryDocument &m_document;
    ContactListSelectionModel &m_selection;
    ContactLibraryModel &m_rows;
    Clock &m_clock;
    Announcer &m_announcer;
    const AccessibilityPreferences *m_accessibility;
    QSet<QUuid> m_contactDeletionCandidateIDs;
    std::optional<ContactRemovalUndo> m_contactRemovalUndo;
    std::unique_ptr<ClockAlarm> m_removalUndoAlarm;
};

} // namespace kestrelay
