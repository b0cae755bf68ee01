/*
 * Places a popup beside an anchor, lays out a search field above its results, and turns keys on a
 * list into a choice. A subclass registers the list, directly or through layOutSearchAndList(),
 * and opens the popup with openAt(), for which windowBounds() can supply the limits. From then on
 * the event filter hands the list's current index to the subclass's choose().
 */
#include "views/components/ListPopover.h"

#include "views/components/Divider.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QScreen>
#include <QVBoxLayout>

namespace kestrelay {

ListPopover::ListPopover(QWidget *parent)
    : QFrame(parent, Qt::Popup)
{}

// QRect's right() and bottom() lie one pixel inside the true edge, hence each + 1. For an anchor
// at (200, 500) of 100 by 30 and a popup of 300 by 200, x is 249 + 1 - 150 = 100 and y is 529 + 1
// = 530. If the bounds end at 700, 530 + 200 is too far and y becomes 500 - 200 = 300.
QPoint ListPopover::placement(const QRect &anchor, QSize size, const QRect &bounds)
{
    QPoint position(anchor.center().x() + 1 - size.width() / 2, anchor.bottom() + 1);
    if (position.y() + size.height() > bounds.bottom() + 1)
        position.setY(anchor.top() - size.height());
    // The inner qMax() keeps the upper limit from falling below the lower one when the popup is
    // larger than the bounds; it then starts at their left or top edge and runs over the far one.
    position.setX(qBound(bounds.left(), position.x(), qMax(bounds.left(), bounds.right() + 1 - size.width())));
    position.setY(qBound(bounds.top(), position.y(), qMax(bounds.top(), bounds.bottom() + 1 - size.height())));
    return position;
}

QRect ListPopover::windowBounds(const QWidget *anchor, QSize size)
{
    const QWidget *window = anchor->window();
    const QRect windowRect(window->mapToGlobal(QPoint(0, 0)), window->size());
    const QScreen *screen = anchor->screen();
    if (!screen)
        return windowRect;
    const QRect available = screen->availableGeometry();
    QRect bounds = windowRect.intersected(available);
    if (size.width() > bounds.width()) {
        bounds.setLeft(available.left());
        bounds.setRight(available.right());
    }
    if (size.height() > bounds.height()) {
        bounds.setTop(available.top());
        bounds.setBottom(available.bottom());
    }
    return bounds;
}

void ListPopover::openAt(const QWidget *anchor, const QRect &bounds, QWidget *focus)
{
    // The popup's size is read before show(), so it must be settled before this call.
    move(placement(QRect(anchor->mapToGlobal(QPoint(0, 0)), anchor->size()), size(), bounds));
    show();
    if (focus)
        focus->setFocus(Qt::PopupFocusReason);
}

void ListPopover::setChoiceList(QAbstractItemView *list)
{
    m_choiceList = list;
    list->installEventFilter(this);
}

void ListPopover::layOutSearchAndList(QLineEdit *search, const QString &prompt, QListView *list,
                                      const QString &listName, QAbstractItemModel *model,
                                      QAbstractItemDelegate *delegate, QWidget *results, int searchMargin)
{
    search->setPlaceholderText(prompt);
    search->setAccessibleName(prompt);

    list->setAccessibleName(listName);
    list->setModel(model);
    list->setItemDelegate(delegate);
    list->setFrameShape(QFrame::NoFrame);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setUniformItemSizes(true);
    // Rows show where the pointer is.
    list->setMouseTracking(true);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setChoiceList(list);

    auto *divider = sunkenDivider();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *searchRow = new QVBoxLayout;
    searchRow->setContentsMargins(searchMargin, searchMargin, searchMargin, searchMargin);
    searchRow->addWidget(search);
    layout->addLayout(searchRow);
    layout->addWidget(divider);
    // Only the results stretch, so extra height goes to them and not to the search row.
    layout->addWidget(results, 1);
}

bool ListPopover::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true keeps the key from the view's own handling. With no current row the index is
    // invalid, and choose() receives it all the same.
    if (watched == m_choiceList && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            choose(m_choiceList->currentIndex());
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void ListPopover::keyPressEvent(QKeyEvent *event)
{
    // A popup closes itself on a click outside only; Escape is ours to handle.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QFrame::keyPressEvent(event);
}

} // namespace kestrelay
