/*
 * Builds a window-modal sheet for the extra contact columns: the user can reorder them by
 * dragging, remove them, and add more from a menu of suggestions or by typing a name. The sheet
 * keeps no list of its own; it asks the functions in m_inputs for the column names and suggestions
 * and hands them every change. After a successful add, a removal or a move, refresh() rebuilds the
 * rows from what those functions then report, so the stored state decides what is seen. Both ways
 * of adding meet in add(), where a refused name becomes an alert and leaves the sheet open.
 */
#include "views/contacts/ContactListFieldsDialog.h"

#include "foundation/Localization.h"
#include "foundation/OutsideText.h"
#include "foundation/TextRules.h"
#include "model/ContactFieldNames.h"
#include "store/CustomFieldManagementError.h"
#include "views/components/AppFonts.h"
#include "views/components/ButtonStyles.h"
#include "views/components/Divider.h"
#include "views/components/OutsideTextLabel.h"
#include "views/components/SymbolIcons.h"
#include "views/settings/SheetParts.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// Plain text keeps a string containing markup from being rendered as rich text. The colour is set
// as a palette role rather than a fixed colour, so it follows the palette.
QLabel *fieldsSecondaryLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setForegroundRole(QPalette::PlaceholderText);
    label->setWordWrap(true);
    return label;
}

QLabel *fieldsHeading(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(AppFonts::subheadline(QFont::DemiBold));
    return label;
}

} // namespace

