#pragma once

#include "contacts/SavedContact.h"

#include <QAbstractListModel>
#include <QList>

// The displayed contacts of the projection as a one-column list: each row shows the contact's
// display name, with its id under idRole. It stands in for the contacts table until that is built;
// the library resets it with every new projection. GUI thread only.

namespace kestrelay {

class ContactRowsModel : public QAbstractListModel
{
    Q_OBJECT

public:
    static constexpr int idRole = Qt::UserRole + 1;

    using QAbstractListModel::QAbstractListModel;

    void setContacts(const QList<SavedContact> &contacts);
    const QList<SavedContact> &contacts() const { return m_contacts; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QList<SavedContact> m_contacts;
};

} // namespace kestrelay
