#pragma once

#include "views/contacts/ContactSearchIndex.h"
#include "views/contacts/ContactViewProjection.h"

#include <QObject>

// Publishes the contact table's projection for one contact library screen. A rebuild works out
// the whole projection (scope, lookups, known field names) and prepares its context for
// searching and sorting; an update only filters and orders that context again and replaces the
// rows, so typing in the search field never touches the register. GUI thread only.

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

signals:
    // After every rebuild and update.
    void projectionChanged();

private:
    void build(const QList<SavedContact> &contacts, const std::optional<ContactList> &list, const QString &searchText,
               const ContactSortOrder &sortOrder);

    ContactViewProjection m_projection;
    ContactSearchIndex m_index;
};

} // namespace kestrelay
