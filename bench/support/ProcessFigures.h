#pragma once

// What a benchmark reports about its own process besides time: memory from /proc/self/status and
// the machine's load average, so figures taken on a busy machine say so.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <ctime>

namespace kestrelay::bench {

// Megabytes of the process's status line `name` ("VmRSS", "VmHWM").
inline double statusMegabytes(const char *name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray prefix = QByteArray(name) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

// CPU seconds the calling thread has used: a stretch of the GUI thread, not counting the time it
// waited for events.
inline double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

inline QByteArray loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray("?");
}

} // namespace kestrelay::bench
