/*
 * Drives the preflight service against a fake DNS and a virtual clock and compares what it
 * publishes: the domain line, the checks with their texts, the time and the names looked up. The
 * rules are a table whose rows all go through one parameterised test. Separate tests cover the
 * single-sender entry, the interface language, the order of lookups and runs that overlap. Those
 * about order make the fake hold its answers: the test starts a run, looks at what is held,
 * releases answers one by one and then waits for the task.
 */
#include "FakeDns.h"
#include "PreflightPrinters.h"

#include "foundation/Localization.h"
#include "platform/Clock.h"
#include "sending/DeliveryPreflightService.h"
#include "support/InterfaceLanguage.h"

#include <gtest/gtest.h>

#include <QCoroTask>

#include <memory>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

using Status = DeliveryCheckStatus;
using Kind = DeliveryPreflightService::State::Kind;

const QString found = u"Hittad och ser korrekt ut."_s;

// The status comes before the detail here, while DeliveryCheck is initialised with the detail
// first, so the last two arguments change places.
DeliveryCheck check(const QString &id, const QString &title, Status status, const QString &detail)
{
    return {id, title, detail, status};
}

// The second number is the total after the run, not the queued count: 3 sent and 12 queued are
// written as volumePassed(3, 15).
QString volumePassed(int sent, int total)
{
    return u"%1 skickade senaste dygnet, %2 efter denna omgång."_s.arg(sent).arg(total);
}

// The warning names only the total, so 50 sent and 151 queued appear as 201 and the two parts are
// not shown.
QString volumeWarning(int total)
{
    return u"%1 mejl inom ett dygn är en tydlig ökning. Dela gärna upp utskicket och börja med engagerade mottagare."_s
        .arg(total);
}

QString noSpf(const QString &domain)
{
    return u"Ingen SPF-post hittades för "_s + domain + u'.';
}

// Adds the _dmarc. prefix itself, so callers pass the plain domain and not the name that was
// looked up.
QString noDmarc(const QString &domain)
{
    return u"Ingen DMARC-post hittades för _dmarc."_s + domain + u'.';
}

const QString senderWarning = u"Avsändaradressen kunde inte kontrolleras."_s;

// Only the address is given, exactly as typed. Trimming, lower-casing and finding the domain are
// thereby left to the service under test.
QList<CampaignSender> senders(const QStringList &addresses)
{
    QList<CampaignSender> list;
    for (const QString &address : addresses)
        list.append({address});
    return list;
}

class PreflightFixture : public ::testing::Test
{
protected:
    // Returns only when the run has ended, so it fits tests where the fake answers at once. With
    // held answers nothing would release them during the wait; such tests call runChecks
    // themselves and keep the task.
    void run(const QStringList &addresses, const DeliveryPreflightService::SenderCounts &queued = {},
             const DeliveryPreflightService::SenderCounts &sent = {}, const QString &key = u"key"_s)
    {
        QCoro::waitFor(service->runChecks(senders(addresses), queued, sent, key));
    }

    // The service is built from the clock and the fake, so both are declared before it. Members
    // are destroyed in reverse order, which lets them outlive the service as well.
    VirtualClock clock;
    FakeDns dns;
    std::unique_ptr<DeliveryPreflightService> service =
        std::make_unique<DeliveryPreflightService>(clock, dns.factory());
};

// One row of the rules table: the senders, counts and DNS answers that go in, then the domain
// line, checks and lookups that must come out. The counts are keyed by address, the answers by the
// full name looked up.
struct RulesCase
{
    const char *name;
    QStringList senders;
    DeliveryPreflightService::SenderCounts queued;
    DeliveryPreflightService::SenderCounts sent;
    // A name left out of the zone counts as having no record, which gives a warning. A failed
    // lookup has to be entered with an error text and gives the status unknown instead.
    QHash<QString, FakeDns::Answer> zone;
    // The distinct domains, sorted and joined with a comma. An address without a usable domain
    // stands in the list itself, trimmed and lower-cased, as in "firma.se, ingen adress".
    QString domain;
    QList<DeliveryCheck> checks;
    // The names in the order they are asked, SPF name before DMARC name for each domain. It is
    // empty when no sender has a usable domain, since then there is nothing to look up.
    QStringList lookups;
};

