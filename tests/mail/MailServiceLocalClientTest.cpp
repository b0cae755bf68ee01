/*
 * Runs MailService against LocalMailClient, a simulated mail client, and checks the connection
 * refresh and the readiness probe. A test gives the client accounts or faults, builds a service
 * over seams made from that client, a virtual clock and a pasteboard, and runs the service's
 * coroutine to its end. It then compares the service's state with the expected one, in places also
 * the client's log of script runs. The refresh tests use the fixture's client, so what one table
 * row sets stays there until the next row changes it; the probe test builds a client for each row.
 */
#include "mail/MailService.h"
#include "platform/Clock.h"
#include "platform/LocalMailClient.h"
#include "platform/Pasteboard.h"
#include "support/LocalClientSeams.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

using State = MailService::ConnectionState;

// A std::nullopt argument stands for a property that could not be read. The full name is the same
// for every account and appears in no expected profile, so a display name there can only have come
// from the address.
LocalMailAccount account(std::optional<QString> identifier, std::optional<QString> name,
                         std::optional<QStringList> addresses, std::optional<bool> enabled = true)
{
    return LocalMailAccount{std::move(identifier), std::move(name), u"Full Name"_s, std::move(addresses), enabled};
}

class MailServiceLocalClientTest : public ::testing::Test
{
protected:
    // Fails any test in which the fixture's client was sent a script it did not recognise, even if
    // the test's own expectations held.
    void TearDown() override { EXPECT_EQ(client.unmatchedScripts(), QStringList{}); }

    std::unique_ptr<MailService> makeService()
    {
        const MailClientSeams seams = test::localClientSeams(client, pasteboard, clock);
        return std::make_unique<MailService>(seams, SettingsStore::inMemory());
    }

    // Counts over the client's whole run log, so a test that refreshes twice gets the total of
    // both.
    int scriptRuns(LocalScriptKind kind) const
    {
        int count = 0;
        for (const LocalScriptRun &run : client.scriptRuns())
            count += run.kind == kind ? 1 : 0;
        return count;
    }

    // The order of these members matters: the client is built from the folder's path, the clock
    // and the pasteboard, so it is declared after them and destroyed before them.
    QTemporaryDir folder;
    VirtualClock clock;
    ProcessPasteboard pasteboard;
    LocalMailClient client{folder.path(), clock, pasteboard};
};

} // namespace

