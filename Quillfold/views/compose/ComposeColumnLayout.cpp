/*
 * Places one item, the first that is not empty, in a centred column whose width lies between the
 * item's minimum and a settable maximum. The size hint, the height for a width and the final
 * geometry all use visibleItem() and itemHeight(), so they agree on which item counts and how tall
 * it is. The layout owns its items until takeAt() hands one out.
 */
#include "views/compose/ComposeColumnLayout.h"

#include <QWidget>

#include <algorithm>

namespace kestrelay {

ComposeColumnLayout::ComposeColumnLayout(int padding, QWidget *parent)
    : QLayout(parent)
    , m_padding(padding)
{
    setContentsMargins(0, 0, 0, 0);
}

ComposeColumnLayout::~ComposeColumnLayout()
{
    // takeAt(0) gives null once the list is empty, which ends the loop. Deleting a layout item
    // does not delete the widget it stands for.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void ComposeColumnLayout::setMaximumColumnWidth(int width)
{
    if (m_maximumWidth == width)
        return;
    m_maximumWidth = width;
    invalidate();
}

void ComposeColumnLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
    invalidate();
}

QLayoutItem *ComposeColumnLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem *item = m_items.takeAt(index);
    invalidate();
    return item;
}

QLayoutItem *ComposeColumnLayout::visibleItem() const
{
    for (QLayoutItem *item : m_items) {
        if (!item->isEmpty())
            return item;
    }
    return nullptr;
}

std::pair<int, int> ComposeColumnLayout::columnWidth(int width) const
{
    QLayoutItem *item = visibleItem();
    const int minimum = item ? item->minimumSize().width() : 0;
    // With m_padding 20 and a minimum of 400, a width of 500 gives padding 20 and column 460, 420
    // gives 10 and 400, and 380 gives 0 and 400, wider than the space.
    const int padding = std::clamp((width - minimum) / 2, 0, m_padding);
    // The maximum is applied last, so it wins over the item's minimum when the two conflict.
    const int column = std::min(std::max(width - 2 * padding, minimum), m_maximumWidth);
    return {std::max(column, 0), padding};
}

int ComposeColumnLayout::itemHeight(QLayoutItem *item, int width) const
{
    if (item->hasHeightForWidth())
        return std::max(item->heightForWidth(width), item->minimumSize().height());
    return item->sizeHint().height();
}

QSize ComposeColumnLayout::sizeHint() const
{
    QLayoutItem *item = visibleItem();
    if (!item)
        return {2 * m_padding, 2 * m_padding};
    const int width = std::min(item->sizeHint().width(), m_maximumWidth);
    return {width + 2 * m_padding, itemHeight(item, width) + 2 * m_padding};
}

QSize ComposeColumnLayout::minimumSize() const
{
    QLayoutItem *item = visibleItem();
    if (!item)
        return {0, 0};
    const QSize minimum = item->minimumSize();
    // The side padding is left out because columnWidth() can shrink it to nothing; the padding
    // above and below is kept in full.
    return {minimum.width(), minimum.height() + 2 * m_padding};
}

int ComposeColumnLayout::heightForWidth(int width) const
{
    QLayoutItem *item = visibleItem();
    if (!item)
        return 2 * m_padding;
    const auto [column, padding] = columnWidth(width);
    Q_UNUSED(padding);
    return itemHeight(item, column) + 2 * m_padding;
}

void ComposeColumnLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    QLayoutItem *item = visibleItem();
    if (!item) {
        m_columnGeometry = {};
        return;
    }
    const auto [column, padding] = columnWidth(rect.width());
    Q_UNUSED(padding);
    // Centred from the column's real width, so a column held back by the maximum is centred too:
    // 600 in 1000 starts 200 from the left.
    const int x = rect.x() + (rect.width() - column) / 2;
    m_columnGeometry = QRect(x, rect.y() + m_padding, column, itemHeight(item, column));
    item->setGeometry(m_columnGeometry);
}

} // namespace kestrelay