// GoogleTest finds this overload through the argument's namespace and prints the row's name, where
// it would otherwise dump the bytes of the struct.
void PrintTo(const RulesCase &c, std::ostream *os)
{
    *os << c.name;
}

// An answer is a list of TXT records and an optional error; nullopt means that the lookup itself
// went well, even if the list is empty. A record counts by its version tag in any letter case, so
// "V=SPF1 -all" is found even behind an unrelated record, while "spf1 -all" without "v=" is not.
const FakeDns::Answer spfRecord{{u"v=spf1 include:_spf.firma.se -all"_s}, std::nullopt};
const FakeDns::Answer dmarcRecord{{u"v=DMARC1; p=quarantine"_s}, std::nullopt};

// The rows share one layout: checks per domain in sorted order, then one volume check per sender
// in the order given. Two senders at one domain therefore share the SPF and DMARC checks but keep
// a volume check each. Titles name the domain only when there is more than one group: "SPF" for
// firma.se alone, "SPF · alfa.se" beside beta.se. An address without a usable domain forms a group
// of its own, with a single sender check in place of the two DNS checks.
QList<RulesCase> rulesCases()
{
    // Spelled with a plain e and the combining accent U+0301. It looks like café.se but is one
    // code unit longer, so the two differ as strings until they are normalised.
    const QString cafeNfd = u"cafe\u0301.se"_s;
    return {
        {"NoSenders", {}, {}, {}, {}, u""_s, {}, {}},
        {"AddressWithSpacesAndCapitals",
         {u"  Anna@Firma.SE "_s},
         {{u"anna@firma.se"_s, 12}},
         {{u"anna@firma.se"_s, 3}},
         {{u"firma.se"_s, spfRecord}, {u"_dmarc.firma.se"_s, {{u"google-site-verification=x"_s}, std::nullopt}}},
         u"firma.se"_s,
         {check(u"firma.se-spf"_s, u"SPF"_s, Status::passed, found),
          check(u"firma.se-dmarc"_s, u"DMARC"_s, Status::warning, noDmarc(u"firma.se"_s)),
          check(u"volume-anna@firma.se"_s, u"Volym ·   Anna@Firma.SE "_s, Status::passed, volumePassed(3, 15))},
         {u"firma.se"_s, u"_dmarc.firma.se"_s}},
        {"TwoSendersAtOneDomain",
         {u"a@firma.se"_s, u"B@firma.se"_s},
         {{u"a@firma.se"_s, 1}, {u"b@firma.se"_s, 2}},
         {},
         {{u"firma.se"_s, spfRecord}, {u"_dmarc.firma.se"_s, dmarcRecord}},
         u"firma.se"_s,
         {check(u"firma.se-spf"_s, u"SPF"_s, Status::passed, found),
          check(u"firma.se-dmarc"_s, u"DMARC"_s, Status::passed, found),
          check(u"volume-a@firma.se"_s, u"Volym · a@firma.se"_s, Status::passed, volumePassed(0, 1)),
          check(u"volume-b@firma.se"_s, u"Volym · B@firma.se"_s, Status::passed, volumePassed(0, 2))},
         {u"firma.se"_s, u"_dmarc.firma.se"_s}},
        {"TwoDomainsGivenTheLaterFirst",
         {u"x@beta.se"_s, u"y@alfa.se"_s},
         {},
         {{u"x@beta.se"_s, 4}},
         {{u"alfa.se"_s, spfRecord}, {u"_dmarc.beta.se"_s, dmarcRecord}},
         u"alfa.se, beta.se"_s,
         {check(u"alfa.se-spf"_s, u"SPF · alfa.se"_s, Status::passed, found),
          check(u"alfa.se-dmarc"_s, u"DMARC · alfa.se"_s, Status::warning, noDmarc(u"alfa.se"_s)),
          check(u"beta.se-spf"_s, u"SPF · beta.se"_s, Status::warning, noSpf(u"beta.se"_s)),
          check(u"beta.se-dmarc"_s, u"DMARC · beta.se"_s, Status::passed, found),
          check(u"volume-x@beta.se"_s, u"Volym · x@beta.se"_s, Status::passed, volumePassed(4, 4)),
          check(u"volume-y@alfa.se"_s, u"Volym · y@alfa.se"_s, Status::passed, volumePassed(0, 0))},
         {u"alfa.se"_s, u"_dmarc.alfa.se"_s, u"beta.se"_s, u"_dmarc.beta.se"_s}},
        // Code-point order, not a collator's: "é" sorts after "f".
        {"DomainsInCodePointOrder",
         {u"a@éclair.se"_s, u"b@fika.se"_s},
         {},
         {},
         {},
         u"fika.se, éclair.se"_s,
         {check(u"fika.se-spf"_s, u"SPF · fika.se"_s, Status::warning, noSpf(u"fika.se"_s)),
          check(u"fika.se-dmarc"_s, u"DMARC · fika.se"_s, Status::warning, noDmarc(u"fika.se"_s)),
          check(u"éclair.se-spf"_s, u"SPF · éclair.se"_s, Status::warning, noSpf(u"éclair.se"_s)),
          check(u"éclair.se-dmarc"_s, u"DMARC · éclair.se"_s, Status::warning, noDmarc(u"éclair.se"_s)),
          check(u"volume-a@éclair.se"_s, u"Volym · a@éclair.se"_s, Status::passed, volumePassed(0, 0)),
          check(u"volume-b@fika.se"_s, u"Volym · b@fika.se"_s, Status::passed, volumePassed(0, 0))},
         {u"fika.se"_s, u"_dmarc.fika.se"_s, u"éclair.se"_s, u"_dmarc.éclair.se"_s}},
        {"AddressWithoutAtSign",
         {u" Ingen Adress"_s},
         {},
         {},
         {},
         u"ingen adress"_s,
         {check(u"ingen adress-sender"_s, u"Avsändardomän"_s, Status::warning, senderWarning),
          check(u"volume-ingen adress"_s, u"Volym ·  Ingen Adress"_s, Status::passed, volumePassed(0, 0))},
         {}},
        {"AddressWithoutAtSignBesideAValidSender",
         {u"Ingen Adress"_s, u"a@firma.se"_s},
         {},
         {},
         {{u"firma.se"_s, spfRecord}, {u"_dmarc.firma.se"_s, dmarcRecord}},
         u"firma.se, ingen adress"_s,
         {check(u"firma.se-spf"_s, u"SPF · firma.se"_s, Status::passed, found),
          check(u"firma.se-dmarc"_s, u"DMARC · firma.se"_s, Status::passed, found),
          check(u"ingen adress-sender"_s, u"Avsändardomän · ingen adress"_s, Status::warning, senderWarning),
          check(u"volume-ingen adress"_s, u"Volym · Ingen Adress"_s, Status::passed, volumePassed(0, 0)),
          check(u"volume-a@firma.se"_s, u"Volym · a@firma.se"_s, Status::passed, volumePassed(0, 0))},
         {u"firma.se"_s, u"_dmarc.firma.se"_s}},
        {"TwoAtSignsHaveNoDomain",
         {u"a@b@firma.se"_s},
         {},
         {},
         {},
         u"a@b@firma.se"_s,
         {check(u"a@b@firma.se-sender"_s, u"Avsändardomän"_s, Status::warning, senderWarning),
          check(u"volume-a@b@firma.se"_s, u"Volym · a@b@firma.se"_s, Status::passed, volumePassed(0, 0))},
         {}},
        {"DomainWithoutDotIsNoDomain",
         {u"a@localhost"_s},
         {},
         {},
         {},
         u"a@localhost"_s,
         {check(u"a@localhost-sender"_s, u"Avsändardomän"_s, Status::warning, senderWarning),
          check(u"volume-a@localhost"_s, u"Volym · a@localhost"_s, Status::passed, volumePassed(0, 0))},
         {}},
        {"LeadingAtSignKeepsTheDomain",
         {u"@domän.se"_s},
         {},
         {},
         {{u"domän.se"_s, spfRecord}},
         u"domän.se"_s,
         {check(u"domän.se-spf"_s, u"SPF"_s, Status::passed, found),
          check(u"domän.se-dmarc"_s, u"DMARC"_s, Status::warning, noDmarc(u"domän.se"_s)),
          check(u"volume-@domän.se"_s, u"Volym · @domän.se"_s, Status::passed, volumePassed(0, 0))},
         {u"domän.se"_s, u"_dmarc.domän.se"_s}},
        {"TagsInCapitalsCount",
         {u"a@firma.se"_s},
         {},
         {},
         {{u"firma.se"_s, {{u"MS=ms123"_s, u"V=SPF1 -all"_s}, std::nullopt}},
          {u"_dmarc.firma.se"_s, {{u"V=DMARC1; p=reject"_s}, std::nullopt}}},
         u"firma.se"_s,
         {check(u"firma.se-spf"_s, u"SPF"_s, Status::passed, found),
          check(u"firma.se-dmarc"_s, u"DMARC"_s, Status::passed, found),
          check(u"volume-a@firma.se"_s, u"Volym · a@firma.se"_s, Status::passed, volumePassed(0, 0))},
         {u"firma.se"_s, u"_dmarc.firma.se"_s}},
        {"TagsWithoutVersionDoNotCount",
         {u"a@firma.se"_s},
         {},
         {},
         {{u"firma.se"_s, {{u"spf1 -all"_s}, std::nullopt}},
          {u"_dmarc.firma.se"_s, {{u"dmarc1; p=none"_s}, std::nullopt}}},
         u"firma.se"_s,
         {check(u"firma.se-spf"_s, u"SPF"_s, Status::warning, noSpf(u"firma.se"_s)),
          check(u"firma.se-dmarc"_s, u"DMARC"_s, Status::warning, noDmarc(u"firma.se"_s)),
          check(u"volume-a@firma.se"_s, u"Volym · a@firma.se"_s, Status::passed, volumePassed(0, 0))},
         {u"firma.se"_s, u"_dmarc.firma.se"_s}},
        {"VolumeAtTheLimitPasses",
         {u"a@firma.se"_s},
         {{u"a@firma.se"_s, 150}},
         {{u"a@firma.se"_s, 50}},
         {{u"firma.se"_s, spfRecord}, {u"_dmarc.firma.se"_s, dmarcRecord}},
         u"firma.se"_s,
         {check(u"firma.se-spf"_s, u"SPF"_s, Status::passed, found),
          check(u"firma.se-dmarc"_s, u"DMARC"_s, Status::passed, found),
          check(u"volume-a@firma.se"_s, u"Volym · a@firma.se"_s, Status::passed, volumePassed(50, 200))},
         {u"firma.se"_s, u"_dmarc.firma.se"_s}},
        {"VolumeOverTheLimitWarns",
         {u"a@firma.se"_s},
         {{u"a@firma.se"_s, 151}},
         {{u"a@firma.se"_s, 50}},
         {{u"firma.se"_s, spfRecord}, {u"_dmarc.firma.se"_s, dmarcRecord}},
         u"firma.se"_s,
         {check(u"firma.se-spf"_s, u"SPF"_s, Status::passed, found),
          check(u"firma.se-dmarc"_s, u"DMARC"_s, Status::passed, found),
          check(u"volume-a@firma.se"_s, u"Volym · a@firma.se"_s, Status::warning, volumeWarning(201))},
         {u"firma.se"_s, u"_dmarc.firma.se"_s}},
        {"SpfLookupFailingAlone",
         {u"a@firma.se"_s},
         {},
         {},
         {{u"firma.se"_s, {{}, u"dig: couldn't get address for 'ns1': not found"_s}},
          {u"_dmarc.firma.se"_s, dmarcRecord}},
         u"firma.se"_s,
         {check(u"firma.se-spf"_s, u"SPF"_s, Status::unknown,
                u"Kunde inte kontrolleras: dig: couldn't get address for 'ns1': not found"_s),
          check(u"firma.se-dmarc"_s, u"DMARC"_s, Status::passed, found),
          check(u"volume-a@firma.se"_s, u"Volym · a@firma.se"_s, Status::passed, volumePassed(0, 0))},
         {u"firma.se"_s, u"_dmarc.firma.se"_s}},
        // The same domain typed in composed and decomposed form is one group, and the counts are
        // found whatever form their keys have.
        {"OneDomainInTwoNormalisations",
         {u"a@café.se"_s, u"b@"_s + cafeNfd},
         {{u"b@café.se"_s, 7}},
         {},
         {{u"café.se"_s, spfRecord}, {u"_dmarc.café.se"_s, dmarcRecord}},
         u"café.se"_s,
         {check(u"café.se-spf"_s, u"SPF"_s, Status::passed, found),
          check(u"café.se-dmarc"_s, u"DMARC"_s, Status::passed, found),
          check(u"volume-a@café.se"_s, u"Volym · a@café.se"_s, Status::passed, volumePassed(0, 0)),
          check(u"volume-b@"_s + cafeNfd, u"Volym · b@"_s + cafeNfd, Status::passed, volumePassed(0, 7))},
         {u"café.se"_s, u"_dmarc.café.se"_s}},
    };
}

