#include "sending/DigTxtRecordResolver.h"

#include "foundation/TextRules.h"
#include "platform/Clock.h"
#include "sending/DigOutput.h"
#include "sending/DnsLookupError.h"
#include "sending/DnsLookupName.h"

#include <QCoroProcess>
#include <QCoroSignal>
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

    bool timedOut = false;
    const auto timeLimit = m_clock.callAfter(std::llround(timeLimitSeconds * 1000.0), &process, [&] {
        timedOut = true;
        process.kill();
    });

    process.start();
    // QCoro's waitForStarted() waits for started() alone, which a program that fails to start
    // never emits; the state change comes either way.
    while (process.state() == QProcess::Starting) {
        auto stateChange = qCoro(&process, &QProcess::stateChanged);
        co_await stateChange;
    }
    if (process.error() == QProcess::FailedToStart)
        throw DnsLookupError::unavailableWithText(notStartedText);
    if (process.state() != QProcess::NotRunning) {
        // No time-out here: QCoro's default of 30 s would end the wait with the process still
        // running. The kill above bounds it.
        QCoro::Task<bool> finished = qCoro(process).waitForFinished(-1);
        co_await finished;
    }

    if (timedOut)
        throw DnsLookupError::unavailableWithText(notCompletedText);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw failedRunError(process.readAllStandardError());
    co_return parseDigOutput(decodeUtf8(process.readAllStandardOutput()).value_or(QString()));
}

} // namespace kestrelay
