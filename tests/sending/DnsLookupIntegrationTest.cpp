#include "LookupOutcome.h"
#include "LoopbackDnsServer.h"
#include "PreflightPrinters.h"

#include "platform/Clock.h"
#include "sending/DeliveryPreflightService.h"
#include "sending/DigTxtRecordResolver.h"

#include <gtest/gtest.h>

#include <QCoroTask>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

const QString digPath = u"/usr/bin/dig"_s;

// The real lookup tool against a dnsmasq of the test's own. The tool reads its default server
// from ".digrc" in its home folder, so the child gets a temporary home whose ".digrc" names
// 127.0.0.1 and the server's port: no query leaves the machine, none reaches its resolver.
class DnsLookupIntegrationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFileInfo(digPath).isExecutable()) << "dig is missing: ./dev installs bind9-dnsutils";
        ASSERT_TRUE(server.start()) << server.error().toStdString();
    }

    // The child's environment: ours, with a home whose ".digrc" sends every query to `port`.
    QProcessEnvironment environmentFor(quint16 port, const QString &folder)
    {
        QFile digrc(home.filePath(folder + u"/.digrc"_s));
        EXPECT_TRUE(home.mkpath(folder) && digrc.open(QIODevice::WriteOnly));
        digrc.write(u"@127.0.0.1 -p %1\n"_s.arg(port).toUtf8());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"HOME"_s, home.filePath(folder));
        return environment;
    }

    std::unique_ptr<TxtRecordResolver> resolver()
    {
        return std::make_unique<DigTxtRecordResolver>(clock, digPath, environmentFor(server.port(), u"server"_s));
    }

    QTemporaryDir homeFolder;
    QDir home{homeFolder.path()};
    VirtualClock clock;
    LoopbackDnsServer server{{
        {u"firma.test"_s, {u"v=spf1 include:_spf.firma.test -all"_s}},
        {u"firma.test"_s, {u"MS=ms12345"_s}},
        {u"_dmarc.firma.test"_s, {u"v=DMARC1; p=reject"_s}},
        {u"delad.test"_s, {u"v=spf1 ip4:192.0.2.1 "_s, u"-all"_s}},
    }};
};

TEST_F(DnsLookupIntegrationTest, ReadsTheServersRecords)
{
    const std::unique_ptr<TxtRecordResolver> dig = resolver();
    QStringList firma = QCoro::waitFor(dig->txtRecords(u"firma.test"_s));
    firma.sort(); // the server answers with its records in any order
    EXPECT_EQ(firma, (QStringList{u"MS=ms12345"_s, u"v=spf1 include:_spf.firma.test -all"_s}));
    EXPECT_EQ(QCoro::waitFor(dig->txtRecords(u"delad.test"_s)), QStringList{u"v=spf1 ip4:192.0.2.1 -all"_s});
    EXPECT_EQ(QCoro::waitFor(dig->txtRecords(u"saknas.test"_s)), QStringList{});
}

TEST_F(DnsLookupIntegrationTest, ServerThatDoesNotAnswerIsAnError)
{
    // A loopback port nobody listens on: the tool gives up at once with "connection refused".
    const QProcessEnvironment nowhere = environmentFor(LoopbackDnsServer::freeLoopbackPort(), u"nowhere"_s);
    DigTxtRecordResolver dig(clock, digPath, nowhere);
    EXPECT_EQ(outcomeOf(dig.txtRecords(u"firma.test"_s)).error, u"DNS-kontrollen kunde inte slutföras."_s);
}

TEST_F(DnsLookupIntegrationTest, ChecksSenderDomainsEndToEnd)
{
    DeliveryPreflightService service(clock, [this] { return resolver(); });
    QCoro::waitFor(service.runChecks({{u"Anna@Firma.test"_s}, {u"bo@saknas.test"_s}, {u"cy@-fel.test"_s}},
                                     {{u"anna@firma.test"_s, 10}}, {}, u"integration"_s));

    ASSERT_EQ(service.state().kind(), DeliveryPreflightService::State::Kind::complete);
    const DeliveryPreflightReport &report = *service.state().report();
    EXPECT_EQ(report.domain, u"-fel.test, firma.test, saknas.test"_s);
    QStringList outcomes;
    for (const DeliveryCheck &check : report.checks)
        outcomes.append(check.id + u' ' + rawValue(check.status) + u' ' + check.detail);
    EXPECT_EQ(outcomes,
              (QStringList{
                  u"-fel.test-spf unknown Kunde inte kontrolleras: DNS-kontrollen kunde inte slutföras."_s,
                  u"-fel.test-dmarc unknown Kunde inte kontrolleras: DNS-kontrollen kunde inte slutföras."_s,
                  u"firma.test-spf passed Hittad och ser korrekt ut."_s,
                  u"firma.test-dmarc passed Hittad och ser korrekt ut."_s,
                  u"saknas.test-spf warning Ingen SPF-post hittades för saknas.test."_s,
                  u"saknas.test-dmarc warning Ingen DMARC-post hittades för _dmarc.saknas.test."_s,
                  u"volume-anna@firma.test passed 0 skickade senaste dygnet, 10 efter denna omgång."_s,
                  u"volume-bo@saknas.test passed 0 skickade senaste dygnet, 0 efter denna omgång."_s,
                  u"volume-cy@-fel.test passed 0 skickade senaste dygnet, 0 efter denna omgång."_s,
              }));
}

} // namespace
