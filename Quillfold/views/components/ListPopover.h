#pragma once

#include <QFrame>

class QAbstractItemDelegate;
class QAbstractItemModel;
class QAbstractItemView;
class QLineEdit;
class QListView;
class QModelIndex;

// A popup of the screens that opens from a button and offers a list to choose from (a time zone,
// a recipient). It opens centred below its anchor, above it when there is no room below, and
// stays inside the anchor's window as far as it fits. Return, Enter and Space on the list choose
// its current row, as a click does; Escape closes it (a popup closes itself on a click outside
// only). GUI thread only.

namespace kestrelay {

class ListPopover : public QFrame
{
    Q_OBJECT

public:
    explicit ListPopover(QWidget *parent);

    // Where a popup of `size` opens for an anchor at `anchor` (both in global coordinates):
    // below it and centred on it; above it when there is no room below; moved inside `bounds` as
    // far as it fits.
    static QPoint placement(const QRect &anchor, QSize size, const QRect &bounds);
    // Where a popover of `size` opens for `anchor`, in global coordinates: the part of the
    // anchor's window on its screen; in a direction where the popover is larger than the window
    // (a small window of its own), the screen's.
    static QRect windowBounds(const QWidget *anchor, QSize size);

protected:
    // Opens at placement() for `anchor` inside `bounds` and gives `focus` the keyboard.
    void openAt(const QWidget *anchor, const QRect &bounds, QWidget *focus);
    // The list whose keys choose; set once.
    void setChoiceList(QAbstractItemView *list);
    // The search field over a divider over `results` (the list, or a widget that holds it), the
    // field `searchMargin` inside the edges; `prompt` is the field's placeholder and accessible
    // name. The list shows `model` in rows of one height drawn by `delegate`, without frame,
    // selection or horizontal scrolling, and its keys choose.
    void layOutSearchAndList(QLineEdit *search, const QString &prompt, QListView *list, const QString &listName,
                             QAbstractItemModel *model, QAbstractItemDelegate *delegate, QWidget *results,
                             int searchMargin);
    virtual void choose(const QModelIndex &index) = 0;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QAbstractItemView *m_choiceList = nullptr;
};

} // namespace kestrelay
