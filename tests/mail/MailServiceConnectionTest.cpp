/*
 * Tests how a mail service finds out which senders Apple Mail has and reports this as a connection
 * state. A check gets its rows from the account script or from an injected provider, and ends as
 * connected, denied or failed. Callers that ask while a check is pending share it, and senders
 * already found survive a later failed check. The last test destroys the service while work is
 * waiting and expects that work to end without running a script.
 */
#include "MailServiceTestSupport.h"
#include "support/AbsentMailClient.h"
#include "support/TaskFailure.h"

#include "foundation/AsyncEvent.h"
#include "foundation/CancellationToken.h"
#include "mail/MailService.h"
#include "mail/SenderDiscovery.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

using State = MailService::ConnectionState;

// The ASCII unit separator stands between the fields of a row, the record separator between rows.
const QString US = QString(QChar(0x1F));
const QString RS = QString(QChar(0x1E));

// Fields in the order account name, display name, address, identifier. The display name is left
// empty, as in `work`, which is the profile that the rows of these tests must be parsed into.
QString accountRow(const QString &account, const QString &address, const QString &identifier)
{
    return QStringList{account, QString(), address, identifier}.join(US);
}

const MailSenderProfile work{u"Work"_s, u""_s, u"me@work.example"_s, u"ID-W"_s};

class MailServiceConnectionTest : public ::testing::Test
{
protected:
    // Services made in one test share the engine and the in-memory settings, so a value stored
    // before the call is there when the service is created.
    std::unique_ptr<MailService> makeService(MailService::Options options = {})
    {
        return std::make_unique<MailService>(absentClient.seams(engine), settings, std::move(options));
    }

    RecordingScriptEngine engine;
    test::AbsentMailClient absentClient;
    std::shared_ptr<SettingsStore> settings = SettingsStore::inMemory();
};

} // namespace

