#pragma once

class QFrame;
class QWidget;

// The thin horizontal line between the regions of the contact library and its sheets.

namespace kestrelay {

QFrame *contactDivider(QWidget *parent);

} // namespace kestrelay