// Adds the row parameter to the fixture so that TEST_P can read it with GetParam. Each row gets a
// fixture of its own, so answers and asked names do not carry over from one row to the next.
class PreflightRulesTest : public PreflightFixture, public ::testing::WithParamInterface<RulesCase>
{};

TEST_P(PreflightRulesTest, BuildsTheReport)
{
    const RulesCase &c = GetParam();
    for (auto it = c.zone.constBegin(); it != c.zone.constEnd(); ++it)
        dns.setAnswer(it.key(), it.value());
    // Moves the clock away from its starting value, so a report stamped with that value would not
    // match clock.now() below.
    clock.advance(42);

    run(c.senders, c.queued, c.sent);

    // An ASSERT, because the next line dereferences the report and the test must stop if the run
    // did not complete.
    ASSERT_EQ(service->state().kind(), Kind::complete);
    const DeliveryPreflightReport &report = *service->state().report();
    EXPECT_EQ(report.domain, c.domain);
    EXPECT_EQ(report.checkedAt, clock.now());
    EXPECT_EQ(report.checks, c.checks);
    EXPECT_EQ(dns.askedNames(), c.lookups);
}

// The row's name becomes part of the test's name. GoogleTest accepts only letters, digits and
// underscores there and wants each name once per suite, so a new row needs a unique name without
// spaces.
INSTANTIATE_TEST_SUITE_P(Rows, PreflightRulesTest, ::testing::ValuesIn(rulesCases()),
                         [](const ::testing::TestParamInfo<RulesCase> &info) { return std::string(info.param.name); });

