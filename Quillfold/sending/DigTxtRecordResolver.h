#pragma once

#include "sending/TxtRecordResolver.h"

#include <QProcessEnvironment>

#include <optional>

namespace kestrelay {

class Clock;

// Looks up TXT records by running the system's lookup tool, one child process per name, with
// the arguments "+time=2", "+tries=1", "+short", "TXT" and the name (an argument list: no shell
// ever sees the name). The process runs on the GUI thread's event loop; nothing blocks while it
// runs, and both of its output pipes are read as data arrives. Its standard input is closed.
//
// Failures, all DnsLookupError::unavailable:
// - a name that dnsLookupName() refuses: "DNS-kontrollen kunde inte slutföras.", no process;
// - the tool cannot be started: "DNS-kontrollen kunde inte startas.";
// - a non-zero exit (or a crash): the tool's standard error, trimmed, or "DNS-kontrollen kunde
//   inte slutföras." when that is blank or not UTF-8;
// - still running after 15 s on `clock`: killed, "DNS-kontrollen kunde inte slutföras.". The
//   tool bounds each query itself; this limit is for a tool that hangs anyway.
// - more than maxOutputBytes written on both pipes together: killed at once, "DNS-kontrollen
//   kunde inte slutföras.". A few records fit many times over; this is for a tool that writes
//   without end.
// A lookup runs to its end even when nobody awaits it any more, and it touches nothing of the
// resolver once started, so the resolver may go away first. `clock` must outlive the lookups.
class DigTxtRecordResolver : public TxtRecordResolver
{
public:
    static constexpr double timeLimitSeconds = 15.0;
    static constexpr qint64 maxOutputBytes = 1024 * 1024;

    // `environment`: the child's environment; without one it inherits ours.
    explicit DigTxtRecordResolver(Clock &clock, QString digPath = QStringLiteral("/usr/bin/dig"),
                                  std::optional<QProcessEnvironment> environment = std::nullopt);

    QCoro::Task<QStringList> txtRecords(QString name) override;

    // The exact arguments for one lookup of an already checked name.
    static QStringList arguments(const QString &name);

private:
    Clock &m_clock;
    QString m_digPath;
    std::optional<QProcessEnvironment> m_environment;
};

} // namespace kestrelay
