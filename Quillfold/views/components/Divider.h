#pragma once

#include <QFrame>

class QWidget;

// The thin horizontal lines the screens draw between their regions, in the two looks they use:
// the style's sunken line, and a flat line in the palette's mid colour. GUI thread only.

namespace kestrelay {

QFrame *sunkenDivider(QWidget *parent = nullptr);
QFrame *plainDivider(QWidget *parent = nullptr);

} // namespace kestrelay
