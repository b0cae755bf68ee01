/*
 * Serves a projection's displayed contacts to the table view, one row per contact and one column
 * per entry in m_columns. data() finds the contact and column, and cellValue gives the raw value
 * from which the display text, the emptiness flag and the spoken text are made; further roles hand
 * the delegate its marks. The projection is held by pointer and not copied, so it has to stay
 * alive and unchanged until the next setProjection. The suppressed set and the list flag change on
 * their own and refresh a single column.
 */
#include "views/contacts/ContactTableModel.h"

#include "foundation/Localization.h"
#include "foundation/OutsideText.h"
#include "foundation/TextRules.h"
#include "model/ContactFieldNames.h"
#include "views/contacts/ContactRowActions.h"

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

ContactTableColumn fixedColumn(ContactTableColumn::Kind kind, const QString &id, int minimum, int ideal)
{
    ContactTableColumn column;
    column.kind = kind;
    column.id = id;
    column.minimumWidth = minimum;
    column.idealWidth = ideal;
    return column;
}

} // namespace

QString ContactTableColumn::title() const
{
    switch (kind) {
    case Kind::name:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Fullständigt namn"));
    case Kind::email:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "E-post"));
    case Kind::optional:
        return localizedFieldDisplayName(fieldName);
    case Kind::actions:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Åtgärder"));
    }
    return {};
}

// The narrow layout has three columns and drops the optional names: minimum widths 175 + 170 + 66
// = 411, ideal 220 + 210 + 70 = 500. Wide, the fixed ones come to 441 and 530, and each optional
// column adds 115 and 155, so two of them bring the sums to 671 and 840.
QList<ContactTableColumn> ContactTableModel::columnsFor(bool wide, const QStringList &optionalColumnNames)
{
    using Kind = ContactTableColumn::Kind;
    QList<ContactTableColumn> columns;
    columns.append(fixedColumn(Kind::name, u"name"_s, wide ? 195 : 175, wide ? 235 : 220));
    columns.append(fixedColumn(Kind::email, u"email"_s, wide ? 180 : 170, wide ? 225 : 210));
    if (wide) {
        QSet<QString> ids;
        for (const QString &name : optionalColumnNames) {
            ContactTableColumn column = fixedColumn(Kind::optional, optionalColumnID(name), 115, 155);
            // Two names of one field would be one column twice.
            if (ids.contains(column.id))
                continue;
            ids.insert(column.id);
            // The first spelling met becomes the title.
            column.fieldName = name;
            column.key = foldedName(name);
            column.optionalKind = optionalCellKind(name);
            columns.append(column);
        }
    }
    columns.append(fixedColumn(Kind::actions, QString(), 66, 70));
    return columns;
}

// Starts in the narrow layout, so columns and headers exist before setColumns is called; without a
// projection there are no rows.
ContactTableModel::ContactTableModel(QObject *parent)
    : QAbstractTableModel(parent)
    , m_columns(columnsFor(false, {}))
{}

void ContactTableModel::setProjection(const ContactViewProjection *projection)
{
    // A full reset, since rows may differ in number and order; the view drops its selection and
    // current cell with it.
    beginResetModel();
    m_projection = projection;
    endResetModel();
}

void ContactTableModel::setColumns(const QList<ContactTableColumn> &columns)
{
    beginResetModel();
    m_columns = columns;
    endResetModel();
}

// The set must hold trimmed, lower-cased addresses, the form isSuppressed looks up. Only the email
// column reads it, so no other cell is refreshed; without rows there is no last index to name, so
// the signal is skipped.
void ContactTableModel::setSuppressedEmails(const QSet<QString> &suppressed)
{
    m_suppressed = suppressed;
    const int column = columnOfKind(ContactTableColumn::Kind::email);
    if (rowCount() > 0 && column >= 0)
        emit dataChanged(index(0, column), index(rowCount() - 1, column));
}

void ContactTableModel::setListSelected(bool selected)
{
    if (selected == m_listSelected)
        return;
    // The flag enters only the remove button's label in the actions column: out of the list or out
    // of the register.
    m_listSelected = selected;
    const int column = columnOfKind(ContactTableColumn::Kind::actions);
    if (rowCount() > 0 && column >= 0)
        emit dataChanged(index(0, column), index(rowCount() - 1, column));
}

// Requires a projection and a row within it, neither of which is checked here; data() checks both
// before it calls.
const SavedContact &ContactTableModel::contactAt(int row) const
{
    return m_projection->displayedContacts.at(row);
}

int ContactTableModel::columnOfKind(ContactTableColumn::Kind kind) const
{
    // Gives the first match; for the optional kind, which can occur several times, that is the one
    // added first.
    for (qsizetype column = 0; column < m_columns.size(); ++column) {
        if (m_columns.at(column).kind == kind)
            return static_cast<int>(column);
    }
    return -1;
}

int ContactTableModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_projection)
        return 0;
    return static_cast<int>(m_projection->displayedContacts.size());
}

int ContactTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

bool ContactTableModel::isSuppressed(const SavedContact &contact) const
{
    return !m_suppressed.isEmpty() && m_suppressed.contains(trimmed(contact.email).toLower());
}

QString ContactTableModel::cellValue(const SavedContact &contact, const ContactTableColumn &column) const
{
    switch (column.kind) {
    case ContactTableColumn::Kind::name:
        return contact.name;
    case ContactTableColumn::Kind::email:
        return contact.email;
    case ContactTableColumn::Kind::optional:
        switch (column.optionalKind) {
        case OptionalCellKind::company:
            return contact.company;
        case OptionalCellKind::sender:
            return contact.preferredSenderAddress.value_or(QString());
        case OptionalCellKind::field:
            // Custom fields come from the projection under the folded key, not under the spelling
            // in the title.
            return m_projection->normalizedFieldValuesByContactID.value(contact, column.key);
        }
        break;
    case ContactTableColumn::Kind::actions:
        break;
    }
    return {};
}

QString ContactTableModel::cellLabel(const ContactTableColumn &column) const
{
    switch (column.kind) {
    case ContactTableColumn::Kind::name:
        return column.title();
    case ContactTableColumn::Kind::email:
        // Spoken only for an empty address: what kind of value belongs here.
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "namn@exempel.se"));
    case ContactTableColumn::Kind::optional:
        switch (column.optionalKind) {
        case OptionalCellKind::company:
            return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Företag"));
        case OptionalCellKind::sender:
            return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Valfri avsändaradress"));
        case OptionalCellKind::field:
            return column.fieldName;
        }
        break;
    case ContactTableColumn::Kind::actions:
        break;
    }
    return {};
}

QString ContactTableModel::accessibleText(const SavedContact &contact, const ContactTableColumn &column) const
{
    if (column.kind == ContactTableColumn::Kind::actions) {
        const QString name = contact.displayName();
        return ContactRowActions(name, false, deleteLabel(name, m_listSelected)).accessibleText();
    }
    QStringList parts{cellAccessibleText(cellLabel(column), cellValue(contact, column))};
    if (column.kind == ContactTableColumn::Kind::email) {
        if (isSuppressed(contact))
            parts.append(suppressionBadgeLabel());
        const EmailMark mark = emailMark(contact.email);
        if (mark != EmailMark::none)
            parts.append(emailMarkLabel(mark));
    } else if (column.kind == ContactTableColumn::Kind::optional && column.optionalKind == OptionalCellKind::sender
               && senderMark(contact)) {
        parts.append(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Felaktig avsändaradress")));
    }
    return parts.join(u", "_s);
}

QVariant ContactTableModel::data(const QModelIndex &index, int role) const
{
    // An index may stem from before a change of rows or columns; the bounds keep both lookups
    // below within their lists.
    if (!index.isValid() || !m_projection || index.row() >= rowCount() || index.column() >= m_columns.size())
        return {};
    const SavedContact &contact = contactAt(index.row());
    const ContactTableColumn &column = m_columns.at(index.column());
    switch (role) {
    case Qt::DisplayRole: {
        if (column.kind == ContactTableColumn::Kind::actions)
            return {};
        const QString value = cellValue(contact, column);
        return value.isEmpty() ? u"—"_s : outsideText(value);
    }
    case Qt::AccessibleTextRole:
        return accessibleText(contact, column);
    case Qt::AccessibleDescriptionRole:
        return cellAccessibleHint();
    case contactIDRole:
        return contact.id;
    case columnKindRole:
        return static_cast<int>(column.kind);
    case isEmptyValueRole:
        // A separate role, since an empty value already has "—" as its display text and the
        // delegate could not tell it from a real one.
        return column.kind != ContactTableColumn::Kind::actions && cellValue(contact, column).isEmpty();
    case emailMarkRole:
        // Other columns answer 0, which is EmailMark::none.
        return column.kind == ContactTableColumn::Kind::email ? static_cast<int>(emailMark(contact.email)) : 0;
    case suppressedRole:
        return column.kind == ContactTableColumn::Kind::email && isSuppressed(contact);
    case senderMarkRole:
        return column.kind == ContactTableColumn::Kind::optional && column.optionalKind == OptionalCellKind::sender
            && senderMark(contact);
    case displayNameRole:
        return contact.displayName();
    default:
        return {};
    }
}

QVariant ContactTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and out-of-range sections go to the base class, whose display text is the
    // section number counted from 1.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    const ContactTableColumn &column = m_columns.at(section);
    // A custom field's name came from a contact file: the header shows it isolated.
    if (role == Qt::DisplayRole && column.kind == ContactTableColumn::Kind::optional)
        return shownFieldDisplayName(column.fieldName);
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return column.title();
    return {};
}

} // namespace kestrelay
