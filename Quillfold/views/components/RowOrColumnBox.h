#pragma once

#include "views/components/FirstFitStack.h"

#include <QList>
#include <QPointer>

class QBoxLayout;

// A line of controls that stands as a row when the row fits its width and as a column otherwise:
// the two arrangements of a FirstFitStack, the row tried first. The row centres its items
// vertically; the column aligns them to the leading edge. Its minimum width is the column's, so
// the surrounding layout can make it narrow enough to switch. GUI thread only.

namespace kestrelay {

class RowOrColumnBox : public FirstFitStack
{
    Q_OBJECT

public:
    explicit RowOrColumnBox(int spacing, QWidget *parent = nullptr);

    void addWidget(QWidget *widget);
    // Flexible space; only the row has it.
    void addStretch();

    bool isRow() const { return currentArrangement() == 0; }
    // The width the row needs: every visible item at its preferred width (a wrapping label on one
    // line), with the spacing between them.
    int rowWidth() const;

    QSize minimumSizeHint() const override;

private:
    QBoxLayout *buildRow() const;
    QBoxLayout *buildColumn() const;

    // The widgets and stretches in order; a widget deleted meanwhile is left out.
    struct Item
    {
        QPointer<QWidget> widget;
        bool stretch = false;
    };
    QList<Item> m_items;
    const int m_spacing;
};

} // namespace kestrelay
