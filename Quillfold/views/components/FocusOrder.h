#pragma once

#include <QList>

class QWidget;

// The keyboard's way through a screen in the order its layouts lay it out. Qt's Tab order is the
// order widgets were made in, so a section built after the footer, or a card whose body is given
// later, is reached out of place. Here a widget comes before what it holds; a layout's items come
// in their order (a row from its leading edge, a column from the top, a grid and a form row by
// row); children that no layout places come after those that one does. GUI thread only.

namespace kestrelay::FocusOrder {

// The widgets under `root` (and `root` itself) that Tab stops at, in layout order: those that
// take focus by Tab and pass it to no proxy. Hidden and disabled ones are listed too, in their
// place, so that the order holds when they show; windows of their own are left out.
QList<QWidget *> layoutOrder(QWidget &root);

// Chains `root`'s stops in layout order, from where its first stop stands in the window's chain.
// Widgets made later are appended to the window's chain: call again before the chain is used.
void followLayout(QWidget &root);

} // namespace kestrelay::FocusOrder
