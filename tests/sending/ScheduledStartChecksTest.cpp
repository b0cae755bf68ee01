/*
 * Checks the functions that a due start is judged with, mostly by tables of inputs and expected
 * results: the keys of locked closings, whether an attachment is still the recorded file, the
 * messages counted for each sender, and the key of a pre-flight run. They work on values passed
 * in, the time included, so no coordinator is needed; the attachment test alone creates real files
 * in a temporary folder. Sender addresses are trimmed and lower-cased before they serve as keys,
 * so that closings and counts of one sender meet under one entry.
 */
#include "SendingTestSupport.h"

#include "foundation/UuidText.h"
#include "sending/ScheduledStartChecks.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrelay::sendingtest {
namespace {

// The closings are compared as bytes and not read as RTF, so a letter is enough to tell them
// apart.
QByteArray rtf(const char *text)
{
    return QByteArray(text);
}

// An empty result and no result differ: a schedule without closings gives an empty map, while two
// keys that normalise to one address give nullopt, as neither closing could be preferred.
TEST(ScheduledStartChecksTest, LockedClosingsAreKeyedByTheTrimmedLowerCasedAddress)
{
    using Closings = QMap<QString, QByteArray>;
    struct Case
    {
        const char *name;
        Closings stored;
        std::optional<Closings> expected;
    };
    const Case cases[] = {
        {"already normalised", {{u"sälj@firma.se"_s, rtf("a")}}, Closings{{u"sälj@firma.se"_s, rtf("a")}}},
        {"case and blanks",
         {{u" Sälj@Firma.SE\n"_s, rtf("a")}, {u"info@firma.se"_s, rtf("b")}},
         Closings{{u"sälj@firma.se"_s, rtf("a")}, {u"info@firma.se"_s, rtf("b")}}},
        {"none", {}, Closings{}},
        // Only a file edited outside the application holds two spellings of one address.
        {"two spellings of one address",
         {{u"sälj@firma.se"_s, rtf("a")}, {u"SÄLJ@firma.se"_s, rtf("b")}},
         std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lockedClosings(c.stored), c.expected);
    }
    // The list form keeps the order of its input, b before a, where a map keyed by the normalised
    // addresses would put a first.
    const QList<std::pair<QString, QByteArray>> entries =
        normalizedAddressEntries({{u"B@x.se "_s, rtf("b")}, {u"a@x.se"_s, rtf("a")}});
    EXPECT_EQ(entries, (QList<std::pair<QString, QByteArray>>{{u"b@x.se"_s, rtf("b")}, {u"a@x.se"_s, rtf("a")}}));
}

TEST(ScheduledStartChecksTest, AnAttachmentIsIntactOnlyInsideTheFolderWithItsRecordedSize)
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    ASSERT_TRUE(root.mkpath(u"Attachments/Mapp"_s));
    const QString folder = root.filePath(u"Attachments"_s);
    // The file is closed, and so flushed, when the lambda returns; the sizes are read after that.
    auto write = [](const QString &path, const QByteArray &bytes) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    const QString inside = QDir(folder).filePath(u"program.pdf"_s);
    const QString outside = root.filePath(u"program.pdf"_s);
    // Same name, same five bytes: between these two files the folder alone makes the difference.
    write(inside, "12345");
    write(outside, "12345");
    const QString linkOut = QDir(folder).filePath(u"länk.pdf"_s);
    // The link lies inside the folder and its target has the recorded size, so the row fails
    // unless the link is followed to where it leads.
    ASSERT_TRUE(QFile::link(outside, linkOut));

