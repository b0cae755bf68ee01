/*
 * Guards the fingerprint that tells whether a scheduled campaign has changed. The campaign and the
 * senders' closings are written as one sorted, compact JSON payload, and the fingerprint is its
 * SHA-256 in lower-case hex. The tests fix parts of that text and two known hashes, then change
 * one thing at a time to show which parts count. They start from one campaign whose ids and times
 * are constants, so editing its content moves the golden values.
 */
#include "model/CampaignScheduleIntegrity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

QUuid uuid(const char16_t *text)
{
    return QUuid::fromString(QStringView(text));
}

// Every value fixed, so its fingerprint never changes.
Campaign fixedCampaign()
{
    Campaign c;
    c.id = uuid(u"0F2B8C1E-5D3A-4E6F-9A7B-1C2D3E4F5A6B");
    c.title = u"Vårutskick"_s;
    // The long fraction makes the hash depend on how the double is written: an encoder that rounds
    // it would give another fingerprint.
    c.createdAt = Timestamp(787000000.12345684);
    c.updatedAt = Timestamp(787000100.5);
    c.step = CampaignStep::review;
    c.status = CampaignStatus::draft;
    c.senderAddress = u"jag@firma.se"_s;
    c.subjectTemplate = u"Hej {{Förnamn}}"_s;
    c.bodyRTF = "{\\rtf1\\ansi Hej {{Name}}}";
    Recipient r;
    r.id = uuid(u"A1B2C3D4-E5F6-4711-8899-AABBCCDDEEFF");
    r.name = u"Åsa Öberg"_s;
    r.email = u"asa@firma.se"_s;
    r.company = u"Firma AB"_s;
    r.fields = {{u"Ort"_s, u"Lund"_s}, {u"Kundnummer"_s, u"K-1"_s}};
    r.status = RecipientStatus::pending;
    c.recipients = {r};
    c.attachments = {
        AttachmentRecord{uuid(u"0F2B8C1E-5D3A-4E6F-9A7B-1C2D3E4F5A6C"), u"a.pdf"_s, u"Attachments/a.pdf"_s, 1024}};
    c.languageCode = u"sv"_s;
    c.customFieldNames = QStringList{u"Ort"_s};
    c.textStyle = MailTextStyle{u"Georgia"_s, 14, u"#112233"_s};
    return c;
}

const QMap<QString, QByteArray> fixedClosings{{u"jag@firma.se"_s, "{\\rtf1 Vänliga hälsningar}"}};

} // namespace

TEST(CampaignScheduleIntegrityTest, GoldenFingerprintNeverChanges)
{
    // Changing these values invalidates every scheduled campaign in every store. They were
    // checked against an independent encoder (sorted keys, compact, UTF-8) and SHA-256.
    EXPECT_EQ(CampaignScheduleIntegrity::fingerprint(fixedCampaign(), fixedClosings),
              u"42c1d43d99a4360e3105c1cfdc20a7aeac55cc3b69b111afb63449e1a1e00c20"_s);
    EXPECT_EQ(CampaignScheduleIntegrity::fingerprint(fixedCampaign(), {}),
              u"5cdf960dac9fe942307b253d47d4208234cc944a89ebebd05987155599b5c818"_s);
}

TEST(CampaignScheduleIntegrityTest, PayloadIsSortedCompactJson)
{
    const QByteArray payload = *CampaignScheduleIntegrity::payload(fixedCampaign(), fixedClosings);
    EXPECT_TRUE(payload.startsWith(R"({"campaign":{"attachments":[{"byteCount":1024,)")) << payload.constData();
    // Closings become a list of records with Base64 bodies, placed after the campaign because the
    // keys are sorted.
    EXPECT_TRUE(payload.endsWith(
        R"("closings":[{"bodyRTF":"e1xydGYxIFbDpG5saWdhIGjDpGxzbmluZ2FyfQ==","senderAddress":"jag@firma.se"}]})"))
        << payload.constData();
    // The schedule record holds campaignFingerprint itself, so including it would make the hash
    // depend on its own result.
    EXPECT_FALSE(payload.contains("\"schedule\""));
    // fixedCampaign() is a draft at the review step, raw value 2, yet the payload says ready and
    // 3. Both are overwritten with fixed values, which is why changing them has no effect on the
    // hash.
    EXPECT_TRUE(payload.contains(R"("status":"ready","step":3,)"));
}

