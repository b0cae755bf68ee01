/*
 * Presents an import review to a Qt item view without storing any recipient data itself. A read
 * goes from the shown row through the review's list of visible positions to a recipient, and from
 * there to a text, status or icon; an edit goes back to the review by recipient id. The opposite
 * direction, from a position in the review to a shown row, is kept in m_rowByPosition, which is
 * rebuilt each time the review signals rowsReset. The review's other two signals become
 * dataChanged ranges. The static functions translate column numbers to the review's fields and
 * sort columns, and the rest of the class relies on them.
 */
#include "views/import/ImportReviewTableModel.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "foundation/OutsideText.h"
#include "views/components/StatusTone.h"
#include "views/components/SymbolIcons.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPalette>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

StatusTone reviewStateTone(ImportReviewRowState state)
{
    // There is no default case, so compilers that check enum switches can report a newly added
    // state here; the return below catches a value outside the enumerators.
    switch (state) {
    case ImportReviewRowState::invalid:
        return StatusTone::red;
    case ImportReviewRowState::duplicate:
        return StatusTone::orange;
    case ImportReviewRowState::ready:
        return StatusTone::green;
    }
    return StatusTone::secondary;
}

// The symbol goes with the tone from reviewStateTone(): data() combines the two into one icon, so
// a new state needs an entry in both functions.
QString reviewStateSymbol(ImportReviewRowState state)
{
    switch (state) {
    case ImportReviewRowState::invalid:
        return u"exclamationmark.circle.fill"_s;
    case ImportReviewRowState::duplicate:
        return u"doc.on.doc.fill"_s;
    case ImportReviewRowState::ready:
        return u"checkmark.circle.fill"_s;
    }
    return QString();
}

} // namespace

// Widths are minimum first, then ideal. With all seven columns shown the minimums add up to 105 +
// 120 + 110 + 100 + 180 + 145 + 28 = 788 and the ideals to 988. The remove column takes the
// default, where both numbers are equal.
ImportReviewTableModel::ColumnWidth ImportReviewTableModel::columnWidth(int column)
{
    switch (column) {
    case problemColumn:
        return {105, 125};
    case nameColumn:
        return {120, 160};
    case companyColumn:
        return {110, 145};
    case customerNumberColumn:
        return {100, 125};
    case emailColumn:
        return {180, 220};
    case senderColumn:
        return {145, 185};
    default:
        return {28, 28};
    }
}

// An empty result also means "not a text cell": flags() uses it to decide what is editable,
// setData() to refuse an edit and data() to return nothing.
std::optional<ImportReviewModel::Field> ImportReviewTableModel::field(int column)
{
    switch (column) {
    case nameColumn:
        return ImportReviewModel::Field::name;
    case companyColumn:
        return ImportReviewModel::Field::company;
    case customerNumberColumn:
        return ImportReviewModel::Field::customerNumber;
    case emailColumn:
        return ImportReviewModel::Field::email;
    case senderColumn:
        return ImportReviewModel::Field::sender;
    default:
        return std::nullopt;
    }
}

// Customer number, sender and the remove column give none. Each pair listed here must also stand
// in column() below, which maps the other way.
std::optional<ImportReviewModel::SortColumn> ImportReviewTableModel::sortColumn(int column)
{
    switch (column) {
    case problemColumn:
        return ImportReviewModel::SortColumn::problem;
    case nameColumn:
        return ImportReviewModel::SortColumn::name;
    case companyColumn:
        return ImportReviewModel::SortColumn::company;
    case emailColumn:
        return ImportReviewModel::SortColumn::email;
    default:
        return std::nullopt;
    }
}

