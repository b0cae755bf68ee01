/*
 * Checks how the script runner turns a raw script outcome into either a text or a
 * MailServiceError, and that the script runs off the calling thread. `runOnce` folds both endings
 * into one variant, so a table row states an expected text or error in the same way. The first two
 * tests feed in fixed outcomes; the last takes them from the local client with a simulated fault.
 */
#include "mail/MailScriptRunner.h"

#include "mail/MailScripts.h"
#include "platform/LocalMailClient.h"

#include <QCoroTask>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <variant>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

// Gives the same outcome for every script. `run` is called on another thread and the fields have
// no lock, so read them only after `runOnce` has returned.
class ScriptedEngine : public ScriptEngine
{
public:
    explicit ScriptedEngine(ScriptOutcome outcome)
        : m_outcome(std::move(outcome))
    {}
    ScriptOutcome run(const QString &source) override
    {
        lastSource = source;
        ranOn = QThread::currentThread();
        return m_outcome;
    }
    QString lastSource;
    QThread *ranOn = nullptr;

private:
    ScriptOutcome m_outcome;
};

using Result = std::variant<QString, MailServiceError>;

// A returned text becomes the first alternative and a thrown MailServiceError the second; other
// exceptions are not caught. The runner and the captures stay alive because `waitFor` blocks this
// frame until the task ends.
Result runOnce(ScriptEngine &engine, const QString &script)
{
    MailScriptRunner runner(engine);
    return QCoro::waitFor([&]() -> QCoro::Task<Result> {
        try {
            co_return Result(co_await runner.execute(script));
        } catch (const MailServiceError &error) {
            co_return Result(error);
        }
    }());
}

} // namespace

TEST(MailScriptRunnerTest, MapsEveryOutcome)
{
    struct Case
    {
        const char *name;
        ScriptOutcome outcome;
        Result expected;
    };
    // In these rows only -1712 and -1743 have errors of their own. Other numbers reject with the
    // script's own message, so -10000 without one gives "Okänt fel". A success with no text
    // becomes "OK", while an empty text stays empty: absent and empty are different results.
    const Case cases[] = {
        {"time-out whatever the message", ScriptOutcome::failure(-1712, u"Mail got an error: AppleEvent timed out."_s),
         MailServiceError::timedOut()},
        {"time-out without message", ScriptOutcome::failure(-1712, std::nullopt), MailServiceError::timedOut()},
        {"automation refused", ScriptOutcome::failure(-1743, u"Not authorized to send Apple events to Mail."_s),
         MailServiceError::automationDenied()},
        {"other number carries the message", ScriptOutcome::failure(-2741, u"Syntax Error"_s),
         MailServiceError::mailRejected(u"Syntax Error"_s)},
        {"script error text arrives unchanged", ScriptOutcome::failure(-2700, u"Sender mismatch"_s),
         MailServiceError::mailRejected(u"Sender mismatch"_s)},
        {"missing number is zero", ScriptOutcome::failure(std::nullopt, u"boom"_s),
         MailServiceError::mailRejected(u"boom"_s)},
        {"missing message", ScriptOutcome::failure(-10000, std::nullopt),
         MailServiceError::mailRejected(u"Okänt fel"_s)},
        {"script not made", ScriptOutcome::notCreated(),
         MailServiceError::unavailable(u"Scriptet kunde inte skapas."_s)},
        {"no text value is OK", ScriptOutcome::success(std::nullopt), u"OK"_s},
        {"result is not trimmed", ScriptOutcome::success(u" 0\n"_s), u" 0\n"_s},
        {"empty text stays empty", ScriptOutcome::success(u""_s), u""_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each row, so `lastSource` cannot be left over from the row before.
        ScriptedEngine engine(c.outcome);
        EXPECT_EQ(runOnce(engine, u"return 1"_s), c.expected);
        EXPECT_EQ(engine.lastSource, u"return 1"_s);
    }
}

TEST(MailScriptRunnerTest, RunsOffTheCallingThread)
{
    ScriptedEngine engine(ScriptOutcome::success(u"0"_s));
    EXPECT_EQ(runOnce(engine, u"x"_s), Result(u"0"_s));
    // A null pointer would also differ from the current thread, so without this stop the next
    // check could pass although the script never ran.
    ASSERT_NE(engine.ranOn, nullptr);
    EXPECT_NE(engine.ranOn, QThread::currentThread());
}

TEST(MailScriptRunnerTest, MapsTheLocalClientsFailures)
{
    struct Case
    {
        const char *name;
        std::optional<SimulatedMailFault> fault;
        QString script;
        Result expected;
    };
    const Case cases[] = {
        {"answer", std::nullopt, outboxCountScript(5), u"0"_s},
        {"time-out", SimulatedMailFault::outboxCountTimesOut, outboxCountScript(5), MailServiceError::timedOut()},
        {"automation refused", SimulatedMailFault::automationDenied, outboxCountScript(5),
         MailServiceError::automationDenied()},
        {"script not made", SimulatedMailFault::scriptNotCreated, outboxCountScript(5),
         MailServiceError::unavailable(u"Scriptet kunde inte skapas."_s)},
        {"unknown text is a syntax error", std::nullopt, u"tell application \"Mail\" to quit"_s,
         MailServiceError::mailRejected(u"Syntax Error: the script is not one this client knows."_s)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each row so that a fault does not carry over. The client is made from the
        // other three and is declared last, so it is destroyed first.
        QTemporaryDir dir;
        VirtualClock clock;
        ProcessPasteboard pasteboard;
        LocalMailClient client(dir.path(), clock, pasteboard);
        if (c.fault)
            client.setFault(*c.fault);
        EXPECT_EQ(runOnce(client, c.script), c.expected);
    }
}
