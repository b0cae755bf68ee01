/*
 * Walks a widget tree in layout order and turns the result into the Tab chain. The walk is
 * recursive: a widget records itself if Tab stops at it, then goes through its layout, whose items
 * lead to further widgets or nested layouts. Children that the layout did not reach follow.
 * followLayout() then links the finished list pair by pair.
 */
#include "views/components/FocusOrder.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QLayout>
#include <QSet>
#include <QWidget>

#include <algorithm>

namespace kestrelay::FocusOrder {

namespace {

// Qt::TabFocus is one bit of the policy, so StrongFocus and WheelFocus pass and ClickFocus does
// not.
bool isStop(const QWidget &widget)
{
    return (widget.focusPolicy() & Qt::TabFocus) && !widget.focusProxy();
}

class Collector
{
public:
    QList<QWidget *> stops;

    void widget(QWidget &widget)
    {
        if (isStop(widget))
            stops.append(&widget);
        // Shared with the nested layouts of this widget, while each child widget starts a set of
        // its own.
        QSet<const QWidget *> placed;
        if (QLayout *own = widget.layout())
            layout(*own, placed);
        for (QObject *child : widget.children()) {
            auto *childWidget = qobject_cast<QWidget *>(child);
            if (childWidget && !childWidget->isWindow() && !placed.contains(childWidget))
                this->widget(*childWidget);
        }
    }

private:
    void item(QLayoutItem *item, QSet<const QWidget *> &placed)
    {
        // A form row without a label or a field gives no item for that role.
        if (!item)
            return;
        if (QWidget *itemWidget = item->widget()) {
            // A widget of another parent placed here is reached from its own parent.
            if (placed.contains(itemWidget))
                return;
            placed.insert(itemWidget);
            if (!itemWidget->isWindow())
                widget(*itemWidget);
        } else if (QLayout *inner = item->layout()) {
            layout(*inner, placed);
        }
    }

    void layout(QLayout &layout, QSet<const QWidget *> &placed)
    {
        if (auto *grid = qobject_cast<QGridLayout *>(&layout)) {
            for (QLayoutItem *cell : gridOrder(*grid))
                item(cell, placed);
            return;
        }
        if (auto *form = qobject_cast<QFormLayout *>(&layout)) {
            for (int row = 0; row < form->rowCount(); ++row) {
                // Should one item come up under two roles, `placed` lets its widgets through once.
                for (const QFormLayout::ItemRole role :
                     {QFormLayout::LabelRole, QFormLayout::FieldRole, QFormLayout::SpanningRole})
                    item(form->itemAt(row, role), placed);
            }
            return;
        }
        QList<QLayoutItem *> items;
        for (int index = 0; index < layout.count(); ++index)
            items.append(layout.itemAt(index));
        // A box laid out from its far end lists its items in the opposite order to what shows.
        if (auto *box = qobject_cast<QBoxLayout *>(&layout);
            box && (box->direction() == QBoxLayout::RightToLeft || box->direction() == QBoxLayout::BottomToTop))
            std::reverse(items.begin(), items.end());
        for (QLayoutItem *each : std::as_const(items))
            item(each, placed);
    }

    // Index order need not match what shows, so cells are sorted by starting row, then column:
    // (1,0), (0,1), (0,0) becomes (0,0), (0,1), (1,0). The stable sort keeps items that start in
    // the same cell in index order; spans play no part.
    static QList<QLayoutItem *> gridOrder(QGridLayout &grid)
    {
        struct Cell
        {
            int row;
            int column;
            QLayoutItem *item;
        };
        QList<Cell> cells;
        for (int index = 0; index < grid.count(); ++index) {
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            grid.getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
            cells.append({row, column, grid.itemAt(index)});
        }
        std::stable_sort(cells.begin(), cells.end(), [](const Cell &a, const Cell &b) {
            return a.row != b.row ? a.row < b.row : a.column < b.column;
        });
        QList<QLayoutItem *> items;
        for (const Cell &cell : std::as_const(cells))
            items.append(cell.item);
        return items;
    }
};

} // namespace

QList<QWidget *> layoutOrder(QWidget &root)
{
    Collector collector;
    collector.widget(root);
    return collector.stops;
}

// Each call puts the second widget right after the first, so stops A, B, C need (A, B) and then
// (B, C). With fewer than two stops nothing is changed.
void followLayout(QWidget &root)
{
    const QList<QWidget *> stops = layoutOrder(root);
    for (qsizetype index = 1; index < stops.size(); ++index)
        QWidget::setTabOrder(stops.at(index - 1), stops.at(index));
}

} // namespace kestrelay::FocusOrder
