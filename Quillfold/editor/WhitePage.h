#pragma once

class QTextEdit;

// Finished messages and closings are shown as they will be read: on a white page in black
// default text, whatever the palette of the desktop (a dark one included). The editor and the
// preview both give their text view this fixed light palette and no frame. Roles set here are
// the widget's own, so a later change of the application palette leaves them white.

namespace kestrelay {

void applyWhitePage(QTextEdit &view);

} // namespace kestrelay