// The single-sender entry gives its checks the plain ids spf, dmarc, volume and sender, without
// the domain or address that runChecks puts into them.
TEST_F(PreflightFixture, SingleSenderChecksKeepTheirOwnVolumeCheck)
{
    dns.setAnswer(u"firma.se"_s, spfRecord);
    // The queued count comes before the sent count: 5 queued and 1 sent give the text for 1 sent
    // and 6 after the run.
    QCoro::waitFor(service->runSingleSenderChecks(u"A@Firma.se"_s, 5, 1, u"k"_s));
    ASSERT_EQ(service->state().kind(), Kind::complete);
    EXPECT_EQ(service->state().report()->domain, u"firma.se"_s);
    EXPECT_EQ(service->state().report()->checks,
              (QList<DeliveryCheck>{check(u"spf"_s, u"SPF"_s, Status::passed, found),
                                    check(u"dmarc"_s, u"DMARC"_s, Status::warning, noDmarc(u"firma.se"_s)),
                                    check(u"volume"_s, u"Volym"_s, Status::passed, volumePassed(1, 6))}));

    // Without a domain the report shows a dash and holds the sender check alone. Here runChecks
    // differs, as it adds a volume check for such an address too.
    QCoro::waitFor(service->runSingleSenderChecks(u"ingen adress"_s, 5, 1, u"k"_s));
    EXPECT_EQ(service->state().report()->domain, u"–"_s);
    EXPECT_EQ(service->state().report()->checks,
              (QList<DeliveryCheck>{check(u"sender"_s, u"Avsändardomän"_s, Status::warning, senderWarning)}));
    // Both names come from the first call, so the address without a domain caused no lookup.
    EXPECT_EQ(dns.askedNames(), (QStringList{u"firma.se"_s, u"_dmarc.firma.se"_s}));
}