    struct Case
    {
        const char *name;
        QString path;
        qint64 byteCount;
        bool intact;
    };
    // The missing file is recorded with 0 bytes because QFileInfo reports a size of 0 for a file
    // that does not exist: a comparison of sizes alone would accept it.
    const Case cases[] = {
        {"the recorded size", inside, 5, true},
        {"replaced by another size", inside, 4, false},
        {"missing", QDir(folder).filePath(u"borta.pdf"_s), 0, false},
        {"outside the folder", outside, 5, false},
        {"inside by a path through ..", QDir(folder).filePath(u"../program.pdf"_s), 5, false},
        {"a link leading out", linkOut, 5, false},
        {"a folder", QDir(folder).filePath(u"Mapp"_s), 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AttachmentRecord record;
        record.storedPath = c.path;
        record.byteCount = c.byteCount;
        EXPECT_EQ(isAttachmentIntact(record, folder), c.intact);
    }
}

TEST(ScheduledStartChecksTest, QueuedCountsFollowTheNextRunBySender)
{
    Campaign campaign = campaignTo({recipient(u"a@x.se"_s, RecipientStatus::pending, u"A"_s),
                                    recipient(u"b@x.se"_s, RecipientStatus::pending, u"B"_s),
                                    recipient(u"c@x.se"_s, RecipientStatus::pending, u"C"_s),
                                    recipient(u"d@x.se"_s, RecipientStatus::pending, u"D"_s),
                                    recipient(u"e@x.se"_s, RecipientStatus::pending, u"E"_s)});
    campaign.senderPlan = QList<CampaignSender>{{u" Sälj@Firma.se"_s}, {u"info@firma.se"_s}};
    campaign.settings.maximumPerRun = 2;
    campaign.recipients[1].preferredSenderAddress = u"info@firma.se"_s;
    campaign.recipients[3].status = RecipientStatus::sentViaMail;
    // The first active sender takes the others; two of them fit into the run.
    EXPECT_EQ(queuedCountsBySender(campaign),
              (QMap<QString, qint64>{{u"sälj@firma.se"_s, 2}, {u"info@firma.se"_s, 1}}));
}

TEST(ScheduledStartChecksTest, SentInTheLast24HoursCountsDeliveredMessagesFromTheCutoffOn)
{
    const Timestamp now(800000000.0);
    auto entry = [&](double age, DeliveryLogStatus status, const QString &sender) {
        DeliveryLogEntry logEntry;
        logEntry.date = now.addingSeconds(-age);
        logEntry.status = status;
        logEntry.senderAddress = sender;
        return logEntry;
    };
    Campaign first;
    // The cutoff itself counts: 86'399 s and 86'400 s ago are in, 86'401 s ago is out. Failed,
    // uncertain, test and prepared entries are skipped, so this campaign adds two for the seller
    // and the second campaign a third.
    first.deliveryLog = QList<DeliveryLogEntry>{
        entry(86'399, DeliveryLogStatus::sent, u"sälj@firma.se"_s),
        entry(86'400, DeliveryLogStatus::manualSent, u" SÄLJ@firma.se"_s),
        entry(86'401, DeliveryLogStatus::sent, u"sälj@firma.se"_s),
        entry(10, DeliveryLogStatus::failed, u"sälj@firma.se"_s),
        entry(10, DeliveryLogStatus::uncertain, u"sälj@firma.se"_s),
        entry(10, DeliveryLogStatus::test, u"sälj@firma.se"_s),
        entry(10, DeliveryLogStatus::resendPrepared, u"sälj@firma.se"_s),
    };
    Campaign second;
    second.deliveryLog = QList<DeliveryLogEntry>{entry(0, DeliveryLogStatus::sent, u"info@firma.se"_s),
                                                 entry(1, DeliveryLogStatus::sent, u"sälj@firma.se"_s)};
    // Its delivery log is unset and not just empty, which the count has to get past.
    const Campaign withoutLog;
    EXPECT_EQ(sentInLast24Hours({first, withoutLog, second}, now),
              (QMap<QString, qint64>{{u"sälj@firma.se"_s, 3}, {u"info@firma.se"_s, 1}}));
}

TEST(ScheduledStartChecksTest, ThePreflightContextKeyWritesTheTimeAsItsShortestDecimal)
{
    const QUuid id = *parseUuid(u"0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d");
    struct Case
    {
        const char *name;
        double unixSeconds;
        QString time;
    };
    // A quarter is exact in binary, a tenth is not: for the latter the key takes the shortest
    // digits that read back as the same double, not its full expansion. The id is parsed from
    // lower case and written in upper case.
    const Case cases[] = {
        {"a whole second keeps one decimal zero", 1'765'307'200.0, u"1765307200.0"_s},
        {"a fraction", 1'765'307'200.25, u"1765307200.25"_s},
        {"the shortest text that reads back", 1'765'307'200.1, u"1765307200.1"_s},
        // Plain shortest formatting would write 1e+16.
        {"no exponent", 1e16, u"10000000000000000.0"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(scheduledPreflightContextKey(id, Timestamp::fromUnixSeconds(c.unixSeconds)),
                  u"scheduled-0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D-"_s + c.time);
    }
}

} // namespace
} // namespace kestrelay::sendingtest
