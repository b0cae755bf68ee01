/*
 * Builds the sheet from a list model, a row painter and a dialog that owns the state both show. A
 * click or key press goes through toggle() to the set of ticked ids, then to the rows and the
 * footer. Typing goes through an alarm to the model's filter, and showContacts() then resets the
 * rows and picks the page. Ticks are kept by contact id and not by row, which is why filtering
 * cannot move or lose them.
 */
#include "views/contacts/ContactPickerDialog.h"

#include "foundation/Localization.h"
#include "foundation/OutsideText.h"
#include "platform/Clock.h"
#include "views/components/AppFonts.h"
#include "views/components/ButtonStyles.h"
#include "views/components/Divider.h"
#include "views/components/EmptyStateView.h"
#include "views/components/SymbolIcons.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// The delegate reads the detail line and the tick through these roles; the click and key handlers
// read the id, so they need no access to the contacts.
constexpr int pickerDetailRole = Qt::UserRole + 1;
constexpr int pickerTickedRole = Qt::UserRole + 2;
constexpr int pickerIdRole = Qt::UserRole + 3;
constexpr int pickerRowHeight = 46;
constexpr int pickerIconSize = 18;

// Each row: the tick, the display name and under it the company and address.
class PickerRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // No width of its own: the rows take the list's width and the elided texts fit in it, so the
    // list never scrolls sideways.
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return QSize(0, pickerRowHeight);
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The style draws only the background and the row's state. initStyleOption() fills in the
        // display text, so text and icon are cleared or the name would be drawn twice.
        QStyleOptionViewItem background = option;
        initStyleOption(&background, index);
        background.text.clear();
        background.icon = QIcon();
        // An option may come without a widget; the application's style then draws the row.
        const QWidget *widget = option.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);

        const bool ticked = index.data(pickerTickedRole).toBool();
        const QPalette &palette = option.palette;
        const QRect rect = option.rect.adjusted(12, 0, -12, 0);
        // The symbol is rendered at the device's pixel ratio so that it stays sharp on scaled
        // screens.
        const QPixmap tick =
            SymbolIcons::pixmap(ticked ? u"checkmark.circle.fill"_s : u"circle"_s, pickerIconSize,
                                palette.color(ticked ? QPalette::Highlight : QPalette::PlaceholderText),
                                painter->device()->devicePixelRatioF());
        painter->drawPixmap(rect.left(), rect.center().y() - pickerIconSize / 2, tick);
        // The text starts 12 pixels after the tick: in a row 300 wide the inner rectangle is 276
        // wide from x 12, and the text gets 246 from x 42.
        const QRect text = rect.adjusted(pickerIconSize + 12, 5, 0, -5);
        // The view uses one painter for many rows, so font and pen are put back afterwards.
        painter->save();
        painter->setFont(AppFonts::body(QFont::Medium));
        painter->setPen(palette.color(QPalette::Text));
        const QRect nameRect(text.left(), text.top(), text.width(), text.height() / 2);
        painter->drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter,
                          QFontMetrics(painter->font())
                              .elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, nameRect.width()));
        // The font is set before the text is elided, since the metrics are taken from the
        // painter's current font.
        painter->setFont(AppFonts::subheadline());
        painter->setPen(palette.color(QPalette::PlaceholderText));
        const QRect detailRect(text.left(), text.top() + text.height() / 2 + 2, text.width(), text.height() / 2);
        painter->drawText(detailRect, Qt::AlignLeft | Qt::AlignVCenter,
                          QFontMetrics(painter->font())
                              .elidedText(index.data(pickerDetailRole).toString(), Qt::ElideRight, detailRect.width()));
        painter->restore();
    }
};

} // namespace

// The displayed contacts with their ticks.
class ContactPickerRows : public QAbstractListModel
{
public:
    ContactPickerRows(const ContactPickerModel &model, const QSet<QUuid> &selection, QObject *parent)
        : QAbstractListModel(parent)
        , m_model(model)
        , m_selection(selection)
    {}

