#pragma once

#include "platform/ActivityInhibitor.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace kestrelay {

// Holds the lock through systemd-logind: Inhibit("sleep:idle", "Kestrelay", reason, "block")
// returns a file descriptor, and the lock lasts while it is open. The call is asynchronous, so a
// slow or missing logind never holds up the GUI thread; the inhibition keeps the descriptor once
// the answer arrives and closes it when destroyed. Without a connected bus, or when logind refuses,
// the inhibition does nothing. GUI thread only.
class LogindActivityInhibitor : public ActivityInhibitor
{
public:
    // The product passes the system bus; tests pass a bus of their own.
    explicit LogindActivityInhibitor(QDBusConnection bus);

    std::unique_ptr<ActivityInhibition> inhibit(const QString &reason) override;

    // The call to logind's manager that takes the lock.
    static QDBusMessage inhibitCall(const QString &reason);

private:
    QDBusConnection m_bus;
};

} // namespace kestrelay