// The inverse of sortColumn() for the four sortable columns: SortColumn::email gives emailColumn,
// and sortColumn(emailColumn) gives SortColumn::email again.
int ImportReviewTableModel::column(ImportReviewModel::SortColumn sortColumn)
{
    switch (sortColumn) {
    case ImportReviewModel::SortColumn::problem:
        return problemColumn;
    case ImportReviewModel::SortColumn::name:
        return nameColumn;
    case ImportReviewModel::SortColumn::company:
        return companyColumn;
    case ImportReviewModel::SortColumn::email:
        return emailColumn;
    }
    return problemColumn;
}

QString ImportReviewTableModel::prompt(int column)
{
    switch (column) {
    case nameColumn:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Fullständigt namn"));
    case companyColumn:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Företag"));
    case customerNumberColumn:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kundnummer"));
    case emailColumn:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "anna@foretag.se"));
    case senderColumn:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Valfri"));
    // Status and remove cells have no prompt.
    default:
        return QString();
    }
}

ImportReviewTableModel::ImportReviewTableModel(ImportReviewModel &review, QObject *parent)
    : QAbstractTableModel(parent)
    , m_review(review)
{
    // The review may already hold rows, so the map is filled once here. No reset signals are
    // needed, because no view can be attached to the model yet.
    reset();
    // The map is rebuilt before endResetModel(), since views read the model again on that signal
    // and rowOf() must already answer for the new rows.
    connect(&m_review, &ImportReviewModel::rowsReset, this, [this] {
        beginResetModel();
        reset();
        endResetModel();
    });
    // These two report changed contents under unchanged rows, so they lead to dataChanged and not
    // to a reset, which would make views drop their selection and current cell.
    connect(&m_review, &ImportReviewModel::analysisChanged, this, &ImportReviewTableModel::statusesChanged);
    connect(&m_review, &ImportReviewModel::recipientEdited, this, &ImportReviewTableModel::rowEdited);
}

// Inverts the visible positions. With three recipients and visible positions {2, 0}, the map
// becomes {1, -1, 0}: position 0 is shown at row 1, position 1 is hidden and position 2 is at row
// 0. The fill also resizes the list to the number of recipients, so every visible position has a
// slot to write to.
void ImportReviewTableModel::reset()
{
    m_rowByPosition.fill(-1, m_review.recipients().size());
    const QList<int> &visible = m_review.visiblePositions();
    for (int row = 0; row < visible.size(); ++row)
        m_rowByPosition[visible.at(row)] = row;
}

void ImportReviewTableModel::statusesChanged()
{
    // Without rows the last row would be -1 and the range would consist of invalid indexes.
    if (rowCount() > 0)
        emit dataChanged(index(0, problemColumn), index(rowCount() - 1, removeColumn));
}

// The position counts in the review's full list, not in the table. A position that is hidden or
// outside the map comes out as -1, and then there is no cell to refresh.
void ImportReviewTableModel::rowEdited(int position, ImportReviewModel::Field edited)
{
    const int row = m_rowByPosition.value(position, -1);
    if (row < 0)
        return;
    // The status label follows the address at once; the other cells of the row may show the edit
    // from elsewhere, and the remove button names the row.
    Q_UNUSED(edited);
    emit dataChanged(index(row, problemColumn), index(row, removeColumn));
}

// Guards data(), setData() and flags() against an index of another model and against one kept from
// a time with more rows. Past this check the row can be used in the visible positions without a
// further range check.
bool ImportReviewTableModel::holds(const QModelIndex &index) const
{
    return index.isValid() && index.model() == this && index.row() < rowCount() && index.column() < columnCount();
}

QUuid ImportReviewTableModel::idAt(int row) const
{
    const QList<int> &visible = m_review.visiblePositions();
    // QList::at() requires an index within the list, so a row outside it must be turned away
    // first.
    if (row < 0 || row >= visible.size())
        return {};
    return m_review.recipients().at(visible.at(row)).id;
}

// None has two causes: the review doesn't know the id, or it does but the recipient is not among
// the visible rows.
std::optional<int> ImportReviewTableModel::rowOf(const QUuid &id) const
{
    const std::optional<int> position = m_review.position(id);
    if (!position)
        return std::nullopt;
    const int row = m_rowByPosition.value(*position, -1);
    if (row < 0)
        return std::nullopt;
    return row;
}

int ImportReviewTableModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: Qt asks for the children of a cell with a valid parent, and there are none.
    return parent.isValid() ? 0 : int(m_review.visiblePositions().size());
}

int ImportReviewTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : columnCount_;
}

QVariant ImportReviewTableModel::data(const QModelIndex &index, int role) const
{
    if (!holds(index))
        return {};
    // The row leads to a position in the full list, and the position to the recipient.
    const Recipient &recipient = m_review.recipients().at(m_review.visiblePositions().at(index.row()));
    const int column = index.column();
    if (column == problemColumn) {
        const ImportReviewRowState state = m_review.state(recipient);
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return title(state);
        case Qt::DecorationRole: {
            // The state's numeric value is the slot in the array, so the enumerators must stay
            // within 0 to 2 as long as the array has three entries. The array is mutable because
            // the icon is filled in on first use from a const method.
            QIcon &icon = m_stateIcons[int(state)];
            if (icon.isNull()) {
                icon = QIcon(SymbolIcons::tintedPixmap(
                    reviewStateSymbol(state), 14, statusToneColor(reviewStateTone(state), QGuiApplication::palette()),
                    qApp->devicePixelRatio()));
            }
            return icon;
        }
        case Qt::ForegroundRole:
            return statusToneColor(reviewStateTone(state), QGuiApplication::palette());
        default:
            return {};
        }
    }
    if (column == removeColumn) {
        switch (role) {
        case Qt::DecorationRole:
            return SymbolIcons::icon(u"trash");
        case Qt::ToolTipRole:
            return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ta bort raden från importen"));
        case Qt::AccessibleTextRole:
            // The name is part of the text because the same trash symbol stands in every row and
            // would otherwise sound alike to a screen reader.
            return uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Ta bort %@ från importen"),
                            {importReviewDisplayName(recipient)});
        default:
            return {};
        }
    }
    const std::optional<ImportReviewModel::Field> edited = field(column);
    if (!edited)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // Painted by the table as it is given: isolated, hidden characters shown. The editor
        // takes the value itself.
        return outsideText(m_review.value(recipient.id, *edited));
    case Qt::EditRole:
        // The editor must get the stored value: the marks that outsideText() adds for display
        // would otherwise be written back by setData().
        return m_review.value(recipient.id, *edited);
    case Qt::AccessibleTextRole: {
        const QString text = m_review.value(recipient.id, *edited);
        // An empty cell is read out as its prompt, so that it still says what belongs there.
        return text.isEmpty() ? prompt(column) : text;
    }
    default:
        return {};
    }
}

// Accepts the edit role on text columns only. An unchanged value counts as success without
// reaching the review, so closing an editor without typing causes no edit.
bool ImportReviewTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !holds(index))
        return false;
    const std::optional<ImportReviewModel::Field> edited = field(index.column());
    if (!edited)
        return false;
    // The edit is addressed by id, because a row number holds only for the current order and
    // filter.
    const QUuid id = idAt(index.row());
    if (m_review.value(id, *edited) == value.toString())
        return true;
    m_review.setValue(id, *edited, value.toString());
    return true;
}

Qt::ItemFlags ImportReviewTableModel::flags(const QModelIndex &index) const
{
    if (!holds(index))
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    // Status and remove cells stay selectable but never open an editor.
    if (field(index.column()))
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant ImportReviewTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers and roles other than the text are left to Qt's defaults. The remove column has
    // an empty title.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case problemColumn:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Problem"));
    case nameColumn:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Fullständigt namn"));
    case companyColumn:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Företag"));
    case customerNumberColumn:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kundnummer"));
    case emailColumn:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "E-post"));
    case senderColumn:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avsändare"));
    default:
        return QString();
    }
}

} // namespace kestrelay
