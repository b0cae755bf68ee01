#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

// The running Kestrelay's answer to a second start over the same data folder. The instance that
// holds the folder's lock owns a name on the session bus made from the folder; a second start
// asks that name to activate and exits at once, so the user sees the window they already have
// instead of waiting on the lock. Only a start whose question nobody answers (no session bus, or
// an instance that is quitting and has let go of its name) goes on to wait for the lock.
//
// GUI thread only.

namespace kestrelay {

class InstanceActivation : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "io.kestrelay.Instance")

public:
    static constexpr char objectPath[] = "/io/kestrelay/Instance";
    // A running instance answers at once; this only bounds a bus that hangs.
    static constexpr int answerTimeoutMilliseconds = 2000;

    // The bus name of the instance over `dataFolder`: one per folder, as the lock is.
    static QString serviceName(const QString &dataFolder);
    // Asks the instance over `dataFolder` to bring its window to the front; true when it did.
    static bool activateRunning(QDBusConnection bus, const QString &dataFolder);

    // Takes the folder's name on `bus` and answers activations for as long as it lives.
    InstanceActivation(QDBusConnection bus, const QString &dataFolder, QObject *parent = nullptr);
    ~InstanceActivation() override;

    bool isRegistered() const { return m_registered; }

public slots:
    // The bus method a second start calls.
    Q_SCRIPTABLE void Activate();

signals:
    void activationRequested();

private:
    QDBusConnection m_bus;
    QString m_service;
    bool m_registered = false;
};

} // namespace kestrelay
