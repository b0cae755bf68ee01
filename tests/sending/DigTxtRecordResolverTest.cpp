/*
 * Runs the resolver against a shell script that plays the lookup tool, and checks which process
 * results become records and which become errors. Most tests write a script into a temporary
 * folder, look up a name and compare the outcome, some also the arguments the script received. The
 * processes are real and take real time, while the resolver's time limit follows the virtual
 * clock, so it is reached only where a test advances that clock.
 */
#include "LookupOutcome.h"
#include "PreflightPrinters.h"

#include "platform/Clock.h"
#include "sending/DigTxtRecordResolver.h"

#include <gtest/gtest.h>

#include <QCoroTask>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

const QString notStarted = u"DNS-kontrollen kunde inte startas."_s;
const QString notCompleted = u"DNS-kontrollen kunde inte slutföras."_s;

// The complete argument list, compared as a whole, so an added, missing or moved option fails the
// test too.
QStringList expectedArguments(const QString &name)
{
    return {u"+time=2"_s, u"+tries=1"_s, u"+short"_s, u"TXT"_s, name};
}

// A stand-in for the lookup tool per test: a shell script that writes its arguments, one per
// line, to a file beside it and then does what the test says. Its environment carries a mark.
class DigTxtRecordResolverTest : public ::testing::Test
{
protected:
    QString writeFakeDig(const QByteArray &body, bool executable = true)
    {
        QFile file(digPath());
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The arguments are written before the body runs, so the file exists even if the body
        // fails, hangs or is killed.
        file.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + argumentsPath().toUtf8() + "'\n" + body + "\n");
        // Closing writes out the buffered text, and Linux can refuse to run a file that is still
        // open for writing.
        file.close();
        if (executable)
            file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        return digPath();
    }

    QString digPath() const { return dir.filePath(u"dig"_s); }
    QString argumentsPath() const { return dir.filePath(u"arguments"_s); }

    std::optional<QStringList> recordedArguments() const
    {
        // The script creates this file as its first act, so a missing file means that no process
        // ran.
        QFile file(argumentsPath());
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        lines.removeLast(); // after the last line break
        return lines;
    }

    DigTxtRecordResolver resolver(const QString &path)
    {
        // The system's variables are kept because the scripts find commands such as head and sleep
        // through PATH. The mark lets one case prove that the given environment reaches the tool.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"KESTRELAY_DIG_MARK"_s, u"given"_s);
        return DigTxtRecordResolver(clock, path, environment);
    }

    QTemporaryDir dir;
    VirtualClock clock;
};

struct ProcessCase
{
    const char *name;
    QByteArray script;
    std::optional<QStringList> records; // absent: the lookup fails
    std::optional<QString> error;
    // These defaults suit an ASCII name, which is queried unchanged. The last case sets both, as
    // exempel.åäö.se must go out as exempel.xn--4cab6c.se.
    QString lookedUp = u"firma.se"_s;
    QString queried = u"firma.se"_s;
};

TEST_F(DigTxtRecordResolverTest, TurnsWhatTheToolDoesIntoRecordsOrErrors)
{
    // With exit status 0 the output is parsed and standard error ignored; output that is not UTF-8
    // then gives no records and no error. With another status, or after a signal, the trimmed
    // standard error becomes the error text. If that is blank or not UTF-8 the fixed text is used,
    // and standard output is not quoted in its place.
    const ProcessCase cases[] = {
        {"exit 0, no output", "exit 0", QStringList{}, std::nullopt},
        {"exit 0 with records", R"(printf '"v=spf1 -all"\n"part one " "part two"\n')",
         QStringList{u"v=spf1 -all"_s, u"part one part two"_s}, std::nullopt},
        {"exit 0 with CR LF", R"(printf '"a"\r\n"b"\r\n')", QStringList{u"a"_s, u"b"_s}, std::nullopt},
        {"exit 0, standard error ignored", R"(printf 'warning\n' >&2; printf '"v=spf1"\n')", QStringList{u"v=spf1"_s},
         std::nullopt},
        {"exit 0, output not UTF-8", R"(printf '"\377\376"\n')", QStringList{}, std::nullopt},
        {"exit 9, remarks on standard output only",
         R"(printf ';; communications error to 127.0.0.1#53: connection refused\n;; no servers could be reached\n'; exit 9)",
         std::nullopt, notCompleted},
        {"exit 1 with an explanation", R"(printf "  dig: couldn't get address for 'ns1': not found\n" >&2; exit 1)",
         std::nullopt, u"dig: couldn't get address for 'ns1': not found"_s},
        {"exit 1, blank standard error, records ignored", R"(printf ' \n\t\n' >&2; printf '"v=spf1"\n'; exit 1)",
         std::nullopt, notCompleted},
        {"exit 1, standard error not UTF-8", R"(printf '\377\n' >&2; exit 1)", std::nullopt, notCompleted},
        {"killed by a signal after explaining", R"(printf 'avbruten\n' >&2; kill -KILL $$)", std::nullopt,
         u"avbruten"_s},
        {"standard input closed", R"(if read line; then printf '"open"\n'; else printf '"closed"\n'; fi)",
         QStringList{u"closed"_s}, std::nullopt},
        {"environment given", R"(printf '"%s"\n' "$KESTRELAY_DIG_MARK")", QStringList{u"given"_s}, std::nullopt},
        {"international name queried in ACE form", R"(printf '"v=spf1"\n')", QStringList{u"v=spf1"_s}, std::nullopt,
         u"exempel.åäö.se"_s, u"exempel.xn--4cab6c.se"_s},
    };
    for (const ProcessCase &c : cases) {
        SCOPED_TRACE(c.name);
        DigTxtRecordResolver dig = resolver(writeFakeDig(c.script));
        const LookupOutcome outcome = outcomeOf(dig.txtRecords(c.lookedUp));
        if (c.records) {
            EXPECT_EQ(outcome.records, *c.records);
        }
        EXPECT_EQ(outcome.error, c.error);
        EXPECT_EQ(recordedArguments(), expectedArguments(c.queried));
        // Removed so that the next case cannot pass on the arguments left by this one.
        QFile::remove(argumentsPath());
    }
}

