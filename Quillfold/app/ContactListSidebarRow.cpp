/*
 * Draws one contact list as a sidebar row with its name, its count and a delete button, and
 * accepts contacts dropped on it. The row changes no data itself: deleting and adding go out
 * through the closures in Actions. Pointer events set m_hovered, which decides with the owner
 * whether the delete button shows. Drag events go to m_dropTarget, which reports back through
 * setDropTargeted() for the highlight and hands over the payload of a drop.
 */
#include "app/ContactListSidebarRow.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "foundation/OutsideText.h"
#include "views/components/AppFonts.h"
#include "views/components/OutsideTextLabel.h"
#include "views/components/SymbolIcons.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace kestrelay {

// Name, count and tooltip are taken from the list once, here, and no method below updates them, so
// a renamed or resized list needs a new row.
ContactListSidebarRow::ContactListSidebarRow(const ContactList &list, Actions actions, QWidget *parent)
    : QWidget(parent)
    , m_list(list)
    , m_actions(std::move(actions))
    , m_dropTarget([this](bool targeted) { setDropTargeted(targeted); },
                   [this](const ContactDragPayload &payload) {
                       if (m_actions.addDroppedContacts)
                           m_actions.addDroppedContacts(payload);
                   })
{
    setObjectName(u"contact-list-row"_s);
    setAccessibleName(list.name);
    setToolTip(
        plainTextToolTip(uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Visa kontaktlistan %@"), {outsideText(list.name)})));
    // Without this Qt sends the widget no drag events, and the four drag handlers below would not
    // run.
    setAcceptDrops(true);
    // Has Qt repaint the row as the pointer enters or leaves; the hover state itself is kept in
    // enterEvent() and leaveEvent().
    setAttribute(Qt::WA_Hover);

    auto *symbol = new QLabel(this);
    symbol->setFixedWidth(16);
    symbol->setPixmap(SymbolIcons::icon(u"person.3"_s, style()).pixmap(14, 14));
    symbol->setAlignment(Qt::AlignCenter);

    auto *name = new QLabel(this);
    name->setObjectName(u"contact-list-name"_s);
    name->setTextFormat(Qt::PlainText);
    // The font has to be set before the text is cut, because the 170 pixels are measured with the
    // label's own font metrics.
    name->setFont(AppFonts::body());
    name->setMinimumWidth(20);
    // One line, cut short at the end when the column is narrow.
    name->setText(name->fontMetrics().elidedText(outsideText(list.name), Qt::ElideRight, 170));

    auto *count = new QLabel(uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "%lld"), {qint64(list.contactIDs.size())}), this);
    count->setObjectName(u"contact-list-count"_s);
    count->setFont(AppFonts::body());
    count->setForegroundRole(QPalette::PlaceholderText);

    m_delete = new QToolButton(this);
    m_delete->setObjectName(u"contact-list-delete"_s);
    m_delete->setAutoRaise(true);
    m_delete->setIcon(SymbolIcons::icon(u"trash"_s, style()));
    m_delete->setToolTip(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Radera kontaktlistan")));
    m_delete->setAccessibleName(uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Radera kontaktlistan %@"), {list.name}));
    // Hidden, it keeps its place, so the count does not jump when the pointer comes.
    QSizePolicy policy = m_delete->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    m_delete->setSizePolicy(policy);
    connect(m_delete, &QToolButton::clicked, this, [this] {
        if (m_actions.askToDelete)
            m_actions.askToDelete();
    });

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 3, 8, 3);
    layout->setSpacing(9);
    layout->addWidget(symbol, 0, Qt::AlignVCenter);
    layout->addWidget(name, 1, Qt::AlignVCenter);
    layout->addWidget(count, 0, Qt::AlignVCenter);
    layout->addWidget(m_delete, 0, Qt::AlignVCenter);
    // Sets the button's first state, since no enter or leave event has arrived yet.
    updateDeleteButton();
}

// The owner's closure receives the hover state and has the last word, so it may show the button
// without hover or hide it despite it. Without a closure the button stays hidden. Call this after
// every change of m_hovered.
void ContactListSidebarRow::updateDeleteButton()
{
    m_delete->setVisible(m_actions.revealsDelete && m_actions.revealsDelete(m_hovered));
}

// Offers deletion without the hover button. The menu is a child of the row, so it would pile up
// with each use if the caller did not arrange for its deletion, as contextMenuEvent() does.
QMenu *ContactListSidebarRow::makeContextMenu()
{
    auto *menu = new QMenu(this);
    QAction *remove = menu->addAction(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Radera lista")));
    remove->setObjectName(u"contact-list-delete-action"_s);
    connect(remove, &QAction::triggered, this, [this] {
        if (m_actions.askToDelete)
            m_actions.askToDelete();
    });
    return menu;
}

void ContactListSidebarRow::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    m_hovered = true;
    updateDeleteButton();
}

void ContactListSidebarRow::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    m_hovered = false;
    updateDeleteButton();
}

// This and the next three handlers leave accepting or refusing the drag to m_dropTarget and do not
// call the base class.
void ContactListSidebarRow::dragEnterEvent(QDragEnterEvent *event)
{
    m_dropTarget.dragEnter(*event);
}

void ContactListSidebarRow::dragMoveEvent(QDragMoveEvent *event)
{
    m_dropTarget.dragMove(*event);
}

void ContactListSidebarRow::dragLeaveEvent(QDragLeaveEvent *event)
{
    m_dropTarget.dragLeave(*event);
}

void ContactListSidebarRow::dropEvent(QDropEvent *event)
{
    m_dropTarget.drop(*event);
}

// Qt paints a widget before its children, so the highlight lies behind the name, count and button.
// The inset is 4 pixels at the sides and 1 above and below: a row of 200 by 28 gets a highlight of
// 192 by 26.
void ContactListSidebarRow::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (!m_dropTargeted)
        return;
    QColor accent = palette().color(QPalette::Highlight);
    accent.setAlphaF(float(dropHighlightOpacity));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(accent);
    painter.drawRoundedRect(QRectF(rect()).adjusted(4, 1, -4, -1), 6, 6);
}

void ContactListSidebarRow::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = makeContextMenu();
    // popup() returns while the menu is still open, so it cannot be deleted here and has to go
    // when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void ContactListSidebarRow::setDropTargeted(bool targeted)
{
    // Repeated reports of the same state, as may come while a drag moves over the row, cause no
    // repaint.
    if (m_dropTargeted == targeted)
        return;
    m_dropTargeted = targeted;
    update();
}

} // namespace kestrelay