// The texts come from the interface language's table, values filled into their placeholders.
TEST_F(PreflightFixture, ChecksSpeakTheInterfaceLanguage)
{
    {
        // The run ends inside this object's scope, while the report is compared after it. The
        // expected texts are thus the ones stored in the report during the run.
        const test::InterfaceLanguage english(u"en"_s);
        dns.setAnswer(u"firma.se"_s, {{}, u"timeout"_s});
        run({u"a@firma.se"_s, u"b"_s}, {{u"a@firma.se"_s, 300}}, {{u"b"_s, 7}});
    }

    ASSERT_EQ(service->state().kind(), Kind::complete);
    // The sender check for b leads because "b" sorts before "firma.se", while the volume checks
    // keep the order in which the senders were given.
    EXPECT_EQ(
        service->state().report()->checks,
        (QList<DeliveryCheck>{
            check(u"b-sender"_s, u"Sender domain · b"_s, Status::warning,
                  u"The sender address could not be checked."_s),
            check(u"firma.se-spf"_s, u"SPF · firma.se"_s, Status::unknown, u"Could not be checked: timeout"_s),
            check(u"firma.se-dmarc"_s, u"DMARC · firma.se"_s, Status::warning,
                  u"No DMARC record was found for _dmarc.firma.se."_s),
            check(u"volume-a@firma.se"_s, u"Volume · a@firma.se"_s, Status::warning,
                  u"300 emails within 24 hours is a clear increase. Consider splitting the campaign and starting "
                  u"with engaged recipients."_s),
            check(u"volume-b"_s, u"Volume · b"_s, Status::passed, u"7 sent in the last 24 hours, 7 after this run."_s),
        }));
}