TEST_F(MailServiceConnectionTest, CheckSetsStateAndSendersFromTheAccountScript)
{
    struct Case
    {
        const char *name;
        ScriptOutcome outcome;
        State expected;
        QList<MailSenderProfile> discovered;
    };
    // A script that succeeds is not enough for a connection: two record separators hold only empty
    // rows, and without an address the check fails. Of the script failures here, only the refused
    // automation gives `denied`; the others end as `failed` with a text.
    const Case cases[] = {
        {"addresses found",
         ScriptOutcome::success(accountRow(u"Work"_s, u"me@work.example"_s, u"ID-W"_s)),
         State::connected(),
         {work}},
        {"no rows",
         ScriptOutcome::success(RS + RS),
         State::failed(u"Inga aktiva avsändaradresser hittades i Apple Mail."_s),
         {}},
        {"automation refused", ScriptOutcome::failure(-1743, u"Not authorized"_s), State::denied(), {}},
        {"time-out",
         ScriptOutcome::failure(-1712, u"timed out"_s),
         State::failed(MailServiceError::timedOut().description()),
         {}},
        {"other failure",
         ScriptOutcome::failure(-600, u"Application isn't running."_s),
         State::failed(u"Apple Mail är inte tillgängligt: Application isn't running."_s),
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        engine.setOutcome(c.outcome);
        // A new service for each row starts as unchecked and without senders. A reused one would
        // bring along the state of the row before.
        const std::unique_ptr<MailService> service = makeService();
        EXPECT_EQ(service->connectionState(), State::unchecked());
        QCoro::waitFor(service->refreshConnection());
        EXPECT_EQ(service->connectionState(), c.expected);
        EXPECT_EQ(service->discoveredConfiguration().senderProfiles, c.discovered);
        EXPECT_FALSE(service->isCheckingConnection());
    }
    EXPECT_EQ(engine.scripts().last(), accountScript());
}

TEST_F(MailServiceConnectionTest, ConcurrentRefreshesJoinOneCheck)
{
    int providerCalls = 0;
    // `called` tells the test that the provider was entered, and `answer` holds it there while the
    // running check is examined. Both are declared before the service, so they outlive the
    // provider that refers to them.
    AsyncEvent called;
    AsyncEvent answer;
    MailService::Options options;
    options.configurationOutputProvider = [&]() -> QCoro::Task<QString> {
        ++providerCalls;
        called.set();
        co_await answer;
        co_return accountRow(u"Work"_s, u"me@work.example"_s, u"ID-W"_s);
    };
    const std::unique_ptr<MailService> service = makeService(std::move(options));
    QSignalSpy stateChanges(service.get(), &MailService::connectionStateChanged);

    QCoro::Task<> first = service->refreshConnection();
    QCoro::Task<> second = service->refreshConnection();
    EXPECT_EQ(providerCalls, 0) << "the rows are asked for in the next turn of the event loop";
    EXPECT_TRUE(service->isCheckingConnection());
    EXPECT_EQ(service->connectionState(), State::checking()) << "the check is announced at once";
    // Turns the event loop just until the provider has been entered; the check itself stays open.
    QCoro::waitFor([&]() -> QCoro::Task<> { co_await called; }());
    EXPECT_EQ(providerCalls, 1);
    EXPECT_EQ(service->connectionState(), State::checking());
    EXPECT_TRUE(service->isCheckingConnection());
    EXPECT_FALSE(first.isReady());
    EXPECT_FALSE(second.isReady()) << "a joining caller waits for the running check";

    // Setting the event resumes the provider, the check and both waiting callers within this call,
    // so the tasks are ready without another turn of the event loop.
    answer.set();
    EXPECT_TRUE(first.isReady());
    EXPECT_TRUE(second.isReady());
    EXPECT_EQ(service->connectionState(), State::connected());
    EXPECT_FALSE(service->isCheckingConnection());
    // Two changes for two callers: joining a check announces nothing of its own.
    EXPECT_EQ(stateChanges.count(), 2); // checking, connected
    EXPECT_TRUE(engine.scripts().isEmpty()) << "the provider stands in for the script";

    QCoro::waitFor(service->refreshConnection());
    EXPECT_EQ(providerCalls, 2) << "a later call starts a new check";
}

TEST_F(MailServiceConnectionTest, RefreshesOfOneTurnJoinEvenWhenTheRowsComeWithoutSuspending)
{
    // A provider that answers at once: the check could end inside the first call, and the
    // second call would then start a second check.
    int providerCalls = 0;
    MailService::Options options;
    options.configurationOutputProvider = [&]() -> QCoro::Task<QString> {
        ++providerCalls;
        co_return accountRow(u"Work"_s, u"me@work.example"_s, u"ID-W"_s);
    };
    const std::unique_ptr<MailService> service = makeService(std::move(options));

    QCoro::Task<> first = service->refreshConnection();
    QCoro::Task<> second = service->refreshConnection();
    // Only the second task is waited for. That the first is ready as well shows that both ended
    // with the same check.
    QCoro::waitFor(second);
    EXPECT_TRUE(first.isReady());
    EXPECT_EQ(providerCalls, 1);
    EXPECT_EQ(service->connectionState(), State::connected());
}

TEST_F(MailServiceConnectionTest, FailedCheckKeepsTheLastKnownSenders)
{
    engine.setOutcome(ScriptOutcome::success(accountRow(u"Work"_s, u"me@work.example"_s, u"ID-W"_s)));
    const std::unique_ptr<MailService> service = makeService();
    QCoro::waitFor(service->refreshConnection());
    // Stops here if the first check found nothing, since there would then be no senders for the
    // failures below to keep.
    ASSERT_EQ(service->configuration().senderProfiles, QList<MailSenderProfile>{work});

    for (const ScriptOutcome &outcome : {ScriptOutcome::failure(-1712, {}), ScriptOutcome::failure(-1743, {})}) {
        engine.setOutcome(outcome);
        QCoro::waitFor(service->refreshConnection());
        EXPECT_NE(service->connectionState(), State::connected());
        EXPECT_EQ(service->configuration().senderProfiles, QList<MailSenderProfile>{work});
        EXPECT_TRUE(service->isKnownSender(u"  ME@work.example "_s));
    }
}

TEST_F(MailServiceConnectionTest, PresetConfigurationConnectsWithoutAScript)
{
    // A configuration given in the options counts as a finished check: the service is connected
    // from the start, without a refresh, and its profiles serve as the discovered ones.
    MailService::Options options;
    options.configuration = MailConfiguration{{work}};
    const std::unique_ptr<MailService> service = makeService(std::move(options));
    EXPECT_EQ(service->connectionState(), State::connected());
    EXPECT_EQ(service->discoveredConfiguration(), MailConfiguration{{work}});
    EXPECT_EQ(service->mailAccounts(), QList<MailSenderProfile>{work});
    EXPECT_TRUE(engine.scripts().isEmpty());
}

TEST_F(MailServiceConnectionTest, AliasesAloneDoNotMakeAConnection)
{
    settings->setValue(
        u"customSenderAliases"_s,
        uR"([{"accountName":"Work","displayName":"","address":"alias@work.example","accountIdentifier":"ID-W"}])"_s
            .toUtf8());
    // The script succeeds but returns no rows, which leaves the stored alias as the only address.
    engine.setOutcome(ScriptOutcome::success(u""_s));
    const std::unique_ptr<MailService> service = makeService();
    // Makes sure the stored JSON was read. Otherwise the checks below would pass merely because
    // there was no alias.
    ASSERT_EQ(service->customSenderAliases().size(), 1);
    QCoro::waitFor(service->refreshConnection());
    EXPECT_EQ(service->connectionState().kind, State::Kind::failed);
    EXPECT_TRUE(service->configuration().senderProfiles.isEmpty());
}

TEST_F(MailServiceConnectionTest, CreationRemovesLegacyKeysAndReadsTheOverride)
{
    const QStringList legacy{u"defaultSignaturesBySender"_s, u"mailSignaturePreviews"_s, u"signatureImportDiagnostic"_s,
                             u"signatureDiagnosticAXTrusted"_s};
    // The value is of no account; the keys only have to exist before the service is created, as
    // creation is what removes them.
    for (const QString &key : legacy)
        settings->setValue(key, 1);
    MailService::Options options;
    options.accessibilityAuthorizationOverride = true;
    const std::unique_ptr<MailService> service = makeService(std::move(options));
    for (const QString &key : legacy)
        EXPECT_FALSE(settings->contains(key)) << key.toStdString();
    EXPECT_TRUE(service->accessibilityAuthorizedAtLaunch());
    // Made on the same settings without the override, so this also shows that the override was not
    // stored.
    EXPECT_TRUE(makeService()->accessibilityAuthorizedAtLaunch() == false) << "no accessibility seam: not trusted";
}

TEST_F(MailServiceConnectionTest, WorkWaitingWhenTheServiceGoesEndsAtOnceAndRunsNothing)
{
    std::unique_ptr<MailService> service = makeService();
    // A handoff holds the lock, so a send and a readiness check queue behind it; the connection
    // check waits for its first turn of the event loop.
    AsyncMutex::Guard handoff = service->handoffLock().tryLock();
    // If the lock were not held here, the send and the readiness check would not have to queue,
    // and the test would no longer cover waiting work.
    ASSERT_TRUE(handoff.ownsLock());
    QCoro::Task<> check = service->refreshConnection();
    QCoro::Task<> send = service->send(OutgoingMail{}, true);
    QCoro::Task<MailRecoveryReadiness> readiness = service->recoveryReadiness();
    // All three must still be pending, because a task that had already ended would say nothing
    // about what destroying the service does.
    ASSERT_FALSE(check.isReady() || send.isReady() || readiness.isReady());

    // The waiting tasks end during destruction itself, so they are checked without turning the
    // event loop. The send ends with an exception, the readiness check with an ordinary value.
    service.reset();
    EXPECT_TRUE(check.isReady()) << "whoever joined the check goes on";
    ASSERT_TRUE(send.isReady());
    EXPECT_TRUE(failedWith<TaskCancelled>(send)) << "a send that never started is cancelled";
    ASSERT_TRUE(readiness.isReady());
    EXPECT_EQ(QCoro::waitFor(readiness), MailRecoveryReadiness::needsAttention);

    // The lock comes free later and passes through the abandoned places in its queue.
    handoff.unlock();
    // Gives anything that the unlock may have resumed or posted a chance to run; without these
    // turns the list of scripts could be empty just because nothing had had its turn yet.
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
    EXPECT_TRUE(engine.scripts().isEmpty()) << "nothing ran for a service that is gone";
}
