/*
 * Shows the listed addresses, checks a newly typed one and asks before one is taken off. The
 * constructor stacks a header, a form and a list area that switches between an empty state and
 * scrolled rows. Both the form's check and the rows are derived from m_inputs.entries. Adding and
 * allowing leave that list alone and only call out through the callbacks; the changed list comes
 * back through setEntries, which refreshes form and rows together.
 */
#include "views/settings/SuppressionListSheet.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "platform/Announcer.h"
#include "views/components/AppFonts.h"
#include "views/components/ButtonStyles.h"
#include "views/components/Divider.h"
#include "views/components/EmptyStateView.h"
#include "views/components/SymbolIcons.h"
#include "views/settings/SheetParts.h"
#include "views/settings/SuppressionDateText.h"
#include "views/settings/SuppressionListRules.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// Used for the side margins of the header, the form and the list alike, which keeps their edges in
// line.
constexpr int suppressionPadding = 20;
constexpr int suppressionRowSpacing = 12;
constexpr int suppressionRowVerticalPadding = 4;
constexpr int suppressionRowSymbolWidth = 24;

} // namespace

SuppressionListSheet::SuppressionListSheet(Inputs inputs, QWidget *parent)
    : QDialog(parent)
    , m_inputs(std::move(inputs))
{
    setObjectName(u"suppression-sheet"_s);
    setWindowTitle(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Skicka inte")));
    setMinimumSize(520, 380);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(makeHeader());
    layout->addWidget(plainDivider(this));
    layout->addWidget(makeForm());
    layout->addWidget(plainDivider(this));

    // The order in which pages are added matters: refreshList selects them by index, 0 for the
    // empty state and 1 for the scrolled rows.
    m_listArea = new QStackedWidget(this);
    m_listArea->addWidget(new EmptyStateView(
        {u"checkmark.shield"_s,
         uiText(QT_TRANSLATE_NOOP("Kestrelay", "Inga adresser i Skicka inte")),
         uiText(QT_TRANSLATE_NOOP("Kestrelay", "Lägg till en adress som Kestrelay inte ska skicka till.")),
         {},
         {},
         {}},
        m_listArea));
    auto *scroll = new QScrollArea(m_listArea);
    scroll->setObjectName(u"suppression-list"_s);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the content follow the width of the viewport, so the rows stretch with the sheet.
    scroll->setWidgetResizable(true);
    auto *content = new QWidget(scroll);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(suppressionPadding, 8, suppressionPadding, 8);
    // The rows get a layout of their own inside the column. refreshList can then empty it
    // completely without removing the stretch below, which keeps a short list at the top.
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(0);
    column->addLayout(m_rows);
    column->addStretch(1);
    scroll->setWidget(content);
    m_listArea->addWidget(scroll);
    layout->addWidget(m_listArea, 1);

    // Both refreshes use widgets built above, m_address, m_add, the message line, m_rows and
    // m_listArea, so they have to come last.
    refreshForm();
    refreshList();
}

QWidget *SuppressionListSheet::makeHeader()
{
    auto *header = new QWidget(this);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(suppressionPadding, suppressionPadding, suppressionPadding, suppressionPadding);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(3);
    auto *title = new QLabel(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Skicka inte")), header);
    title->setFont(AppFonts::title2(QFont::DemiBold));
    texts->addWidget(title);
    texts->addWidget(SheetParts::secondaryText(
        uiText(QT_TRANSLATE_NOOP("Kestrelay", "Adresserna hoppas över i alla kommande mejl.")), AppFonts::body(),
        header));
    row->addLayout(texts, 1);
    m_done = new QPushButton(uiText(KESTRELAY_KEY_TEXT("Kestrelay", "action.done")), header);
    m_done->setObjectName(u"suppression-done"_s);
    // In a dialog an auto-default button becomes the default while it has the focus. Turning that
    // off leaves Return with the add button.
    m_done->setAutoDefault(false);
    connect(m_done, &QPushButton::clicked, this, &QDialog::accept);
    row->addWidget(m_done, 0, Qt::AlignTop);
    return header;
}

QWidget *SuppressionListSheet::makeForm()
{
    auto *form = new QWidget(this);
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(suppressionPadding, suppressionPadding, suppressionPadding, suppressionPadding);
    column->setSpacing(8);
    auto *heading = new QLabel(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Lägg till adress")), form);
    heading->setFont(AppFonts::body(QFont::DemiBold));
    column->addWidget(heading);

    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    m_address = new QLineEdit(form);
    m_address->setObjectName(u"suppression-address"_s);
    const QString fieldTitle = uiText(QT_TRANSLATE_NOOP("Kestrelay", "E-postadress"));
    m_address->setPlaceholderText(fieldTitle);
    m_address->setAccessibleName(fieldTitle);
    m_address->setAccessibleDescription(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Adressen blockeras i alla utskick")));
    // These hints address input methods only. Pasted text or text from a hardware keyboard can
    // hold anything, so the decision stays with SuppressionListRules.
    m_address->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    // textChanged also fires for changes made by code, which add() relies on when it clears the
    // field. refreshForm uses m_add and the message widgets, so the text must not be set before
    // those are created below.
    connect(m_address, &QLineEdit::textChanged, this, &SuppressionListSheet::refreshForm);
    row->addWidget(m_address, 1);
    m_add = new QPushButton(SymbolIcons::icon(u"plus"), uiText(QT_TRANSLATE_NOOP("Kestrelay", "Lägg till")), form);
    m_add->setObjectName(u"suppression-add"_s);
    // The default button takes Return, in the field too; the field's own returnPressed is left
    // unconnected so that one press adds once.
    m_add->setDefault(true);
    ButtonStyles::makeProminent(*m_add);
    connect(m_add, &QPushButton::clicked, this, &SuppressionListSheet::add);
    row->addWidget(m_add);
    column->addLayout(row);

    auto *messageRow = new QHBoxLayout;
    messageRow->setSpacing(5);
    m_messageSymbol = SymbolIcons::label(u"exclamationmark.circle", QFontMetrics(AppFonts::subheadline()).height(),
                                         form->palette().color(QPalette::PlaceholderText), form);
    messageRow->addWidget(m_messageSymbol, 0, Qt::AlignTop);
    // Starts empty; refreshForm fills in either the problem or the general hint.
    m_message = SheetParts::secondaryText(QString(), AppFonts::subheadline(), form);
    m_message->setObjectName(u"suppression-message"_s);
    messageRow->addWidget(m_message, 1);
    column->addLayout(messageRow);
    return form;
}

// The row is returned without a parent. Adding it to m_rows, whose layout belongs to the scroll
// content, makes that content its parent and owner.
QWidget *SuppressionListSheet::makeRow(const SuppressionEntry &entry)
{
    auto *row = new QWidget;
    row->setObjectName(u"suppression-row"_s);
    row->setProperty("address", entry.email);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, suppressionRowVerticalPadding, 0, suppressionRowVerticalPadding);
    layout->setSpacing(suppressionRowSpacing);
    QLabel *symbol = SymbolIcons::label(u"nosign", 16, row->palette().color(QPalette::PlaceholderText), row);
    symbol->setFixedWidth(suppressionRowSymbolWidth);
    symbol->setAlignment(Qt::AlignCenter);
    layout->addWidget(symbol);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(3);
    auto *address = new QLabel(entry.email, row);
    address->setObjectName(u"suppression-row-address"_s);
    // By default a label guesses the format and renders text that looks like markup; plain text
    // shows the address character by character.
    address->setTextFormat(Qt::PlainText);
    address->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    texts->addWidget(address);
    QLabel *added = SheetParts::secondaryText(
        uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Tillagd %@"), {mediumDateShortTimeText(entry.createdAt)}),
        AppFonts::subheadline(), row);
    added->setObjectName(u"suppression-row-added"_s);
    texts->addWidget(added);
    layout->addLayout(texts, 1);
    auto *allow = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Tillåt igen")), row);
    allow->setObjectName(u"suppression-row-allow"_s);
    // As with the done button, a focused row button must not take over as the dialog's default.
    allow->setAutoDefault(false);
    allow->setToolTip(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Gör det möjligt att skicka till adressen igen")));
    // The entry is captured by value, because the reference points into refreshList's local sorted
    // list, which is gone by the time the button is clicked.
    connect(allow, &QPushButton::clicked, this, [this, entry] { confirmAllowance(entry); });
    layout->addWidget(allow);
    return row;
}

void SuppressionListSheet::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_address->setFocus(Qt::OtherFocusReason);
}

void SuppressionListSheet::setEntries(const QList<SuppressionEntry> &entries)
{
    // Equal lists leave the rows standing, which spares a rebuild that would destroy a focused
    // button or a text selection. The comparison includes the order, so the same entries in
    // another order count as a change.
    if (entries == m_inputs.entries)
        return;
    m_inputs.entries = entries;
    // The form depends on the list too: if the address now in the field has just been listed
    // elsewhere, the add button must be disabled and the message changed.
    refreshForm();
    refreshList();
}

QList<QWidget *> SuppressionListSheet::rowWidgets() const
{
    // Read from the layout and not from the child widgets, so rows that refreshList has taken out
    // but that still await deletion are left out.
    QList<QWidget *> rows;
    for (int i = 0; i < m_rows->count(); ++i) {
        if (QWidget *row = m_rows->itemAt(i)->widget())
            rows.append(row);
    }
    return rows;
}

void SuppressionListSheet::refreshForm()
{
    const QString typed = m_address->text();
    m_add->setEnabled(SuppressionListRules::canAdd(typed, m_inputs.entries));
    // An empty field gives no problem even though nothing can be added; the symbol is then hidden
    // and the label falls back to the hint about where the list is kept.
    const std::optional<QString> problem = SuppressionListRules::validationMessage(typed, m_inputs.entries);
    m_messageSymbol->setVisible(problem.has_value());
    m_message->setText(problem.value_or(uiText(QT_TRANSLATE_NOOP(
        "Kestrelay", "Adressen sparas endast på den här datorn och kontrolleras före varje nytt mejl."))));
}

void SuppressionListSheet::refreshList()
{
    // A row's own button may have asked for this: the old rows go once it has returned.
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        if (QWidget *old = item->widget()) {
            // Taking the item out of the layout does not hide its widget. Until the event loop
            // carries out deleteLater, the old row would otherwise still be painted among the new
            // ones.
            old->hide();
            old->deleteLater();
        }
        // takeAt hands the item over to the caller. Deleting it frees only the layout's wrapper,
        // not the row widget.
        delete item;
    }
    const QList<SuppressionEntry> sorted = SuppressionListRules::sortedEntries(m_inputs.entries);
    for (const SuppressionEntry &entry : sorted)
        m_rows->addWidget(makeRow(entry));
    m_listArea->setCurrentIndex(sorted.isEmpty() ? 0 : 1);
}

void SuppressionListSheet::add()
{
    const QString typed = m_address->text();
    // The method is public and can be called without the button, so the check is made again here.
    if (!SuppressionListRules::canAdd(typed, m_inputs.entries))
        return;
    const QString address = SuppressionListRules::normalizedInput(typed);
    if (m_inputs.suppress)
        m_inputs.suppress(address);
    // If the callback has already led to setEntries, the form at this point finds the typed
    // address listed and reports a duplicate. Clearing the field triggers refreshForm through
    // textChanged and brings the hint back.
    m_address->clear();
    m_address->setFocus(Qt::OtherFocusReason);
    m_inputs.announcer.announce(uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "%@ lades till i Skicka inte."), {address}),
                                AnnouncementPriority::medium);
}

