/*
 * Suspends the awaiting coroutine while a script runs on a pool thread, then has resultOf turn the
 * outcome into text or a thrown MailServiceError.
 */
#include "mail/MailScriptRunner.h"

#include "foundation/Detached.h"
#include "foundation/Localization.h"

using namespace Qt::StringLiterals;

namespace kestrelay {

QCoro::Task<QString> MailScriptRunner::execute(const QString &script) const
{
    // The job owns a copy of the script text and the bare engine pointer, so it needs neither this
    // runner nor the caller's string while the coroutine is suspended.
    ScriptEngine *engine = m_engine;
    const auto run = [engine, source = QString(script)] { return engine->run(source); };
    AbandonableWaits *waits = m_waits;
    if (waits)
        co_return resultOf(co_await detached(*waits, run));
    co_return resultOf(co_await detached(run));
}

QString MailScriptRunner::resultOf(const ScriptOutcome &outcome)
{
    switch (outcome.kind) {
    case ScriptOutcome::Kind::notCreated:
        failUnavailable(QT_TRANSLATE_NOOP("Kestrelay", "Scriptet kunde inte skapas."));
    case ScriptOutcome::Kind::failed: {
        // A missing number counts as 0, which matches neither special case and so ends as
        // mailRejected.
        const qint64 number = outcome.errorNumber.value_or(0);
        if (number == scriptError::appleEventTimedOut)
            throw MailServiceError::timedOut();
        if (number == scriptError::notAuthorized)
            throw MailServiceError::automationDenied();
        throw MailServiceError::mailRejected(
            outcome.errorMessage.value_or(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Okänt fel"))));
    }
    case ScriptOutcome::Kind::succeeded:
        break;
    }
    return outcome.value.value_or(u"OK"_s);
}

} // namespace kestrelay