TEST(CampaignScheduleIntegrityTest, IgnoresOnlyScheduleStatusStepAndUpdateTime)
{
    const QString reference = *CampaignScheduleIntegrity::fingerprint(fixedCampaign(), fixedClosings);
    EXPECT_EQ(reference.size(), 64);
    EXPECT_TRUE(QRegularExpression(u"^[0-9a-f]{64}$"_s).match(reference).hasMatch());

    struct Case
    {
        const char *name;
        std::function<void(Campaign &, QMap<QString, QByteArray> &)> change;
        bool same;
    };
    // A moved createdAt must count even at a millionth of a second: near 787000000 doubles lie
    // about 0.00000012 apart, so the step survives rounding. The closing byte at index 7 is the V
    // after the RTF header, so a mere change of case counts there, unlike case in the address key,
    // which is ignored.
    const Case cases[] = {
        {"status", [](Campaign &c, auto &) { c.status = CampaignStatus::paused; }, true},
        {"step", [](Campaign &c, auto &) { c.step = CampaignStep::recipients; }, true},
        {"updatedAt", [](Campaign &c, auto &) { c.updatedAt = Timestamp(1); }, true},
        {"schedule needing attention",
         [](Campaign &c, auto &) {
             c.schedule = CampaignSchedule{};
             c.schedule->state = CampaignScheduleState::needsAttention;
         },
         true},
        {"closing keys in other case, blanks and order",
         [](Campaign &, QMap<QString, QByteArray> &closings) {
             closings = {{u"  JAG@Firma.se "_s, "{\\rtf1 Vänliga hälsningar}"}};
         },
         true},
        {"one recipient status", [](Campaign &c, auto &) { c.recipients[0].status = RecipientStatus::sentViaMail; },
         false},
        {"one custom field value", [](Campaign &c, auto &) { c.recipients[0].fields[u"Ort"_s] = u"Malmö"_s; }, false},
        {"an attachment's size", [](Campaign &c, auto &) { c.attachments[0].byteCount = 1025; }, false},
        {"createdAt", [](Campaign &c, auto &) { c.createdAt = c.createdAt.addingSeconds(1e-6); }, false},
        {"the text style", [](Campaign &c, auto &) { c.textStyle.reset(); }, false},
        {"one closing byte",
         [](Campaign &, QMap<QString, QByteArray> &closings) { closings[u"jag@firma.se"_s][7] = 'v'; }, false},
        {"a closing added",
         [](Campaign &, QMap<QString, QByteArray> &closings) { closings.insert(u"annan@firma.se"_s, "{\\rtf1 Hej}"); },
         false},
        {"the closing removed", [](Campaign &, QMap<QString, QByteArray> &closings) { closings.clear(); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Campaign campaign = fixedCampaign();
        QMap<QString, QByteArray> closings = fixedClosings;
        c.change(campaign, closings);
        const auto fingerprint = CampaignScheduleIntegrity::fingerprint(campaign, closings);
        // Stops the test before the dereference below, which would be undefined for an empty
        // optional.
        ASSERT_TRUE(fingerprint.has_value());
        EXPECT_EQ(*fingerprint == reference, c.same);
    }
}

TEST(CampaignScheduleIntegrityTest, StableAcrossSaveAndReload)
{
    const Campaign campaign = fixedCampaign();
    // Any loss in the stored form, such as a rounded time, would show up as a changed hash.
    const Campaign reloaded = Campaign::fromJson(campaign.toJson());
    EXPECT_EQ(CampaignScheduleIntegrity::fingerprint(reloaded, fixedClosings),
              CampaignScheduleIntegrity::fingerprint(campaign, fixedClosings));
}

TEST(CampaignScheduleIntegrityTest, NonFiniteNumberGivesNoFingerprint)
{
    Campaign campaign = fixedCampaign();
    // JSON has no way to write NaN or infinity, so there is no payload to hash and the result is
    // empty instead of a hash of something altered.
    campaign.recipients[0].attemptedAt = Timestamp(std::numeric_limits<double>::quiet_NaN());
    EXPECT_FALSE(CampaignScheduleIntegrity::fingerprint(campaign, fixedClosings).has_value());
    // Starting afresh removes the NaN, which would otherwise make the second check pass by itself.
    campaign = fixedCampaign();
    campaign.textStyle->pointSize = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(CampaignScheduleIntegrity::fingerprint(campaign, fixedClosings).has_value());
}
