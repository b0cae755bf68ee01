#include "sending/DigTxtRecordResolver.h"

#include "foundation/TextRules.h"
#include "platform/Clock.h"
#include "sending/DigOutput.h"
#include "sending/DnsLookupError.h"
#include "sending/DnsLookupName.h"

#include "foundation/AsyncEvent.h"

#include <QProcess>

#include <cmath>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

const char *const notStartedText = QT_TRANSLATE_NOOP("Kestrelay", "DNS-kontrollen kunde inte startas.");
const char *const notCompletedText = QT_TRANSLATE_NOOP("Kestrelay", "DNS-kontrollen kunde inte slutföras.");

// What a run that ended with an error status says about itself: its standard error, trimmed,
// or our own text when that is blank or not UTF-8. Its standard output is ignored.
DnsLookupError failedRunError(const QByteArray &standardError)
{
    const QString explanation = trimmed(decodeUtf8(standardError).value_or(QString()));
    if (explanation.isEmpty())
        return DnsLookupError::unavailableWithText(notCompletedText);
    return DnsLookupError::unavailable(explanation);
}

} // namespace

DigTxtRecordResolver::DigTxtRecordResolver(Clock &clock, QString digPath,
                                           std::optional<QProcessEnvironment> environment)
    : m_clock(clock)
    , m_digPath(std::move(digPath))
    , m_environment(std::move(environment))
{}

QStringList DigTxtRecordResolver::arguments(const QString &name)
{
    return {u"+time=2"_s, u"+tries=1"_s, u"+short"_s, u"TXT"_s, name};
}

QCoro::Task<QStringList> DigTxtRecordResolver::txtRecords(QString name)
{
    const std::optional<QString> lookupName = dnsLookupName(name);
    if (!lookupName)
        throw DnsLookupError::unavailableWithText(notCompletedText);

    // Everything of the resolver is read before the first suspension: it may be gone by the
    // time the process ends.
    QProcess process;
    process.setProgram(m_digPath);
    process.setArguments(arguments(*lookupName));
    if (m_environment)
        process.setProcessEnvironment(*m_environment);
    process.setStandardInputFile(QProcess::nullDevice());

    // Plain connections, read as data arrives: the pipes never stall the tool, and what it writes
    // is counted before it is kept, so a tool that writes without end is stopped at the cap
    // rather than filling memory.
    bool timedOut = false;
    bool tooMuchOutput = false;
    QByteArray standardOutput;
    QByteArray standardError;
    AsyncEvent ended;
    const auto take = [&](QByteArray &into, const QByteArray &chunk) {
        if (tooMuchOutput)
            return;
        if (standardOutput.size() + standardError.size() + chunk.size() > maxOutputBytes) {
            tooMuchOutput = true;
            process.kill();
            return;
        }
        into += chunk;
    };
    QObject::connect(&process, &QProcess::readyReadStandardOutput, &process,
                     [&] { take(standardOutput, process.readAllStandardOutput()); });
    QObject::connect(&process, &QProcess::readyReadStandardError, &process,
                     [&] { take(standardError, process.readAllStandardError()); });
    // The wake-up waits for the next turn: resumed inside the signal, this coroutine could end and
    // destroy the process while it is still emitting.
    const auto end = [&] {
        QMetaObject::invokeMethod(
            &process, [&] { ended.set(); }, Qt::QueuedConnection);
    };
    QObject::connect(&process, &QProcess::finished, &process, end);
    QObject::connect(&process, &QProcess::errorOccurred, &process, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            end();
    });
    const auto timeLimit = m_clock.callAfter(std::llround(timeLimitSeconds * 1000.0), &process, [&] {
        timedOut = true;
        process.kill();
    });

    process.start();
    co_await ended;
    if (process.error() == QProcess::FailedToStart)
        throw DnsLookupError::unavailableWithText(notStartedText);
    // What arrived after the last ready-read signal.
    take(standardOutput, process.readAllStandardOutput());
    take(standardError, process.readAllStandardError());

    if (timedOut || tooMuchOutput)
        throw DnsLookupError::unavailableWithText(notCompletedText);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw failedRunError(standardError);
    co_return parseDigOutput(decodeUtf8(standardOutput).value_or(QString()));
}

} // namespace kestrelay
