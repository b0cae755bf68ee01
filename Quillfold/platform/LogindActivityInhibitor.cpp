#include "platform/LogindActivityInhibitor.h"

#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>
#include <QObject>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

class NoInhibition final : public ActivityInhibition
{};

// The descriptor arrives with the answer; until then the pending call is watched, and an
// inhibition destroyed before the answer drops the call, whose reply (and descriptor) then goes
// with it.
class LogindInhibition final : public ActivityInhibition
{
public:
    explicit LogindInhibition(const QDBusPendingCall &call)
        : m_watcher(std::make_unique<QDBusPendingCallWatcher>(call))
    {
        QObject::connect(m_watcher.get(), &QDBusPendingCallWatcher::finished, m_watcher.get(),
                         [this](QDBusPendingCallWatcher *watcher) {
                             const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *watcher;
                             if (reply.isValid())
                                 m_descriptor = reply.value();
                         });
    }

private:
    std::unique_ptr<QDBusPendingCallWatcher> m_watcher;
    QDBusUnixFileDescriptor m_descriptor;
};

} // namespace

LogindActivityInhibitor::LogindActivityInhibitor(QDBusConnection bus)
    : m_bus(std::move(bus))
{}

std::unique_ptr<ActivityInhibition> LogindActivityInhibitor::inhibit(const QString &reason)
{
    if (!m_bus.isConnected())
        return std::make_unique<NoInhibition>();
    return std::make_unique<LogindInhibition>(m_bus.asyncCall(inhibitCall(reason)));
}

QDBusMessage LogindActivityInhibitor::inhibitCall(const QString &reason)
{
    QDBusMessage call = QDBusMessage::createMethodCall(u"org.freedesktop.login1"_s, u"/org/freedesktop/login1"_s,
                                                       u"org.freedesktop.login1.Manager"_s, u"Inhibit"_s);
    // "block" holds sleep off for as long as the descriptor is open; "delay" would only postpone it.
    call << u"sleep:idle"_s << u"Kestrelay"_s << reason << u"block"_s;
    return call;
}

} // namespace kestrelay
