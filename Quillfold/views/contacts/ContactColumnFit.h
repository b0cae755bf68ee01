#pragma once

#include <QList>

// How the contacts table shares its width among its columns. Each column has a width of its own
// (its ideal, or what the user dragged it to) and a minimum. With room to spare every column has
// its own width and the filling column (the last before the actions) takes the rest. With less,
// every column gives up part of what it has above its minimum, in proportion to that part, so
// the table still fits and the row actions stay in view; only when every column is at its
// minimum does the table grow past the view and scroll sideways. A column the user is resizing
// keeps the width the user gives it, and the others make room. Plain values, in the columns'
// shown order.

namespace kestrelay {

struct ContactColumnSpan
{
    int minimum = 0;
    // At least the minimum.
    int own = 0;
};

// The shown widths for `available` pixels; `fill` is the filling column's position.
QList<int> fitContactColumns(const QList<ContactColumnSpan> &columns, int fill, int available);

} // namespace kestrelay
