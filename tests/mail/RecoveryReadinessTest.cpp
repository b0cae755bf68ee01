/*
 * Checks the order in which MailService decides whether recovery may go on: accessibility trust,
 * then a running client, then its windows, then a script that counts visible outgoing messages.
 * The first step that fails settles the answer, and the fakes' records of workspace listings and
 * scripts show how far a probe came. The fixture owns these fakes and lends them to a new service
 * for each probe. A separate test holds the handoff lock to show that the steps wait for it.
 */
#include "MailServiceTestSupport.h"
#include "support/AbsentMailClient.h"

#include "mail/MailService.h"
#include "mail/ReadinessCheck.h"

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

const RunningApplication mailClient{u"com.apple.mail"_s, 7, u"Mail"_s};
const AccessibilityElement mailApp{AccessibilityElement::Kind::application, 7, 0};

class RecoveryReadinessTest : public ::testing::Test
{
protected:
    RecoveryReadinessTest()
    {
        // The unrelated application comes first, so picking the first running process instead of
        // the mail client would be noticed.
        workspace.running = {RunningApplication{u"com.example.other"_s, 3, u"Other"_s}, mailClient};
        accessibility.set(mailApp, ax::windows, AccessibilityValue::elements({}));
        engine.setOutcome(ScriptOutcome::success(u"0"_s));
    }

    // Builds a fresh service because the override is an option given at construction. Without an
    // override the fake's trusted flag decides; true or false replaces it. waitFor blocks until
    // the task has finished, so the local service outlives the coroutine that uses it.
    MailRecoveryReadiness probe(std::optional<bool> trustOverride = std::nullopt)
    {
        MailService::Options options;
        options.accessibilityAuthorizationOverride = trustOverride;
        MailService service(MailClientSeams{.scripts = engine,
                                            .accessibility = accessibility,
                                            .workspace = workspace,
                                            .events = absentClient,
                                            .pasteboard = pasteboard,
                                            .clock = clock},
                            SettingsStore::inMemory(), std::move(options));
        return QCoro::waitFor(service.recoveryReadiness());
    }

public:
    // Public because the setup lambdas reach these members through a RecoveryReadinessTest
    // reference. They are written inside a class that TEST_F derives from the fixture, where
    // protected access through a base reference does not compile.
    RecordingScriptEngine engine;
    TreeAccessibility accessibility;
    ListedWorkspace workspace;
    // Posts no input and offers the pasteboard and clock, which a readiness check never uses.
    test::AbsentMailClient absentClient;
    ProcessPasteboard pasteboard;
    VirtualClock clock;
};

} // namespace

TEST_F(RecoveryReadinessTest, AnswersFromTheFirstFailingStep)
{
    using Ready = MailRecoveryReadiness;
    EXPECT_EQ(probe(), Ready::ready) << "running, no windows, no visible outgoing message";
    // Compared before the table runs, while the engine has recorded just this one probe.
    EXPECT_EQ(engine.scripts(), QStringList{readinessScript()});

    struct Case
    {
        const char *name;
        std::function<void(RecoveryReadinessTest &)> setup;
        std::optional<bool> trustOverride;
        Ready expected;
        bool looksForClient;
        bool runsScript;
    };
    // The last two columns tell where the probe stopped. With the client removed, for example, the
    // workspace is listed but no script runs, giving true and false. The script's answer counts as
    // zero even with blanks around it, while "1" or a script error needs attention.
    const Case cases[] = {
        {"not trusted", [](RecoveryReadinessTest &t) { t.accessibility.trusted = false; }, std::nullopt,
         Ready::needsAttention, false, false},
        {"override refuses trust", {}, false, Ready::needsAttention, false, false},
        {"override grants trust", [](RecoveryReadinessTest &t) { t.accessibility.trusted = false; }, true, Ready::ready,
         true, true},
        {"client not running", [](RecoveryReadinessTest &t) { t.workspace.running.removeLast(); }, std::nullopt,
         Ready::needsAttention, true, false},
        {"window list unreadable",
         [](RecoveryReadinessTest &t) {
             t.accessibility.set(mailApp, ax::windows, AccessibilityReading{AccessibilityError::cannotComplete, {}});
         },
         std::nullopt, Ready::needsAttention, true, false},
        {"zero with blanks", [](RecoveryReadinessTest &t) { t.engine.setOutcome(ScriptOutcome::success(u" 0\n"_s)); },
         std::nullopt, Ready::ready, true, true},
        {"one visible message", [](RecoveryReadinessTest &t) { t.engine.setOutcome(ScriptOutcome::success(u"1"_s)); },
         std::nullopt, Ready::needsAttention, true, true},
        {"script timed out", [](RecoveryReadinessTest &t) { t.engine.setOutcome(ScriptOutcome::failure(-1712, {})); },
         std::nullopt, Ready::needsAttention, true, true},
        {"automation refused", [](RecoveryReadinessTest &t) { t.engine.setOutcome(ScriptOutcome::failure(-1743, {})); },
         std::nullopt, Ready::needsAttention, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Workspace and accessibility are replaced so that no row inherits the last one's changes;
        // this also sets the listings counter back. The engine is kept, so its recorded scripts
        // pile up and must be compared with the size noted before the probe.
        workspace = ListedWorkspace();
        workspace.running = {mailClient};
        accessibility = TreeAccessibility();
        accessibility.set(mailApp, ax::windows, AccessibilityValue::elements({}));
        engine.setOutcome(ScriptOutcome::success(u"0"_s));
        const qsizetype scriptsBefore = engine.scripts().size();
        // A row may leave its setup empty, and calling an empty std::function would throw.
        if (c.setup)
            c.setup(*this);
        EXPECT_EQ(probe(c.trustOverride), c.expected);
        EXPECT_EQ(workspace.listings > 0, c.looksForClient);
        EXPECT_EQ(engine.scripts().size() > scriptsBefore, c.runsScript);
    }
}

TEST_F(RecoveryReadinessTest, WaitsForTheHandoffLock)
{
    MailService service(MailClientSeams{.scripts = engine,
                                        .accessibility = accessibility,
                                        .workspace = workspace,
                                        .events = absentClient,
                                        .pasteboard = pasteboard,
                                        .clock = clock},
                        SettingsStore::inMemory());
    // The test takes the lock itself and so plays the part of a running handoff.
    AsyncMutex::Guard handoff = service.handoffLock().tryLock();
    ASSERT_TRUE(handoff.ownsLock());
    // A QCoro task starts at once and runs to its first suspension, so by the next line the probe
    // has already reached the held lock.
    QCoro::Task<MailRecoveryReadiness> probe = service.recoveryReadiness();
    EXPECT_FALSE(probe.isReady());
    EXPECT_EQ(workspace.listings, 0) << "nothing is looked at while a handoff drives the client";
    // Has to come before waitFor, which would otherwise wait for a lock that nobody is going to
    // release.
    handoff.unlock();
    EXPECT_EQ(QCoro::waitFor(probe), MailRecoveryReadiness::ready);
    // The probe took the lock in its turn, and must have given it back by the time its result is
    // ready.
    EXPECT_FALSE(service.handoffLock().isLocked());
}
