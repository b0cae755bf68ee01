#pragma once

#include "store/ContactLibraryChange.h"
#include "views/contacts/ContactSearchIndex.h"
#include "views/contacts/ContactViewProjection.h"

#include <QObject>

// Publishes the contact table's projection for one contact library screen. A rebuild works out
// the whole projection (scope, lookups, known field names) and prepares its context for
// searching and sorting; an update only filters and orders that context again and replaces the
// rows, so typing in the search field never touches the register. A change of the register that
// only edits contacts or adds them after the context's own (an import, the contact editor) is
// followed in place: only those contacts are worked out again, and the projection ends as a
// rebuild would have made it. GUI thread only.

namespace kestrelay {

class ContactProjectionModel : public QObject
{
    Q_OBJECT

public:
    // The first projection: the contacts in scope, no search, the given sort.
    ContactProjectionModel(const QList<SavedContact> &contacts, const std::optional<ContactList> &list,
                           const ContactSortOrder &sortOrder, QObject *parent = nullptr);

    const ContactViewProjection &projection() const { return m_projection; }

    void rebuild(const QList<SavedContact> &contacts, const std::optional<ContactList> &list, const QString &searchText,
                 const ContactSortOrder &sortOrder);
    // Replaces only displayedContacts.
    void update(const QString &searchText, const ContactSortOrder &sortOrder);
    // The register's contacts changed as `changes` says: followed in place where it can be,
    // rebuilt otherwise.
    void follow(const QList<SavedContact> &contacts, const std::optional<ContactList> &list,
                const ContactRecordChanges &changes, const QString &searchText, const ContactSortOrder &sortOrder);

signals:
    // After every rebuild and update.
    void projectionChanged();

private:
    // Takes the change in place; false (nothing changed) when it is not one it can follow.
    bool followInPlace(const QList<SavedContact> &contacts, const std::optional<ContactList> &list,
                       const ContactRecordChanges &changes);
    void build(const QList<SavedContact> &contacts, const std::optional<ContactList> &list, const QString &searchText,
               const ContactSortOrder &sortOrder);

    ContactViewProjection m_projection;
    ContactSearchIndex m_index;
};

} // namespace kestrelay
