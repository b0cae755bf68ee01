#pragma once

#include <QList>
#include <QMutex>
#include <QString>
#include <QtGlobal>

// Collects what is logged while it lives, so a test can check what a failure writes to the log
// (and what it must never write). One at a time; the previous handler comes back when it ends.

namespace kestrelay::test {

class LogCapture
{
public:
    struct Line
    {
        QString category;
        QString message;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    // The messages logged in the category ("com.quarrytale.Kestrelay.Persistence"), oldest first.
    QStringList messages(const QString &category) const;

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message);

    mutable QMutex m_mutex;
    QList<Line> m_lines;
    QtMessageHandler m_previous = nullptr;
};

} // namespace kestrelay::test
