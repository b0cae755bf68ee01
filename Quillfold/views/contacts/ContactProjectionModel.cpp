#include "views/contacts/ContactProjectionModel.h"

namespace kestrelay {

ContactProjectionModel::ContactProjectionModel(const QList<SavedContact> &contacts,
                                               const std::optional<ContactList> &list,
                                               const ContactSortOrder &sortOrder, QObject *parent)
    : QObject(parent)
{
    build(contacts, list, QString(), sortOrder);
}

void ContactProjectionModel::build(const QList<SavedContact> &contacts, const std::optional<ContactList> &list,
                                   const QString &searchText, const ContactSortOrder &sortOrder)
{
    m_projection = makeContactViewContext(contacts, list);
    m_index = ContactSearchIndex(m_projection.contextContacts);
    m_projection.displayedContacts = m_index.displayedContacts(searchText, sortOrder);
}

void ContactProjectionModel::rebuild(const QList<SavedContact> &contacts, const std::optional<ContactList> &list,
                                     const QString &searchText, const ContactSortOrder &sortOrder)
{
    build(contacts, list, searchText, sortOrder);
    emit projectionChanged();
}

void ContactProjectionModel::update(const QString &searchText, const ContactSortOrder &sortOrder)
{
    m_projection.displayedContacts = m_index.displayedContacts(searchText, sortOrder);
    emit projectionChanged();
}

} // namespace kestrelay