    // For a new set of displayed contacts. The view forgets its current index on a reset, so Space
    // has no row to tick until one becomes current again.
    void reset()
    {
        beginResetModel();
        endResetModel();
    }
    void ticksChanged()
    {
        // With no rows there is no valid first index to announce. The two roles named are the only
        // ones in data() that depend on the ticks.
        if (rowCount() > 0)
            emit dataChanged(index(0), index(rowCount() - 1), {pickerTickedRole, Qt::AccessibleDescriptionRole});
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        // The list is flat: a row has no children, so a valid parent counts zero.
        return parent.isValid() ? 0 : static_cast<int>(m_model.displayedContacts().size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        // Keeps at() below within range, whatever index is asked for.
        if (!index.isValid() || index.row() >= rowCount())
            return {};
        const SavedContact &contact = m_model.displayedContacts().at(index.row());
        switch (role) {
        case Qt::DisplayRole:
            return outsideText(contact.displayName());
        case Qt::AccessibleTextRole:
            return contact.displayName();
        case Qt::AccessibleDescriptionRole:
            // The tick is only painted, so its state is put into words here for assistive tools.
            return m_selection.contains(contact.id) ? uiText(QT_TRANSLATE_NOOP("Kestrelay", "Vald"))
                                                    : uiText(QT_TRANSLATE_NOOP("Kestrelay", "Inte vald"));
        case Qt::ToolTipRole:
            return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Lägger till eller tar bort kontakten från markeringen"));
        case pickerDetailRole:
            return outsideText(ContactPickerModel::detailLine(contact));
        case pickerTickedRole:
            return m_selection.contains(contact.id);
        case pickerIdRole:
            return contact.id;
        default:
            return {};
        }
    }

private:
    // References to the dialog's own members, so a change is seen here without copying. The view
    // learns of it only when reset() or ticksChanged() is called.
    const ContactPickerModel &m_model;
    const QSet<QUuid> &m_selection;
};

ContactPickerDialog::ContactPickerDialog(ContactPickerModel model, Clock &clock,
                                         std::function<void(const QSet<QUuid> &)> add, QWidget *parent)
    : QDialog(parent)
    , m_model(std::move(model))
    , m_clock(clock)
    , m_add(std::move(add))
{
    setObjectName(u"contact-picker-sheet"_s);
    setMinimumSize(minimumSheetSize);
    // A window's first size is otherwise what its wrapped texts need, near the minimum.
    resize(idealSheetSize);
    // Blocks the parent window while the sheet is open, but not the application's other windows.
    setWindowModality(Qt::WindowModal);
    const QString title = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Lägg till befintliga kontakter"));
    setWindowTitle(title);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *header = new QWidget(this);
    auto *headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(22, 22, 22, 22);
    headerLayout->setSpacing(5);
    auto *titleLabel = new QLabel(title, header);
    titleLabel->setFont(AppFonts::title2(QFont::DemiBold));
    headerLayout->addWidget(titleLabel);
    auto *subtitle =
        new QLabel(uiText(QT_TRANSLATE_NOOP(
                       "Kestrelay", "Samma kontakt kan finnas i flera listor och behöver bara ändras en gång.")),
                   header);
    subtitle->setWordWrap(true);
    subtitle->setForegroundRole(QPalette::PlaceholderText);
    headerLayout->addWidget(subtitle);
    layout->addWidget(header);
    layout->addWidget(sunkenDivider(this));

    m_search = new QLineEdit(this);
    m_search->setObjectName(u"contact-picker-search"_s);
    m_search->setPlaceholderText(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Sök kontakter")));
    m_search->setAccessibleName(m_search->placeholderText());
    m_search->setClearButtonEnabled(true);
    auto *searchRow = new QVBoxLayout;
    searchRow->setContentsMargins(16, 16, 16, 16);
    searchRow->addWidget(m_search);
    layout->addLayout(searchRow);

    // The order in which pages are added matters: showContacts() selects page 0 for the list and
    // page 1 for the empty state.
    m_content = new QStackedWidget(this);
    m_list = new QListView(m_content);
    m_list->setObjectName(u"contact-picker-list"_s);
    m_list->setAccessibleName(title);
    m_list->setFrameShape(QFrame::NoFrame);
    // Holds because the delegate gives every row the same height, and spares the view measuring
    // each row.
    m_list->setUniformItemSizes(true);
    // The view's own selection is off because ticks live in m_selection. The current index still
    // works, and the key handler relies on it.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Space ticks the row the keyboard is on, as it presses a focused button; Return stays with
    // "Lägg till".
    m_list->installEventFilter(this);
    // A view does not take ownership of its delegate or model, so both get the list as parent and
    // are deleted with it.
    m_list->setItemDelegate(new PickerRowDelegate(m_list));
    m_rows = new ContactPickerRows(m_model, m_selection, m_list);
    m_list->setModel(m_rows);
    m_content->addWidget(m_list);
    EmptyStateView::Content empty;
    empty.symbol = u"person.2"_s;
    empty.title = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Inga kontakter att lägga till"));
    empty.message = uiText(
        QT_TRANSLATE_NOOP("Kestrelay", "Alla kontakter finns redan i listan eller så gav sökningen inga träffar."));
    auto *emptyState = new EmptyStateView(empty, m_content);
    emptyState->setObjectName(u"contact-picker-empty"_s);
    m_content->addWidget(emptyState);
    layout->addWidget(m_content, 1);
    layout->addWidget(sunkenDivider(this));

    auto *footer = new QHBoxLayout;
    footer->setContentsMargins(18, 18, 18, 18);
    m_count = new QLabel(this);
    m_count->setObjectName(u"contact-picker-count"_s);
    m_count->setFont(AppFonts::subheadline());
    m_count->setForegroundRole(QPalette::PlaceholderText);
    footer->addWidget(m_count);
    footer->addStretch(1);
    auto *cancel = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avbryt")), this);
    cancel->setObjectName(u"contact-picker-cancel"_s);
    // Buttons in a dialog are auto-default and would take Return when focused; without this,
    // Return on "Avbryt" would press it instead of "Lägg till".
    cancel->setAutoDefault(false);
    footer->addWidget(cancel);
    m_addButton = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Lägg till")), this);
    m_addButton->setObjectName(u"contact-picker-add"_s);
    m_addButton->setDefault(true);
    ButtonStyles::makeProminent(*m_addButton);
    footer->addWidget(m_addButton);
    layout->addLayout(footer);

    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The ids are handed over before accept(), while the sheet is still open. With nothing ticked
    // the sheet stays open and the callback is not run. The callback must not be empty, since
    // calling an empty std::function throws.
    connect(m_addButton, &QPushButton::clicked, this, [this] {
        if (m_selection.isEmpty())
            return;
        m_add(m_selection);
        accept();
    });
    connect(m_list, &QListView::clicked, this,
            [this](const QModelIndex &index) { toggle(index.data(pickerIdRole).toUuid()); });
    connect(m_search, &QLineEdit::textChanged, this, &ContactPickerDialog::searchTextChanged);
    // Run last, because these two use the rows, pages, label and button made above.
    showContacts();
    showSelection();
}

// Defined here and not in the header, where ClockAlarm is only declared: destroying the unique_ptr
// needs the complete type.
ContactPickerDialog::~ContactPickerDialog() = default;

// Takes the tick keys from the list before the list handles them itself. A press with a modifier,
// or with no current row, is passed on as usual.
bool ContactPickerDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool tickKey = key->key() == Qt::Key_Space || key->key() == Qt::Key_Select;
        if (tickKey && key->modifiers() == Qt::NoModifier && m_list->currentIndex().isValid()) {
            toggle(m_list->currentIndex().data(pickerIdRole).toUuid());
            // Consumes the press, so the list does not act on it a second time.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Each keystroke starts the wait again: with "a" typed at 0 ms and "an" at 100 ms, the alarm due
// at 120 never fires and one filter runs at 220 with "an".
void ContactPickerDialog::searchTextChanged(const QString &text)
{
    // Replacing the alarm cancels the one armed by the previous keystroke.
    m_searchAlarm = m_clock.callAfter(searchDebounceMilliseconds, this, [this, text] {
        m_model.filter(text);
        showContacts();
        m_searchAlarm.reset();
    });
}

void ContactPickerDialog::toggle(const QUuid &contactID)
{
    // An index without contact data yields a null id, which must not enter the set and be counted.
    if (contactID.isNull())
        return;
    // remove() tells whether the id was present, so one lookup both unticks a ticked contact and
    // detects an unticked one.
    if (!m_selection.remove(contactID))
        m_selection.insert(contactID);
    // Comes after the set has changed, since the rows read it when they repaint.
    m_rows->ticksChanged();
    showSelection();
}

void ContactPickerDialog::showContacts()
{
    m_rows->reset();
    m_content->setCurrentIndex(m_model.displayedContacts().isEmpty() ? 1 : 0);
}

// Also runs once from the constructor, so the sheet opens with its add button disabled.
void ContactPickerDialog::showSelection()
{
    m_count->setText(uiPluralText(QT_TRANSLATE_N_NOOP("Kestrelay", "%n valda"), m_selection.size()));
    m_addButton->setEnabled(!m_selection.isEmpty());
}

} // namespace kestrelay
