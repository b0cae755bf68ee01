/*
 * Serves a copied contact list to Qt views; setContacts swaps the whole list inside a model reset,
 * and data answers from it by row and role.
 */
#include "views/contacts/ContactRowsModel.h"

#include "foundation/OutsideText.h"

namespace kestrelay {

void ContactRowsModel::setContacts(const QList<SavedContact> &contacts)
{
    beginResetModel();
    m_contacts = contacts;
    endResetModel();
}

int ContactRowsModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is itself a contact row, and those have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_contacts.size());
}

QVariant ContactRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_contacts.size())
        return {};
    const SavedContact &contact = m_contacts.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        // Names come from contact files.
        return outsideText(contact.displayName());
    case Qt::AccessibleTextRole:
        return contact.displayName();
    case idRole:
        return contact.id;
    default:
        return {};
    }
}

} // namespace kestrelay
