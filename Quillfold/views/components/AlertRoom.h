#pragma once

#include <QObject>

// Gives every message box of the application room for its texts, and its title in bold over its
// message, as this desktop's alerts have it. A QMessageBox is as narrow as its word-wrapped texts
// ask, so three sentences of explanation wrap into eight short lines and a long title is cut by
// the window manager. Installed once on the application, it widens each box before it first
// shows, its own and Qt's alike. GUI thread only.

namespace kestrelay {

class AlertRoom : public QObject
{
    Q_OBJECT
public:
    // Wide enough for three sentences in three or four lines, narrow enough for a 1024 px screen.
    static constexpr int minimumWidth = 460;

    using QObject::QObject;

    // Installs one for the application, parented to it.
    static void install();

    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace kestrelay
