/*
 * Checks how a report picks out its checks by status and how it words its summary. Three sample
 * checks, one per status, are put straight into reports, so no service and no lookup takes part.
 */
#include "PreflightPrinters.h"

#include "sending/DeliveryPreflightReport.h"

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

const DeliveryCheck passed{u"firma.se-spf"_s, u"SPF"_s, u"Hittad och ser korrekt ut."_s, DeliveryCheckStatus::passed};
const DeliveryCheck unknown{u"firma.se-dmarc"_s, u"DMARC"_s, u"Kunde inte kontrolleras: tidsgräns"_s,
                            DeliveryCheckStatus::unknown};
const DeliveryCheck warning{u"volume-a@firma.se"_s, u"Volym · a@firma.se"_s, u"201 mejl inom ett dygn …"_s,
                            DeliveryCheckStatus::warning};

TEST(DeliveryPreflightReportTest, SelectsChecksInReportOrder)
{
    // The unknown check stands before the warning, so the summary must follow the list and not put
    // warnings first.
    const DeliveryPreflightReport report{u"firma.se"_s, Timestamp(1.0), {passed, unknown, warning}};
    EXPECT_EQ(report.nonPassingChecks(), (QList<DeliveryCheck>{unknown, warning}));
    EXPECT_EQ(report.warningChecks(), QList<DeliveryCheck>{warning});
    EXPECT_EQ(report.unknownChecks(), QList<DeliveryCheck>{unknown});
    EXPECT_EQ(report.summaryText(),
              u"DMARC: Kunde inte kontrolleras: tidsgräns\n"
              u"Volym · a@firma.se: 201 mejl inom ett dygn …"_s);
}

TEST(DeliveryPreflightReportTest, SummarySaysAllIsWellWhenNothingFailed)
{
    // No checks at all and one passed check must read alike: with nothing to list, the summary is
    // a fixed sentence, not an empty text.
    for (const QList<DeliveryCheck> &checks : {QList<DeliveryCheck>{}, QList<DeliveryCheck>{passed}}) {
        SCOPED_TRACE(checks.size());
        const DeliveryPreflightReport report{{}, Timestamp(1.0), checks};
        EXPECT_TRUE(report.nonPassingChecks().isEmpty());
        EXPECT_EQ(report.summaryText(), u"Domänkontrollen ser bra ut."_s);
    }
}

} // namespace
