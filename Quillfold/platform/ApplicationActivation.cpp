/*
 * Turns the application's change to the active state into becameActive().
 */
#include "platform/ApplicationActivation.h"

#include <QGuiApplication>

namespace kestrelay {

ApplicationActivation::ApplicationActivation(QObject *parent)
    : QObject(parent)
{}

ApplicationActivation::ApplicationActivation(QGuiApplication &application, QObject *parent)
    : QObject(parent)
{
    // With `this` as context, the connection ends when either object is destroyed.
    connect(&application, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            emit becameActive();
    });
}

} // namespace kestrelay
