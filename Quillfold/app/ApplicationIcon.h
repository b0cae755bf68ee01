#pragma once

#include <QIcon>

// The application's own icon, embedded in every size a window manager or a dialog asks for, so the
// window shows it wherever the program runs from, installed or not. GUI thread only.

namespace kestrelay {

QIcon applicationIcon();

} // namespace kestrelay
