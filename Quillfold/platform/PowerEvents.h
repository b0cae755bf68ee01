#pragma once

#include <QDBusConnection>
#include <QObject>

// Tells when the computer has woken from sleep, from logind's PrepareForSleep signal
// (org.freedesktop.login1.Manager on the system bus), which says false once the system is back.
// Only signals sent by the name "org.freedesktop.login1" count. Without a connected bus it stays
// silent.
//
// GUI thread only.

namespace kestrelay {

class PowerEvents : public QObject
{
    Q_OBJECT

public:
    // Listens on the system bus.
    explicit PowerEvents(QObject *parent = nullptr);
    explicit PowerEvents(const QDBusConnection &connection, QObject *parent = nullptr);

    // Whether the subscription to logind was made.
    bool isListening() const { return m_listening; }

signals:
    void woke();

private slots:
    void prepareForSleep(bool starting);

private:
    bool m_listening = false;
};

} // namespace kestrelay
