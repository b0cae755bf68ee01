#pragma once

class QMessageBox;
class QWidget;

namespace kestrelay::shots {

// An alert is a window of its own, which a picture of the screen leaves out: drawn over the
// middle of the window's top, where a sheet comes down, and the alert itself hidden.
void pictureAlertOver(QWidget &screen, QMessageBox &alert);

} // namespace kestrelay::shots
