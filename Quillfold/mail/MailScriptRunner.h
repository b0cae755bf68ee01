#pragma once

#include "mail/MailServiceError.h"
#include "platform/ScriptEngine.h"

#include <QCoroTask>
#include <QString>

namespace kestrelay {

class AbandonableWaits;

// The one way the bridge runs a script against the mail client. The script runs on a thread of
// the global pool; the awaiting coroutine is suspended, not blocked. The runner has no time
// limit of its own: every script carries its own, and the client's time-out comes back as an
// error. Holds no state besides the engine (and the waits), which must outlive every run.
class MailScriptRunner
{
public:
    explicit MailScriptRunner(ScriptEngine &engine)
        : m_engine(&engine)
    {}
    // A runner whose runs are waited for through `waits`, so that their owner can end a coroutine
    // waiting for a script (see AbandonableWaits); the waits outlive every copy of the runner.
    MailScriptRunner(ScriptEngine &engine, AbandonableWaits &waits)
        : m_engine(&engine)
        , m_waits(&waits)
    {}

    // The script's result as text ("OK" when it has no text value). Throws MailServiceError:
    // timedOut (-1712), automationDenied (-1743), mailRejected with the message for any other
    // error, unavailable when the script cannot even be made.
    QCoro::Task<QString> execute(const QString &script) const;

    // The mapping of one outcome, without the thread hop.
    static QString resultOf(const ScriptOutcome &outcome);

private:
    ScriptEngine *m_engine;
    AbandonableWaits *m_waits = nullptr;
};

} // namespace kestrelay
