/*
 * Builds the review dialog out of plain widgets and ties it to an ImportReviewModel. User actions
 * go to the model as calls; the model answers with signals, and the show functions read its state
 * back into the widgets, so no button handler updates the sheet's texts or enabled states itself.
 * The selection travels both ways between table and model as row ids, with m_syncingSelection
 * breaking the circle. Accepting or rejecting the dialog ends in finish, which passes either the
 * confirmed result or a cancel to the request.
 */
#include "views/import/ContactImportReviewSheet.h"

#include "foundation/Localization.h"
#include "views/components/AppFonts.h"
#include "views/components/ButtonStyles.h"
#include "views/components/Divider.h"
#include "views/components/FirstFitStack.h"
#include "views/components/SymbolIcons.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// The spacing and the filter width feed both the single-row layout and the sum that decides
// whether this row fits, so the two must change together.
constexpr int reviewToolbarSpacing = 12;
constexpr int reviewNarrowSpacing = 10;
constexpr int reviewFilterWidth = 300;

// Plain text is forced because QLabel otherwise guesses the format, and a text that looks like
// markup would be rendered as such.
QLabel *reviewSecondaryLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

// The cells: a line editor that hands every keystroke to the model (the status label follows the
// address as it is typed), the grey prompt of an empty cell, and the remove button of a row,
// painted and answered here so that rows cost no widgets.
class ReviewCellDelegate : public QStyledItemDelegate
{
public:
    // The callback gets the index of the row whose remove button was clicked; the delegate itself
    // knows nothing of ids or of the review model.
    ReviewCellDelegate(std::function<void(const QModelIndex &)> remove, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_remove(std::move(remove))
    {}

    // textEdited fires for the user's typing but not for setText, so the text written by
    // setEditorData does not start another commit. The signal commitData is not const while this
    // override must be, hence the const_cast. With the delegate as the connection's context, the
    // connection ends when the delegate goes.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        auto *editor = new QLineEdit(parent);
        editor->setFrame(false);
        editor->setPlaceholderText(ImportReviewTableModel::prompt(index.column()));
        // An editor in a cell has no label of its own, so it takes the column's header text as its
        // name for screen readers.
        editor->setAccessibleName(index.model()->headerData(index.column(), Qt::Horizontal).toString());
        auto *self = const_cast<ReviewCellDelegate *>(this);
        QObject::connect(editor, &QLineEdit::textEdited, self, [self, editor] { emit self->commitData(editor); });
        return editor;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        // A commit on each keystroke comes back here: leaving equal text alone keeps the cursor.
        auto *line = static_cast<QLineEdit *>(editor);
        const QString text = index.data(Qt::EditRole).toString();
        if (line->text() != text)
            line->setText(text);
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The style draws the cell first, without its icon, so that selection and alternating
        // colours look as in the other columns. The icon is then painted by hand to get it centred
        // at a fixed size.
        if (index.column() == ImportReviewTableModel::removeColumn) {
            QStyleOptionViewItem plain = option;
            initStyleOption(&plain, index);
            plain.icon = QIcon();
            plain.features &= ~QStyleOptionViewItem::HasDecoration;
            const QWidget *widget = option.widget;
            QStyle *style = widget ? widget->style() : QApplication::style();
            style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, widget);
            const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
            // A square of 14 pixels around the cell's centre, from 7 left of and above it. In a
            // cell at (0, 0) measuring 40 × 30 the centre is (19, 14), so the mark starts at (12,
            // 7).
            const QRect mark(option.rect.center() - QPoint(7, 7), QSize(14, 14));
            icon.paint(painter, mark);
            return;
        }
        // The base class paints background and text first; the prompt goes on top of that and
        // would be covered in the other order. Columns for which field gives nothing get no
        // prompt.
        QStyledItemDelegate::paint(painter, option, index);
        if (ImportReviewTableModel::field(index.column()) && index.data(Qt::EditRole).toString().isEmpty()) {
            painter->save();
            // On a selected row the prompt stands on the selection colour, where the grey of
            // placeholders is unreadable: it takes the selection's own text colour.
            const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                : (option.state & QStyle::State_Active)                                ? QPalette::Active
                                                                                       : QPalette::Inactive;
            // The group is worked out from the cell's state so that the prompt follows a disabled
            // table or an inactive window, like the text of the other cells.
            painter->setPen(option.palette.color(group,
                                                 (option.state & QStyle::State_Selected) ? QPalette::HighlightedText
                                                                                         : QPalette::PlaceholderText));
            painter->setFont(option.font);
            // Four pixels are left free at each side; the alignment is leading, so the prompt
            // moves to the right edge in a right-to-left layout.
            painter->drawText(option.rect.adjusted(4, 0, -4, 0), Qt::AlignLeading | Qt::AlignVCenter,
                              ImportReviewTableModel::prompt(index.column()));
            painter->restore();
        }
    }

    // Acts on the release of the left button inside the cell, not on the press. Returning true
    // marks the event as handled and keeps the base class out. The callback can take the row out
    // of the model, so index must not be used after it.
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        if (index.column() == ImportReviewTableModel::removeColumn && event->type() == QEvent::MouseButtonRelease) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton && option.rect.contains(mouse->position().toPoint())) {
                m_remove(index);
                return true;
            }
        }
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }

