#pragma once

#include <QLayout>
#include <QList>
#include <QWidget>

// Lays out the compose step's column: the first visible item, as wide as the space allows up to
// `maximumWidth`, centred, with `padding` on every side, at the top. Items that are hidden take
// no space, so the screen keeps both of its arrangements in one layout and shows one.
//
// When the space is narrower than the item's minimum width plus the padding, the side padding
// gives way first (down to nothing), so the item's minimum width is kept for as long as possible.

namespace kestrelay {

class ComposeColumnLayout : public QLayout
{
public:
    ComposeColumnLayout(int padding, QWidget *parent = nullptr);
    ~ComposeColumnLayout() override;

    void setMaximumColumnWidth(int width);
    int maximumColumnWidth() const { return m_maximumWidth; }
    // The column's place after the last setGeometry().
    QRect columnGeometry() const { return m_columnGeometry; }

    void addItem(QLayoutItem *item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem *itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem *takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect &rect) override;

private:
    QLayoutItem *visibleItem() const;
    // The column's width and its side padding in `width`.
    std::pair<int, int> columnWidth(int width) const;
    int itemHeight(QLayoutItem *item, int width) const;

    int m_padding;
    int m_maximumWidth = QWIDGETSIZE_MAX;
    QList<QLayoutItem *> m_items;
    QRect m_columnGeometry;
};

} // namespace kestrelay