// The sections are made from top to bottom, and the order of the last two calls matters:
// setContextName() needs m_title, and refresh() needs the list, both hints and the suggestion
// widgets from makeAddingArea(). refresh() already calls fieldNames and suggestedFieldNames, so
// those functions must be usable before the sheet is constructed.
ContactListFieldsDialog::ContactListFieldsDialog(Inputs inputs, QWidget *parent)
    : QDialog(parent)
    , m_inputs(std::move(inputs))
{
    setObjectName(u"contact-fields-sheet"_s);
    setMinimumSize(minimumSheetSize);
    setWindowModality(Qt::WindowModal);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *header = new QWidget(this);
    auto *headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(22, 22, 22, 22);
    headerLayout->setSpacing(4);
    m_title = new QLabel(header);
    m_title->setObjectName(u"contact-fields-title"_s);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setFont(AppFonts::title2(QFont::DemiBold));
    headerLayout->addWidget(m_title);
    headerLayout->addWidget(fieldsSecondaryLabel(
        uiText(QT_TRANSLATE_NOOP("Kestrelay", "Anpassa uppgifterna som visas och kan redigeras.")), header));
    layout->addWidget(header);
    layout->addWidget(sunkenDivider(this));

    auto *sections = new QWidget(this);
    auto *sectionsLayout = new QVBoxLayout(sections);
    sectionsLayout->setContentsMargins(18, 12, 18, 12);
    sectionsLayout->setSpacing(6);
    sectionsLayout->addWidget(makeAlwaysVisibleSection());
    sectionsLayout->addWidget(fieldsHeading(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Visade kolumner")), sections));
    m_noColumns = fieldsSecondaryLabel(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Inga extra kolumner")), sections);
    m_noColumns->setObjectName(u"contact-fields-none"_s);
    sectionsLayout->addWidget(m_noColumns);
    m_columns = new QListWidget(sections);
    m_columns->setObjectName(u"contact-fields-columns"_s);
    m_columns->setAccessibleName(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Visade kolumner")));
    // InternalMove limits dragging to reordering inside this list, and single selection means one
    // column is dragged at a time.
    m_columns->setDragDropMode(QAbstractItemView::InternalMove);
    m_columns->setDefaultDropAction(Qt::MoveAction);
    m_columns->setSelectionMode(QAbstractItemView::SingleSelection);
    sectionsLayout->addWidget(m_columns, 1);
    m_dragHint = fieldsSecondaryLabel(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Dra kolumnerna för att ändra ordningen.")),
                                      sections);
    m_dragHint->setObjectName(u"contact-fields-drag-hint"_s);
    m_dragHint->setFont(AppFonts::subheadline());
    sectionsLayout->addWidget(m_dragHint);
    layout->addWidget(sections, 1);
    layout->addWidget(makeAddingArea());
    layout->addWidget(sunkenDivider(this));

    auto *footer = new QWidget(this);
    auto *footerLayout = new QHBoxLayout(footer);
    footerLayout->setContentsMargins(18, 18, 18, 18);
    footerLayout->addStretch(1);
    auto *done = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Klart")), footer);
    done->setObjectName(u"contact-fields-done"_s);
    done->setAutoDefault(false);
    footerLayout->addWidget(done);
    layout->addWidget(footer);
    connect(done, &QPushButton::clicked, this, &QDialog::accept);

    // The list widget has moved its row already; the stored order is the one that counts.
    connect(m_columns->model(), &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex &, int start, int end, const QModelIndex &, int row) {
                // start and end are inclusive positions before the move, and row is the position,
                // also counted before the move, that the rows are put in front of. With three
                // columns, dragging the first to the end gives offsets [0] and row 3; dragging the
                // last to the top gives [2] and row 0. Whoever supplies moveField must read row
                // that way, without first subtracting the moved rows.
                QList<int> offsets;
                for (int offset = start; offset <= end; ++offset)
                    offsets.append(offset);
                m_inputs.moveField(offsets, row);
                // Queued because refresh() clears the list, and this slot runs while the list
                // widget is still finishing its own move. The rebuild waits until control is back
                // in the event loop, and is dropped if the sheet is destroyed before then.
                QMetaObject::invokeMethod(this, &ContactListFieldsDialog::refresh, Qt::QueuedConnection);
            });
    setContextName(m_inputs.contextName);
    refresh();
}

QMessageBox *ContactListFieldsDialog::openAlert() const
{
    return m_alert;
}

QWidget *ContactListFieldsDialog::makeAlwaysVisibleSection()
{
    auto *section = new QWidget(this);
    auto *layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->setSpacing(6);
    layout->addWidget(fieldsHeading(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Alltid synliga")), section));
    // These two rows are fixed and stand outside m_columns, so they can be neither dragged nor
    // removed and do not count in the offsets given to moveField. The names are only marked for
    // translation here; uiText() translates them when the label is made.
    for (const char *name :
         {QT_TRANSLATE_NOOP("Kestrelay", "Fullständigt namn"), QT_TRANSLATE_NOOP("Kestrelay", "E-post")}) {
        auto *row = new QWidget(section);
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(8, 0, 8, 0);
        auto *label = new QLabel(uiText(name), row);
        label->setTextFormat(Qt::PlainText);
        rowLayout->addWidget(label, 1);
        QLabel *lock = SymbolIcons::label(u"lock.fill"_s, 14, palette().color(QPalette::PlaceholderText), row);
        lock->setAccessibleName(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kan inte tas bort")));
        rowLayout->addWidget(lock);
        layout->addWidget(row);
    }
    return section;
}

// Creates the suggestion button and the name field with its add button. The constructor must call
// this before refresh(), which shows or hides m_commonHeading and m_commonFields.
QWidget *ContactListFieldsDialog::makeAddingArea()
{
    auto *area = new QWidget(this);
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(18, 18, 18, 18);
    layout->setSpacing(10);
    m_commonHeading = fieldsHeading(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Vanliga fält")), area);
    layout->addWidget(m_commonHeading);
    m_commonFields = new QPushButton(SymbolIcons::icon(u"plus"_s),
                                     uiText(QT_TRANSLATE_NOOP("Kestrelay", "Lägg till vanligt fält")), area);
    m_commonFields->setObjectName(u"contact-fields-common"_s);
    // Return belongs to the name field: no button of the sheet takes it.
    m_commonFields->setAutoDefault(false);
    // setMenu() does not take ownership, so the button is made the menu's parent to have it
    // deleted along with the button.
    m_commonFields->setMenu(new QMenu(m_commonFields));
    // Filled as it opens: an item must not go away while it is being chosen.
    connect(m_commonFields->menu(), &QMenu::aboutToShow, this, &ContactListFieldsDialog::fillCommonFieldsMenu);
    layout->addWidget(m_commonFields, 0, Qt::AlignLeft);
    layout->addWidget(fieldsHeading(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Eget fält")), area));
    auto *row = new QHBoxLayout;
    m_newFieldName = new QLineEdit(area);
    m_newFieldName->setObjectName(u"contact-fields-new-name"_s);
    m_newFieldName->setPlaceholderText(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Annan kolumn, till exempel Ort")));
    m_newFieldName->setAccessibleName(m_newFieldName->placeholderText());
    m_addButton = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Lägg till")), area);
    m_addButton->setObjectName(u"contact-fields-add"_s);
    m_addButton->setAutoDefault(false);
    row->addWidget(m_newFieldName, 1);
    row->addWidget(m_addButton);
    layout->addLayout(row);

    connect(m_newFieldName, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_addButton->setEnabled(!isBlank(text)); });
    // Return adds whatever is typed, an empty name too: its reason then shows.
    connect(m_newFieldName, &QLineEdit::returnPressed, this, [this] { add(m_newFieldName->text()); });
    connect(m_addButton, &QPushButton::clicked, this, [this] { add(m_newFieldName->text()); });
    // textChanged is not emitted for the initial empty text, so the starting state has to be set
    // by hand.
    m_addButton->setEnabled(false);
    return area;
}

// Gives the placeholder shown under a column's title, for example {{Ort}} when the shown name is
// Ort. The two exceptions are compared with the stored name, not the translated one, and return an
// empty string, which makes makeColumnRow() leave the hint line out.
QString ContactListFieldsDialog::variableHint(const QString &fieldName)
{
    if (fieldName == u"Företag"_s || fieldName == u"Avsändare"_s)
        return QString();
    return uiText(QT_TRANSLATE_NOOP("Kestrelay", "{{%1}}")).arg(shownFieldDisplayName(fieldName));
}

// The row is made without a parent; refresh() hands it to the list through setItemWidget(), which
// takes it over. The name passed in is the stored one: it is kept for removeField, while the
// labels use the localized form.
QWidget *ContactListFieldsDialog::makeColumnRow(const QString &name)
{
    const QString displayName = localizedFieldDisplayName(name);
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(8, 4, 8, 4);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    auto *title = new QLabel(outsideText(displayName), row);
    title->setTextFormat(Qt::PlainText);
    texts->addWidget(title);
    if (const QString hint = variableHint(name); !hint.isEmpty()) {
        auto *hintLabel = fieldsSecondaryLabel(hint, row);
        hintLabel->setObjectName(u"contact-fields-hint"_s);
        QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        // The system's fixed font comes with its own size, so the pixel size is taken from the
        // subheadline font to match the sheet's other small text.
        mono.setPixelSize(AppFonts::subheadline().pixelSize());
        hintLabel->setFont(mono);
        texts->addWidget(hintLabel);
    }
    layout->addLayout(texts, 1);
    auto *remove = new QToolButton(row);
    remove->setObjectName(u"contact-fields-remove"_s);
    remove->setIcon(SymbolIcons::icon(u"minus.circle"_s));
    remove->setAutoRaise(true);
    const QString removeText = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ta bort kolumnen %1"));
    remove->setAccessibleName(removeText.arg(displayName));
    remove->setToolTip(plainTextToolTip(removeText.arg(outsideText(displayName))));
    layout->addWidget(remove);
    connect(remove, &QToolButton::clicked, this, [this, name] {
        m_inputs.removeField(name);
        refresh();
    });
    return row;
}

void ContactListFieldsDialog::setContextName(const QString &name)
{
    // The constructor passes m_inputs.contextName itself, so name may refer to this very field;
    // the assignment then changes nothing and name stays valid below.
    m_inputs.contextName = name;
    m_title->setText(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kolumner för %1")).arg(name));
    setWindowTitle(m_title->text());
}

// Rebuilds the rows in the order fieldNames returns them. Row numbers therefore equal positions in
// that list, which is what the move handler relies on when it passes offsets on. The selection is
// lost with each rebuild.
void ContactListFieldsDialog::refresh()
{
    const QStringList names = m_inputs.fieldNames();
    // Clearing resets the model instead of moving rows, so it does not set off the rowsMoved
    // handler.
    m_columns->clear();
    for (const QString &name : names) {
        auto *item = new QListWidgetItem(localizedFieldDisplayName(name), m_columns);
        QWidget *row = makeColumnRow(name);
        // The list sizes a row by its item, not by the widget laid over it, so the widget's size
        // hint must be copied or the hint line could be cut off.
        item->setSizeHint(row->sizeHint());
        // The row widget draws the name; the item keeps it for assistive technology.
        item->setForeground(Qt::transparent);
        m_columns->setItemWidget(item, row);
    }
    // With no columns the "none" text replaces the list; with one the list stands alone; from two
    // on the drag hint joins it, since a single row has nothing to change places with.
    m_noColumns->setVisible(names.isEmpty());
    m_columns->setVisible(!names.isEmpty());
    m_dragHint->setVisible(names.size() >= 2);

    const QStringList suggested = m_inputs.suggestedFieldNames();
    m_commonHeading->setVisible(!suggested.isEmpty());
    m_commonFields->setVisible(!suggested.isEmpty());
}

void ContactListFieldsDialog::fillCommonFieldsMenu()
{
    QMenu *menu = m_commonFields->menu();
    menu->clear();
    for (const QString &name : m_inputs.suggestedFieldNames()) {
        // A standard field shows its title; any other name came from a contact file.
        const QString title =
            isStandardContactFieldName(name) ? localizedFieldDisplayName(name) : outsideActionText(name);
        // The action keeps the stored name and not its title, because the title may be translated
        // or altered for display.
        menu->addAction(title, this, [this, name] { add(name); });
    }
}

// Only CustomFieldManagementError is handled here. On that error the typed text stays for the user
// to correct and the rows are left as they were.
void ContactListFieldsDialog::add(const QString &name)
{
    try {
        m_inputs.addField(name);
    } catch (const CustomFieldManagementError &error) {
        showAlert(error.description());
        return;
    }
    // This also empties the field when the name came from the menu. Clearing typed text emits
    // textChanged, which brings the add button's state up to date.
    m_newFieldName->clear();
    refresh();
}

// open() returns at once, so add() ends while the alert is still showing. An error without a
// description gets a general text, so the alert is never blank.
void ContactListFieldsDialog::showAlert(const QString &message)
{
    QMessageBox *alert = SheetParts::alert(
        this, u"contact-fields-alert"_s, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Fältet kunde inte läggas till")),
        message.isEmpty() ? uiText(QT_TRANSLATE_NOOP("Kestrelay", "Okänt fel")) : message);
    alert->setIcon(QMessageBox::Warning);
    alert->addButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "OK")), QMessageBox::RejectRole);
    m_alert = alert;
    alert->open();
}

} // namespace kestrelay