TEST_F(MailServiceLocalClientTest, DiscoversTheSendersOfEnabledAccounts)
{
    struct Case
    {
        const char *name;
        QList<LocalMailAccount> accounts;
        QList<MailSenderProfile> expected;
    };
    const Case cases[] = {
        {"disabled account left out; unreadable enabled state counts as enabled",
         {account(u"A"_s, u"Off"_s, QStringList{u"off@a.example"_s}, false),
          account(u"B"_s, u"On"_s, QStringList{u"on@b.example"_s}, std::nullopt)},
         {{u"On"_s, u""_s, u"on@b.example"_s, u"B"_s}}},
        {"unreadable name and identifier fall back; unreadable addresses give nothing",
         {account(std::nullopt, std::nullopt, QStringList{u"x@c.example"_s}),
          account(u"D"_s, u"No addresses"_s, std::nullopt)},
         {{u"Apple Mail"_s, u""_s, u"x@c.example"_s, u"Apple Mail"_s}}},
        {"mailbox form gives the display name",
         {account(u"E"_s, u"Work"_s, QStringList{u"\"Berg, Anna\" <Anna@Work.example>"_s, u"plain@work.example"_s})},
         {{u"Work"_s, u"Berg, Anna"_s, u"Anna@Work.example"_s, u"E"_s},
          {u"Work"_s, u""_s, u"plain@work.example"_s, u"E"_s}}},
        {"same address in two accounts: the first account's, in its case",
         {account(u"F"_s, u"First"_s, QStringList{u"Shared@Example.com"_s}),
          account(u"G"_s, u"Second"_s, QStringList{u"shared@example.com"_s, u"own@example.com"_s})},
         {{u"Second"_s, u""_s, u"own@example.com"_s, u"G"_s}, {u"First"_s, u""_s, u"Shared@Example.com"_s, u"F"_s}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each row replaces the accounts and gets a new service, so senders found for one row
        // cannot satisfy the next.
        client.setAccounts(c.accounts);
        const std::unique_ptr<MailService> service = makeService();
        QCoro::waitFor(service->refreshConnection());
        EXPECT_EQ(service->connectionState(), State::connected());
        EXPECT_EQ(service->configuration().senderProfiles, c.expected);
    }
}

TEST_F(MailServiceLocalClientTest, FailedChecksSayWhy)
{
    struct Case
    {
        const char *name;
        QList<LocalMailAccount> accounts;
        std::optional<SimulatedMailFault> fault;
        State expected;
    };
    // In the first row the client answers properly, but finding no enabled sender still counts as
    // a failed check. A refusal has a state of its own, apart from the failed ones.
    const Case cases[] = {
        {"no enabled account",
         {account(u"A"_s, u"Off"_s, QStringList{u"off@a.example"_s}, false)},
         std::nullopt,
         State::failed(u"Inga aktiva avsändaradresser hittades i Apple Mail."_s)},
        {"automation refused",
         {account(u"A"_s, u"On"_s, QStringList{u"on@a.example"_s})},
         SimulatedMailFault::automationDenied,
         State::denied()},
        {"account script times out",
         {account(u"A"_s, u"On"_s, QStringList{u"on@a.example"_s})},
         SimulatedMailFault::accountsTimeOut,
         State::failed(MailServiceError::timedOut().description())},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The client outlives the row, so without this the automation refusal of the second row
        // would still be set in the third.
        client.clearFaults();
        client.setAccounts(c.accounts);
        if (c.fault)
            client.setFault(*c.fault);
        const std::unique_ptr<MailService> service = makeService();
        QCoro::waitFor(service->refreshConnection());
        EXPECT_EQ(service->connectionState(), c.expected);
    }
}

TEST_F(MailServiceLocalClientTest, TwoRefreshesRunTheAccountScriptOnce)
{
    client.setAccounts({account(u"A"_s, u"On"_s, QStringList{u"on@a.example"_s})});
    const std::unique_ptr<MailService> service = makeService();
    // A QCoro task starts running when it is called, so the first check is already under way when
    // the second call is made.
    QCoro::Task<> first = service->refreshConnection();
    QCoro::Task<> second = service->refreshConnection();
    // Only the second task is waited for; that the first is ready as well is what the next
    // expectation tests.
    QCoro::waitFor(second);
    EXPECT_TRUE(first.isReady()) << "both callers return when the one check has finished";
    EXPECT_EQ(scriptRuns(LocalScriptKind::accounts), 1);
    EXPECT_EQ(service->connectionState(), State::connected());
}

TEST_F(MailServiceLocalClientTest, ReadinessProbeOverTheClient)
{
    struct Case
    {
        const char *name;
        std::function<void(LocalMailClient &)> setup;
        MailRecoveryReadiness expected;
        bool runsScript;
    };
    // Every row but the first needs attention, so runsScript tells how far the probe got.
    // Permission, a stopped client and blocking or unreadable windows are settled without a
    // script; an open compose window and a timeout show up only once the count script runs.
    const Case cases[] = {
        {"idle client", {}, MailRecoveryReadiness::ready, true},
        {"not trusted for accessibility",
         [](LocalMailClient &c) { c.setFault(SimulatedMailFault::accessibilityDenied); },
         MailRecoveryReadiness::needsAttention, false},
        {"client not running", [](LocalMailClient &c) { c.setRunning(false); }, MailRecoveryReadiness::needsAttention,
         false},
        {"sheet open", [](LocalMailClient &c) { c.setFault(SimulatedMailFault::sheetOpen); },
         MailRecoveryReadiness::needsAttention, false},
        {"dialog open", [](LocalMailClient &c) { c.setFault(SimulatedMailFault::dialogOpen); },
         MailRecoveryReadiness::needsAttention, false},
        {"modal window", [](LocalMailClient &c) { c.setFault(SimulatedMailFault::modalWindow); },
         MailRecoveryReadiness::needsAttention, false},
        {"windows unreadable", [](LocalMailClient &c) { c.setFault(SimulatedMailFault::windowListUnreadable); },
         MailRecoveryReadiness::needsAttention, false},
        {"a compose window left open", [](LocalMailClient &c) { c.openUserDraft(u"Draft"_s); },
         MailRecoveryReadiness::needsAttention, true},
        {"count times out", [](LocalMailClient &c) { c.setFault(SimulatedMailFault::readinessTimesOut); },
         MailRecoveryReadiness::needsAttention, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The check on scriptRuns needs a log that starts empty, and rows change more than faults:
        // one stops the client, another opens a draft. A client per row drops all of that.
        QTemporaryDir caseFolder;
        LocalMailClient caseClient(caseFolder.path(), clock, pasteboard);
        // The idle row has no setup, and calling an empty std::function would throw.
        if (c.setup)
            c.setup(caseClient);
        const MailClientSeams seams = test::localClientSeams(caseClient, pasteboard, clock);
        MailService service(seams, SettingsStore::inMemory());
        EXPECT_EQ(QCoro::waitFor(service.recoveryReadiness()), c.expected);
        EXPECT_EQ(caseClient.scriptRuns().isEmpty(), !c.runsScript);
        // TearDown looks only at the fixture's client, so this row's client is checked here.
        EXPECT_EQ(caseClient.unmatchedScripts(), QStringList{});
    }
}