void SuppressionListSheet::confirmAllowance(const SuppressionEntry &entry)
{
    // Only one confirmation stays open at a time. Closing the earlier one is not a click on its
    // allow button, so its address stays listed.
    if (m_allowanceAlert)
        m_allowanceAlert->close();
    QMessageBox *alert =
        SheetParts::alert(this, u"suppression-allow-alert"_s,
                          uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Tillåta mejl till %@ igen?"), {entry.email}),
                          uiText(QT_TRANSLATE_NOOP("Kestrelay", "Adressen kan då tas med i utskick igen.")));
    QPushButton *allow =
        alert->addButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Tillåt igen")), QMessageBox::AcceptRole);
    allow->setObjectName(u"suppression-allow-confirm"_s);
    QPushButton *cancel = alert->addButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avbryt")), QMessageBox::RejectRole);
    cancel->setObjectName(u"suppression-allow-cancel"_s);
    alert->setDefaultButton(allow);
    alert->setEscapeButton(cancel);
    // open() returns at once, so the answer arrives here through finished. The address is copied
    // because entry is a reference that need not live that long, and the sheet as context drops
    // the connection if it is destroyed first.
    connect(alert, &QMessageBox::finished, this, [this, alert, allow, address = entry.email] {
        // The clicked button is compared instead of the result code; Escape, cancel and closing
        // the alert all end here without a change.
        if (alert->clickedButton() != allow)
            return;
        // Calling an empty std::function throws, hence the test.
        if (m_inputs.allow)
            m_inputs.allow(address);
        m_inputs.announcer.announce(
            uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Kestrelay kan nu skicka till %@ igen."), {address}),
            AnnouncementPriority::medium);
    });
    SheetParts::keepWhileOpen(m_allowanceAlert, alert);
    alert->open();
}

} // namespace kestrelay
