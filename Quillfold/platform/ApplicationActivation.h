#pragma once

#include <QObject>

class QGuiApplication;

// Tells when Kestrelay becomes the active application again: the product follows the GUI
// application's state; a stand-in made without one emits only when told to.
//
// GUI thread only.

namespace kestrelay {

class ApplicationActivation : public QObject
{
    Q_OBJECT

public:
    // Emits nothing by itself.
    explicit ApplicationActivation(QObject *parent = nullptr);
    // Emits becameActive() each time the application's state turns to Qt::ApplicationActive.
    explicit ApplicationActivation(QGuiApplication &application, QObject *parent = nullptr);

signals:
    void becameActive();
};

} // namespace kestrelay