TEST_F(PreflightFixture, LooksUpOneDomainsRecordsTogetherAndDomainsOneAfterAnother)
{
    dns.setHolding(true);
    // A QCoro task starts at once and runs to its first suspension, so lookups are already held
    // when the call returns. They belong to alfa.se, the first in sorted order, although beta.se
    // was given first.
    QCoro::Task<> task = service->runChecks(senders({u"x@beta.se"_s, u"y@alfa.se"_s}), {}, {}, u"k"_s);
    EXPECT_EQ(dns.heldNames(), (QStringList{u"alfa.se"_s, u"_dmarc.alfa.se"_s}));

    // Release counts positions in the held list, so this answers the DMARC name. The SPF name
    // alone must still keep the run from going on to beta.se.
    dns.release(1);
    EXPECT_EQ(dns.heldNames(), (QStringList{u"alfa.se"_s}));
    // The remaining lookup has position 0. Its answer resumes the run within this call, which is
    // why the next domain's names are held right afterwards.
    dns.release(0);
    EXPECT_EQ(dns.heldNames(), (QStringList{u"beta.se"_s, u"_dmarc.beta.se"_s}));
    // One domain is finished, but no partial report is published: observers see checking until all
    // domains are done.
    EXPECT_EQ(service->state(), DeliveryPreflightService::State::checking());

    dns.releaseAll();
    QCoro::waitFor(task);
    EXPECT_EQ(service->state().kind(), Kind::complete);
}

