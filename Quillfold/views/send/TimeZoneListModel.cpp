/*
 * Presents one snapshot of the catalog's entries, made for a single reference date, as a flat list
 * that can be searched. The entries stay in place; m_rows holds the positions of those showing,
 * and a search replaces only that list.
 */
#include "views/send/TimeZoneListModel.h"

namespace kestrelay {

namespace {

QList<qsizetype> allRows(qsizetype count)
{
    QList<qsizetype> rows(count);
    for (qsizetype row = 0; row < count; ++row)
        rows[row] = row;
    return rows;
}

} // namespace

// m_rows is sized from m_entries, so m_entries must be declared before it in the class.
TimeZoneListModel::TimeZoneListModel(const TimeZoneCatalog &catalog, QString selectedIdentifier,
                                     Timestamp referenceDate, QObject *parent)
    : QAbstractListModel(parent)
    , m_entries(catalog.entries(referenceDate))
    , m_selectedIdentifier(std::move(selectedIdentifier))
    , m_rows(allRows(m_entries.size()))
{
    for (qsizetype position = 0; position < m_entries.size(); ++position)
        m_positions.insert(m_entries.at(position).identifier, position);
}

void TimeZoneListModel::setSearchText(const QString &text)
{
    if (text == m_searchText)
        return;
    beginResetModel();
    m_searchText = text;
    m_rows.clear();
    // The filter returns identifiers, which m_positions turns back into positions. If entries 1
    // and 3 match, m_rows becomes {1, 3} and row 1 shows entry 3.
    for (const QString &identifier : TimeZoneCatalog::filtered(text, m_entries))
        m_rows.append(m_positions.value(identifier));
    endResetModel();
}

QString TimeZoneListModel::identifierAt(int row) const
{
    // Rows count within the current search result; one outside it gives an empty string.
    if (row < 0 || row >= m_rows.size())
        return {};
    return m_entries.at(m_rows.at(row)).identifier;
}

int TimeZoneListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant TimeZoneListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const TimeZoneEntry &entry = m_entries.at(m_rows.at(index.row()));
    switch (role) {
    case Qt::DisplayRole:
        return entry.city;
    case Qt::AccessibleTextRole:
        return entry.label;
    case IdentifierRole:
        return entry.identifier;
    case DetailRole:
        return entry.detail;
    case IsSelectedRole:
        return entry.identifier == m_selectedIdentifier;
    default:
        return {};
    }
}

} // namespace kestrelay
