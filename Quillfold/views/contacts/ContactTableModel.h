#pragma once

#include "views/contacts/ContactTableCells.h"
#include "views/contacts/ContactViewProjection.h"

#include <QAbstractTableModel>
#include <QSet>
#include <QStringList>

// The contacts table's rows and columns over the library's projection: one row per displayed
// contact, columns for the name, the address, the optional fields (wide layout only) and the row
// actions. Every value is read from the projection's lookups and the suppressed set, so data()
// costs the same for 50,000 rows as for ten. The projection outlives the model's use of it (the
// library resets the model with every new one). GUI thread only.

namespace kestrelay {

struct ContactTableColumn
{
    enum class Kind { name, email, optional, actions };
    Kind kind = Kind::name;
    // An optional column's field name as the columns sheet keeps it.
    QString fieldName;
    // Kept layouts name columns by this: "name", "email", "optional." + folded name; "" for the
    // actions column, which keeps no layout.
    QString id;
    OptionalCellKind optionalKind = OptionalCellKind::field;
    QString key;
    int minimumWidth = 0;
    int idealWidth = 0;

    QString title() const;
    bool isSortable() const { return kind == Kind::name || kind == Kind::email; }
};

class ContactTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Role {
        contactIDRole = Qt::UserRole + 1,
        columnKindRole,
        // The value is empty: the cell shows "—" in the secondary colour.
        isEmptyValueRole,
        // EmailMark of the address cell.
        emailMarkRole,
        // The address is on the suppression list.
        suppressedRole,
        // The orange mark of a sender cell.
        senderMarkRole,
        displayNameRole,
    };

    static QList<ContactTableColumn> columnsFor(bool wide, const QStringList &optionalColumnNames);

    explicit ContactTableModel(QObject *parent = nullptr);

    // A new set of rows: resets the model.
    void setProjection(const ContactViewProjection *projection);
    void setColumns(const QList<ContactTableColumn> &columns);
    const QList<ContactTableColumn> &columns() const { return m_columns; }
    void setSuppressedEmails(const QSet<QString> &suppressed);
    void setListSelected(bool selected);
    bool isListSelected() const { return m_listSelected; }

    const SavedContact &contactAt(int row) const;
    int columnOfKind(ContactTableColumn::Kind kind) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString cellValue(const SavedContact &contact, const ContactTableColumn &column) const;
    QString cellLabel(const ContactTableColumn &column) const;
    QString accessibleText(const SavedContact &contact, const ContactTableColumn &column) const;
    bool isSuppressed(const SavedContact &contact) const;

    const ContactViewProjection *m_projection = nullptr;
    QList<ContactTableColumn> m_columns;
    QSet<QString> m_suppressed;
    bool m_listSelected = false;
};

} // namespace kestrelay