// What observers see, in order: the key first, then each state.
class PublicationRecorder
{
public:
    explicit PublicationRecorder(DeliveryPreflightService &service)
    {
        // The context object ties both connections to the recorder's lifetime, so a service that
        // lives longer cannot call a lambda whose recorder is gone. The key is read inside the
        // slot, which records what an observer would find at that very moment.
        QObject::connect(&service, &DeliveryPreflightService::contextKeyChanged, &m_context, [this, &service] {
            keys.append(service.contextKey());
            events.append(u"key"_s);
        });
        QObject::connect(&service, &DeliveryPreflightService::stateChanged, &m_context, [this, &service] {
            states.append(service.state());
            events.append(u"state"_s);
        });
    }

    QStringList keys;
    QList<DeliveryPreflightService::State> states;
    QStringList events;

private:
    // Declared last and therefore destroyed first, which cuts the connections before the lists
    // they write to disappear.
    QObject m_context;
};

TEST_F(PreflightFixture, PublishesTheKeyThenCheckingThenTheReport)
{
    EXPECT_EQ(service->state(), DeliveryPreflightService::State::idle());
    EXPECT_EQ(service->contextKey(), u""_s);
    PublicationRecorder recorder(*service);
    dns.setHolding(true);

    QCoro::Task<> task = service->runChecks(senders({u"a@firma.se"_s}), {}, {}, u"first"_s);
    // Both signals have arrived before runChecks returns, while the lookups are still held. With
    // the key first, an observer that reacts to checking already reads the key of the new run.
    EXPECT_EQ(recorder.events, (QStringList{u"key"_s, u"state"_s}));
    EXPECT_EQ(recorder.keys, QStringList{u"first"_s});
    EXPECT_EQ(recorder.states, QList{DeliveryPreflightService::State::checking()});

    dns.releaseAll();
    QCoro::waitFor(task);
    // Exactly two states, checking and then complete. It is an ASSERT because last() must not be
    // called on an empty list.
    ASSERT_EQ(recorder.states.size(), 2);
    EXPECT_EQ(recorder.states.last().kind(), Kind::complete);

    // A new run goes back to checking at once.
    QCoro::Task<> again = service->runChecks(senders({u"a@firma.se"_s}), {}, {}, u"second"_s);
    // The first three events are the first run's key, checking and report; the last two are the
    // second run's key and checking. No idle state comes between the runs.
    EXPECT_EQ(recorder.events, (QStringList{u"key"_s, u"state"_s, u"state"_s, u"key"_s, u"state"_s}));
    EXPECT_EQ(service->state(), DeliveryPreflightService::State::checking());
    // The second run is finished as well, so no suspended run is left when the fixture is torn
    // down.
    dns.releaseAll();
    QCoro::waitFor(again);
}