private:
    std::function<void(const QModelIndex &)> m_remove;
};

} // namespace

// The initializers depend on the order of the members in the class: m_model reads m_request, not
// the parameter that has been moved from, and m_tableModel is given m_model. Reordering the
// members would read objects that are not built yet.
ContactImportReviewSheet::ContactImportReviewSheet(ContactReviewSheetRequest request, Clock &clock, QWidget *parent)
    : QDialog(parent)
    , m_request(std::move(request))
    , m_model(m_request.pending.result, clock)
    , m_tableModel(m_model)
{
    setObjectName(u"contact-import-review"_s);
    setWindowTitle(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Granska importen")));
    setWindowModality(Qt::WindowModal);
    setMinimumSize(minimumSheetSize);
    resize(idealSheetSize);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(makeHeader());
    layout->addWidget(sunkenDivider(this));
    layout->addWidget(makeToolbar());
    // makeTable sets m_table instead of returning a widget, so it has to run before the table is
    // added. The stretch of 1 gives the table the height that header, toolbar and footer leave
    // over.
    makeTable();
    layout->addWidget(m_table, 1);
    layout->addWidget(sunkenDivider(this));
    layout->addWidget(makeFooter());

    // Connected once the widgets exist, since the slots use them without checking for null. On
    // resolutionChanged the sheet's own state is refreshed first and the conflict sheet is opened
    // or closed after that, in the order of the connections.
    connect(&m_model, &ImportReviewModel::analysisChanged, this, &ContactImportReviewSheet::showState);
    connect(&m_model, &ImportReviewModel::selectionChanged, this, &ContactImportReviewSheet::showState);
    connect(&m_model, &ImportReviewModel::filterChanged, this, &ContactImportReviewSheet::showState);
    connect(&m_model, &ImportReviewModel::resolutionChanged, this, &ContactImportReviewSheet::showState);
    connect(&m_model, &ImportReviewModel::resolutionChanged, this, &ContactImportReviewSheet::showConflictSheet);
    connect(&m_model, &ImportReviewModel::sortOrderChanged, this, &ContactImportReviewSheet::showSortIndicator);
    // The model's selection consists of ids, which can stand on other rows after a reset, so the
    // table's selection is rebuilt from them.
    connect(&m_model, &ImportReviewModel::rowsReset, this, &ContactImportReviewSheet::selectionToTable);
    // QDialog emits finished for accept and reject alike, and closing the window goes through
    // reject, so the request is answered in one place.
    connect(this, &QDialog::finished, this, &ContactImportReviewSheet::finish);
    // The signals report changes only; these two calls put the starting state on screen.
    showSortIndicator();
    showState();
}

QWidget *ContactImportReviewSheet::makeHeader()
{
    auto *header = new QWidget(this);
    auto *layout = new QVBoxLayout(header);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(5);
    // The visible title is the window title, so the constructor must call setWindowTitle before
    // makeHeader.
    auto *title = new QLabel(windowTitle(), header);
    title->setObjectName(u"contact-import-review-title"_s);
    title->setTextFormat(Qt::PlainText);
    title->setFont(AppFonts::title2(QFont::DemiBold));
    layout->addWidget(title);
    auto *subtitle = reviewSecondaryLabel(
        uiText(
            QT_TRANSLATE_NOOP("Kestrelay", "Kontrollera dubbletter och ogiltiga adresser innan kontakterna sparas.")),
        header);
    subtitle->setWordWrap(true);
    layout->addWidget(subtitle);
    return header;
}

// Creates the filter, the counts and the two buttons once, as children of the toolbar stack, and
// registers two arrangements of these same widgets. Each arrangement pairs the width it needs with
// a function that builds its layout.
QWidget *ContactImportReviewSheet::makeToolbar()
{
    auto *bar = new QWidget(this);
    auto *margins = new QVBoxLayout(bar);
    margins->setContentsMargins(20, 12, 20, 12);
    m_toolbar = new FirstFitStack(bar);
    m_toolbar->setObjectName(u"contact-import-review-toolbar"_s);
    margins->addWidget(m_toolbar);

    auto *picker = new QWidget(m_toolbar);
    picker->setObjectName(u"contact-import-filter"_s);
    picker->setAccessibleName(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Visa")));
    picker->setFixedWidth(reviewFilterWidth);
    auto *segments = new QHBoxLayout(picker);
    segments->setContentsMargins(0, 0, 0, 0);
    segments->setSpacing(0);
    // The group is exclusive, so checking one segment unchecks the one before it. The buttons are
    // appended in the order of allContactImportReviewFilters, and showState relies on that order
    // to find the button of the current filter.
    auto *group = new QButtonGroup(picker);
    group->setExclusive(true);
    for (const ContactImportReviewFilter filter : allContactImportReviewFilters()) {
        auto *segment = new QToolButton(picker);
        segment->setObjectName(u"contact-import-filter-"_s + rawValue(filter));
        segment->setText(title(filter));
        segment->setCheckable(true);
        segment->setToolButtonStyle(Qt::ToolButtonTextOnly);
        segment->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        segments->addWidget(segment);
        group->addButton(segment);
        m_filterButtons.append(segment);
        // clicked comes from the user and not from setChecked, so showState can check a segment
        // without setting the filter again.
        connect(segment, &QToolButton::clicked, this, [this, filter] { m_model.setFilter(filter); });
    }

    m_counts = reviewSecondaryLabel(QString(), m_toolbar);
    m_counts->setObjectName(u"contact-import-counts"_s);
    m_counts->setFont(AppFonts::subheadline());

    m_merge = new QPushButton(SymbolIcons::icon(u"arrow.triangle.merge"),
                              uiText(QT_TRANSLATE_NOOP("Kestrelay", "Slå ihop dubbletter")), m_toolbar);
    m_merge->setObjectName(u"contact-import-merge-duplicates"_s);
    // Push buttons in a dialog are auto-default unless told otherwise, and would take over Enter
    // from the import button when focused.
    m_merge->setAutoDefault(false);
    m_merge->setToolTip(uiText(
        QT_TRANSLATE_NOOP("Kestrelay", "Slår ihop kompatibla rader och låter dig välja vid motstridiga uppgifter")));
    connect(m_merge, &QPushButton::clicked, this, [this] { m_model.mergeDuplicates(); });

    m_remove = new QPushButton(SymbolIcons::icon(u"trash"), uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ta bort markerade")),
                               m_toolbar);
    m_remove->setObjectName(u"contact-import-remove-selected"_s);
    m_remove->setAutoDefault(false);
    m_remove->setToolTip(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ta bort markerade rader från importen")));
    // The whole selection is passed, including selected rows that the filter hides at the moment.
    connect(m_remove, &QPushButton::clicked, this, [this] { m_model.removeRecipients(m_model.selection()); });

    // The width is summed anew at each call because the counts text changes with the rows. With
    // counts of 200, merge 150 and remove 140 it is 300 + 200 + 150 + 140 + 4 * 12 = 838. A widget
    // added to this row must be added to the sum as well.
    m_toolbar->addArrangement({[this, picker] {
                                   return picker->width() + m_counts->sizeHint().width() + m_merge->sizeHint().width()
                                       + m_remove->sizeHint().width() + 4 * reviewToolbarSpacing;
                               },
                               [this, picker] {
                                   auto *row = new QHBoxLayout;
                                   row->setSpacing(reviewToolbarSpacing);
                                   row->addWidget(picker, 0, Qt::AlignVCenter);
                                   row->addWidget(m_counts, 0, Qt::AlignVCenter);
                                   row->addStretch(1);
                                   row->addWidget(m_merge, 0, Qt::AlignVCenter);
                                   row->addWidget(m_remove, 0, Qt::AlignVCenter);
                                   return row;
                               }});
    // A needed width of 0 makes this the fallback for when the single row is too wide, so it stays
    // last.
    m_toolbar->addArrangement({[] { return 0; },
                               [this, picker] {
                                   auto *column = new QVBoxLayout;
                                   column->setSpacing(reviewNarrowSpacing);
                                   auto *row = new QHBoxLayout;
                                   row->setSpacing(reviewToolbarSpacing);
                                   row->addWidget(picker, 0, Qt::AlignVCenter);
                                   row->addStretch(1);
                                   row->addWidget(m_merge, 0, Qt::AlignVCenter);
                                   row->addWidget(m_remove, 0, Qt::AlignVCenter);
                                   column->addLayout(row);
                                   column->addWidget(m_counts, 0, Qt::AlignLeading);
                                   return column;
                               }});
    return bar;
}

void ContactImportReviewSheet::makeTable()
{
    m_table = new QTableView(this);
    m_table->setObjectName(u"contact-import-review-table"_s);
    m_table->setAccessibleName(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kontakter att importera")));
    m_table->setModel(&m_tableModel);
    // A view does not own its item delegate, so the table is made its parent. The row number is
    // turned into an id at the moment of the click, because the model removes rows by id and row
    // numbers shift with sorting and filtering.
    m_table->setItemDelegate(new ReviewCellDelegate(
        [this](const QModelIndex &index) { m_model.removeRecipients({m_tableModel.idAt(index.row())}); }, m_table));
    m_table->setFrameShape(QFrame::NoFrame);
    m_table->setAlternatingRowColors(true);
    m_table->setShowGrid(false);
    m_table->setWordWrap(false);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                             | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    m_table->verticalHeader()->hide();
    QHeaderView *header = m_table->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    // The header has one minimum for all its sections, so it gets that of the remove column; the
    // other columns' own minimums are enforced in the sectionResized handler.
    header->setMinimumSectionSize(ImportReviewTableModel::columnWidth(ImportReviewTableModel::removeColumn).minimum);
    for (int column = 0; column < ImportReviewTableModel::columnCount_; ++column)
        m_table->setColumnWidth(column, ImportReviewTableModel::columnWidth(column).ideal);
    header->setSectionResizeMode(ImportReviewTableModel::removeColumn, QHeaderView::Fixed);
    // Setting the width emits sectionResized again, and that second call ends the matter. With a
    // minimum of 80, a drag to 60 sets 80, and 80 < 80 is false.
    connect(header, &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        const int minimum = ImportReviewTableModel::columnWidth(column).minimum;
        if (size < minimum)
            m_table->setColumnWidth(column, minimum);
    });
    // QHeaderView moves its sort arrow on a click by itself, even on a column that cannot sort.
    // showSortIndicator therefore runs after each click, to put the arrow back to what the model's
    // order says.
    connect(header, &QHeaderView::sectionClicked, this, [this](int column) {
        if (const auto sortColumn = ImportReviewTableModel::sortColumn(column))
            m_model.sortByColumn(*sortColumn);
        showSortIndicator();
    });
    // The selection model is created by setModel, so this connection has to come after it; setting
    // another model later would leave the connection on the old selection model.
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ContactImportReviewSheet::selectionFromTable);
    // WidgetShortcut limits the key to the table itself. A context that includes child widgets
    // would take Delete away from an open cell editor.
    auto *remove = new QShortcut(QKeySequence::Delete, m_table, nullptr, nullptr, Qt::WidgetShortcut);
    connect(remove, &QShortcut::activated, this, [this] { m_model.removeRecipients(m_model.selection()); });
}

QWidget *ContactImportReviewSheet::makeFooter()
{
    auto *footer = new QWidget(this);
    auto *layout = new QVBoxLayout(footer);
    layout->setContentsMargins(18, 18, 18, 18);
    layout->setSpacing(8);
    m_message = reviewSecondaryLabel(QString(), footer);
    m_message->setObjectName(u"contact-import-review-message"_s);
    m_message->setFont(AppFonts::subheadline());
    m_message->setWordWrap(true);
    layout->addWidget(m_message);
    auto *row = new QHBoxLayout;
    m_summary = reviewSecondaryLabel(QString(), footer);
    m_summary->setObjectName(u"contact-import-review-summary"_s);
    m_summary->setFont(AppFonts::subheadline());
    m_summary->setWordWrap(true);
    row->addWidget(m_summary, 1);
    auto *cancel = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avbryt")), footer);
    cancel->setObjectName(u"contact-import-review-cancel"_s);
    cancel->setAutoDefault(false);
    // Goes the same way as closing the window: reject, then finished, then finish, which calls the
    // request's cancel.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(cancel);
    m_confirm = new QPushButton(footer);
    m_confirm->setObjectName(u"contact-import-review-confirm"_s);
    // Enter triggers this button as the dialog's default; its text, tooltip and enabled state are
    // filled in by showState.
    m_confirm->setDefault(true);
    ButtonStyles::makeProminent(*m_confirm);
    connect(m_confirm, &QPushButton::clicked, this, &ContactImportReviewSheet::confirm);
    row->addWidget(m_confirm);
    layout->addLayout(row);
    return footer;
}

// Reads everything anew from the model rather than tracking what changed, so it can serve several
// signals and may run more than once for one action.
void ContactImportReviewSheet::showState()
{
    const int filter = int(allContactImportReviewFilters().indexOf(m_model.filter()));
    // In an exclusive group the checked button refuses to be unchecked directly. Going from filter
    // 0 to 2, the call for 0 has no effect, and the call for 2 then checks 2 and unchecks 0.
    for (int index = 0; index < m_filterButtons.size(); ++index)
        m_filterButtons.at(index)->setChecked(index == filter);
    m_counts->setText(m_model.countsText());
    m_merge->setEnabled(m_model.canMerge());
    m_remove->setEnabled(!m_model.selection().isEmpty());
    const std::optional<QString> &message = m_model.resolutionMessage();
    m_message->setText(message.value_or(QString()));
    // A hidden label takes no room in the layout, so the footer shrinks when there is no message.
    m_message->setVisible(message.has_value());
    m_summary->setText(m_model.summaryText());
    m_confirm->setText(m_model.importButtonTitle());
    m_confirm->setToolTip(m_model.importButtonHelp());
    m_confirm->setEnabled(m_model.canImport());
    // Comes after the new texts are set, since the counts' width decides which arrangement fits.
    m_toolbar->rearrange();
}

// Shows the first entry of the sort order only, as a header has a single arrow. Section -1 stands
// for no column and removes the arrow when the order is empty.
void ContactImportReviewSheet::showSortIndicator()
{
    const QList<ImportReviewModel::SortDescriptor> &order = m_model.sortOrder();
    if (order.isEmpty()) {
        m_table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
        return;
    }
    m_table->horizontalHeader()->setSortIndicator(ImportReviewTableModel::column(order.constFirst().column),
                                                  order.constFirst().ascending ? Qt::AscendingOrder
                                                                               : Qt::DescendingOrder);
}

// Replaces the visible part of the model's selection with what the table shows. With A, B and C
// selected and a filter that shows B and D, choosing D alone first removes B and D, leaving A and
// C, then adds D: the result is A, C and D.
void ContactImportReviewSheet::selectionFromTable()
{
    if (m_syncingSelection)
        return;
    // Rows the filter hides keep their place in the selection.
    QSet<QUuid> selection = m_model.selection();
    // visiblePositions holds positions in the full recipients list, not table rows, so they must
    // not be passed to idAt.
    for (const int position : m_model.visiblePositions())
        selection.remove(m_model.recipients().at(position).id);
    for (const QModelIndex &row : m_table->selectionModel()->selectedRows())
        selection.insert(m_tableModel.idAt(row.row()));
    m_model.setSelection(selection);
}

// Writes the model's selection into the table. select emits selectionChanged before it returns, so
// the flag around it is enough to keep selectionFromTable from sending the same change back. Ids
// without a row, such as those the filter hides, are skipped and stay selected in the model.
void ContactImportReviewSheet::selectionToTable()
{
    m_syncingSelection = true;
    QItemSelection shown;
    for (const QUuid &id : m_model.selection()) {
        // The range spans all columns because selectedRows, which selectionFromTable uses, returns
        // only rows selected in full.
        if (const std::optional<int> row = m_tableModel.rowOf(id))
            shown.select(m_tableModel.index(*row, 0), m_tableModel.index(*row, m_tableModel.columnCount() - 1));
    }
    m_table->selectionModel()->select(shown, QItemSelectionModel::ClearAndSelect);
    m_syncingSelection = false;
}

// Brings the conflict sheet in line with the model at each resolutionChanged: nothing pending
// closes an open sheet, something pending opens one, and a sheet that already exists is left as it
// is.
void ContactImportReviewSheet::showConflictSheet()
{
    const std::optional<PendingContactDuplicateResolution> &pending = m_model.pendingDuplicateResolution();
    if (!pending) {
        if (m_conflictSheet)
            m_conflictSheet->close();
        return;
    }
    if (m_conflictSheet)
        return;
    // Copied into the callback by value, because pending refers to the model's own state, which
    // can change before the user has chosen.
    const qint64 merged = pending->automaticallyMergedContactCount;
    // The callbacks capture this; the sheet is a child of this dialog and so cannot outlive it.
    // m_conflictSheet is a QPointer and becomes null when the closed sheet deletes itself.
    auto *sheet = new ContactDuplicateConflictSheet(
        pending->groups, [this] { m_model.cancelDuplicateResolution(); },
        [this, merged](const QHash<QString, QUuid> &choices) { m_model.applyDuplicateResolution(choices, merged); },
        this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    m_conflictSheet = sheet;
    sheet->open();
}

// When the model returns no result the sheet stays open. m_confirmed must be set before accept,
// which leads to finish while this function is still running.
void ContactImportReviewSheet::confirm()
{
    m_confirmed = m_model.confirmImport();
    if (m_confirmed)
        accept();
}

// Importing takes both an accepted dialog and a confirmed result; an accept without a result
// counts as a cancel. Callbacks left empty are skipped, since calling an empty std::function
// throws. If only importContacts is empty, the result is dropped and cancel is not called.
void ContactImportReviewSheet::finish(int result)
{
    if (result == QDialog::Accepted && m_confirmed) {
        if (m_request.importContacts)
            m_request.importContacts(*m_confirmed);
    } else if (m_request.cancel) {
        m_request.cancel();
    }
}

} // namespace kestrelay