// Output larger than a pipe's buffer on both pipes at once cannot stall the tool.
TEST_F(DigTxtRecordResolverTest, ReadsBothPipesWhileTheToolRuns)
{
    // Standard output alone gets at least 160,000 bytes. If one pipe were read to its end before
    // the other, the script would block on the full one and both sides would wait.
    DigTxtRecordResolver dig = resolver(writeFakeDig(R"(i=0
while [ $i -lt 4000 ]; do
  printf '"v=spf1 include:_spf%d.example.com ~all"\n' $i
  printf 'remark %d on standard error, long enough to fill a pipe soon\n' $i >&2
  i=$((i+1))
done)"));
    const LookupOutcome outcome = outcomeOf(dig.txtRecords(u"firma.se"_s));
    EXPECT_EQ(outcome.error, std::nullopt);
    ASSERT_EQ(outcome.records.size(), 4000);
    EXPECT_EQ(outcome.records.last(), u"v=spf1 include:_spf3999.example.com ~all"_s);
}

// Stopped at the cap as soon as it passes it, long before the time limit (the clock never moves).
TEST_F(DigTxtRecordResolverTest, ToolThatWritesWithoutEndIsStoppedAtTheCap)
{
    struct Case
    {
        const char *name;
        QByteArray script;
    };
    // The third case sends 600,000 bytes down each pipe, 1,200,000 together, and exits with 0. Its
    // failure can therefore come only from the cap, which has to count both pipes.
    const Case cases[] = {
        {"standard output", R"(exec yes '"v=spf1 include:_spf.example.com ~all"')"},
        {"standard error, then a failure", R"(yes 'dig: warning' >&2; exit 1)"},
        {"both, just past the cap together",
         R"(head -c 600000 /dev/zero | tr '\0' a; head -c 600000 /dev/zero | tr '\0' b >&2; exit 0)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DigTxtRecordResolver dig = resolver(writeFakeDig(c.script));
        const LookupOutcome outcome = outcomeOf(dig.txtRecords(u"firma.se"_s));
        EXPECT_EQ(outcome.error, notCompleted);
        EXPECT_TRUE(outcome.records.isEmpty());
    }
}

TEST_F(DigTxtRecordResolverTest, ToolThatCannotStart)
{
    struct Case
    {
        const char *name;
        bool exists;
    };
    // The missing tool must be tried first, since the second pass leaves a file at the same path.
    for (const Case &c : {Case{"missing", false}, Case{"not executable", true}}) {
        SCOPED_TRACE(c.name);
        if (c.exists)
            writeFakeDig("exit 0", false);
        DigTxtRecordResolver dig = resolver(digPath());
        EXPECT_EQ(outcomeOf(dig.txtRecords(u"firma.se"_s)).error, notStarted);
    }
}

TEST_F(DigTxtRecordResolverTest, RefusedNameStartsNoProcess)
{
    // The script succeeds, so a name that got through would give no error and leave an arguments
    // file.
    DigTxtRecordResolver dig = resolver(writeFakeDig("exit 0"));
    // The tool would read a leading minus or plus as an option, and a..se has an empty label.
    for (const QString &name : {u"-f/etc/passwd"_s, u"+vc.example"_s, u"a..se"_s}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(outcomeOf(dig.txtRecords(name)).error, notCompleted);
        EXPECT_EQ(recordedArguments(), std::nullopt);
    }
}

TEST_F(DigTxtRecordResolverTest, ToolThatHangsIsKilledAfterFifteenSeconds)
{
    // With exec the shell becomes the sleep itself, so killing the process leaves no child that
    // keeps the pipes open.
    DigTxtRecordResolver dig = resolver(writeFakeDig("exec sleep 600"));
    QCoro::Task<QStringList> lookup = dig.txtRecords(u"firma.se"_s);

    // Wait until the tool runs: it has written its arguments. The process lives in real time; the
    // limit only ends a test that already failed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(argumentsPath()); }, 10'000));

    // Stops a thousandth of a second short, where the lookup must still be pending; the next step
    // lands exactly on the limit.
    clock.advance(DigTxtRecordResolver::timeLimitSeconds - 0.001);
    EXPECT_FALSE(lookup.isReady());
    clock.advance(0.001);
    EXPECT_EQ(outcomeOf(std::move(lookup)).error, notCompleted);
}

TEST_F(DigTxtRecordResolverTest, LookupOutlivesItsResolver)
{
    auto dig = std::make_unique<DigTxtRecordResolver>(resolver(writeFakeDig(R"(printf '"v=spf1"\n')")));
    QCoro::Task<QStringList> lookup = dig->txtRecords(u"firma.se"_s);
    // The lookup has started but not been awaited, so the running task has to hold what it needs
    // without the resolver.
    dig.reset();
    EXPECT_EQ(outcomeOf(std::move(lookup)).records, QStringList{u"v=spf1"_s});
}

} // namespace