// A run started with another key while the first is under way: only the second's report is ever
// published, whichever finishes first.
TEST_F(PreflightFixture, OverlappingRunWithAnotherKeyLeavesOnlyTheSecondReport)
{
    for (const bool firstFinishesFirst : {true, false}) {
        SCOPED_TRACE(firstFinishesFirst ? "first run finishes first" : "second run finishes first");
        // A new service for each pass starts without a key or report from the pass before, so the
        // recorder sees only the reports of this pass.
        service = std::make_unique<DeliveryPreflightService>(clock, dns.factory());
        PublicationRecorder recorder(*service);
        dns.setHolding(true);
        QCoro::Task<> first = service->runChecks(senders({u"a@alfa.se"_s}), {}, {}, u"first"_s);
        QCoro::Task<> second = service->runChecks(senders({u"b@beta.se"_s}), {}, {}, u"second"_s);
        // The second run does not wait for the first, so the lookups of both are held together.
        // Positions 0 and 1 belong to the first run, 2 and 3 to the second.
        ASSERT_EQ(dns.heldNames(), (QStringList{u"alfa.se"_s, u"_dmarc.alfa.se"_s, u"beta.se"_s, u"_dmarc.beta.se"_s}));

        if (firstFinishesFirst) {
            // Once position 0 is released the list moves up, so the same position then holds the
            // first run's other lookup.
            dns.release(0);
            dns.release(0);
            // The first run has all its answers now, but its key is no longer the current one. Its
            // report is dropped and the state stays at checking for the second run.
            EXPECT_EQ(service->state(), DeliveryPreflightService::State::checking());
        }
        dns.releaseAll();
        QCoro::waitFor(first);
        QCoro::waitFor(second);

        EXPECT_EQ(service->contextKey(), u"second"_s);
        // Gathers the reports from the whole history, not just the final state. A report from the
        // first run that was published and then replaced would be missed by the final state but
        // makes a second entry here.
        const QList<DeliveryPreflightService::State> complete = [&] {
            QList<DeliveryPreflightService::State> list;
            for (const auto &state : recorder.states) {
                if (state.kind() == Kind::complete)
                    list.append(state);
            }
            return list;
        }();
        ASSERT_EQ(complete.size(), 1);
        EXPECT_EQ(complete.first().report()->domain, u"beta.se"_s);
        EXPECT_EQ(service->state(), complete.first());
    }
}

// Two runs with the same key both publish; the report of the one that finishes last stays.
TEST_F(PreflightFixture, OverlappingRunsWithTheSameKeyLeaveTheLastFinisher)
{
    dns.setHolding(true);
    QCoro::Task<> first = service->runChecks(senders({u"a@firma.se"_s}), {}, {}, u"same"_s);
    QCoro::Task<> second = service->runChecks(senders({u"a@firma.se"_s}), {}, {}, u"same"_s);
    // Equal names are looked up once per run, not shared: positions 0 and 1 are the first run's, 2
    // and 3 the second's.
    ASSERT_EQ(dns.heldNames().size(), 4);

    // The second run finishes first, finding an SPF record.
    dns.release(2, FakeDns::Answer{{u"v=spf1 -all"_s}, std::nullopt});
    // Position 2 again, since the second run's DMARC lookup moved up when its SPF lookup left the
    // list. That earlier release carried its own answer, which is how two runs can find different
    // records for one name.
    dns.release(2);
    QCoro::waitFor(second);
    ASSERT_EQ(service->state().kind(), Kind::complete);
    EXPECT_EQ(service->state().report()->checks.first().status, Status::passed);

    // The first finishes later, finding none: its report replaces the second's.
    clock.advance(3);
    dns.releaseAll();
    QCoro::waitFor(first);
    ASSERT_EQ(service->state().kind(), Kind::complete);
    EXPECT_EQ(service->state().report()->checks.first().status, Status::warning);
    // Both runs started before the clock moved by 3, so this match shows that a report is stamped
    // when the run ends and not when it starts.
    EXPECT_EQ(service->state().report()->checkedAt, clock.now());
}

TEST_F(PreflightFixture, RunOutlivingItsServiceEndsQuietly)
{
    dns.setHolding(true);
    QCoro::Task<> task = service->runChecks(senders({u"a@alfa.se"_s, u"b@beta.se"_s}), {}, {}, u"k"_s);
    // The service goes away while the run is suspended in its first pair of lookups. When the
    // answers arrive, the run must notice this before it uses the service again, and its task must
    // still complete or the wait below would not return.
    service.reset();

    dns.releaseAll();
    QCoro::waitFor(task);
    // The run stopped after the lookups under way: the second domain was never asked.
    EXPECT_EQ(dns.askedNames(), (QStringList{u"alfa.se"_s, u"_dmarc.alfa.se"_s}));
}

} // namespace
