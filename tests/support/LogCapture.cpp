/*
 * Routes Qt's log messages into the living capture. Qt takes a plain function as handler, which
 * carries no object, so the static handler finds the capture through an atomic pointer.
 */
#include "LogCapture.h"

#include <atomic>

namespace kestrelay::test {

namespace {
std::atomic<LogCapture *> current = nullptr;
} // namespace

LogCapture::LogCapture()
{
    // Set before the handler is installed, so the first message already finds its capture.
    current = this;
    m_previous = qInstallMessageHandler(&LogCapture::handle);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(m_previous);
    current = nullptr;
}

QStringList LogCapture::messages(const QString &category) const
{
    QMutexLocker locker(&m_mutex);
    QStringList found;
    for (const Line &line : m_lines) {
        if (line.category == category)
            found.append(line.message);
    }
    return found;
}

void LogCapture::handle(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    LogCapture *capture = current;
    if (!capture)
        return;
    // Messages can come from several threads.
    QMutexLocker locker(&capture->m_mutex);
    capture->m_lines.append(Line{QString::fromUtf8(context.category ? context.category : ""), message});
}

} // namespace kestrelay::test
