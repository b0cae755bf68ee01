/*
 * Checks that a campaign survives the trip to JSON and back unchanged, and that bad input is
 * refused as a whole. Two texts serve as the source: one with just the required keys, the other
 * with the optional ones as well. The tests parse them, in places remove, null or replace keys,
 * and pass the object to Campaign::fromJson, which yields a campaign or throws json::DecodeError.
 * The last test covers equality, on which the round-trip checks depend.
 */
#include "foundation/Json.h"
#include "model/Campaign.h"
#include "support/JsonText.h"

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;
using kestrelay::test::compactJson;
using kestrelay::test::parseJsonObject;

namespace {

// These twelve keys are the required set: a test below takes its list of required keys from this
// text, so a new one has to be added here. maximumRetries is left out of settings and must stay
// absent after a round trip.
const QByteArray minimalCampaign = R"({
    "id": "0F2B8C1E-5D3A-4E6F-9A7B-1C2D3E4F5A6B", "title": "Vår", "createdAt": 787000000.12345684,
    "updatedAt": 787000001.5, "step": 1, "status": "draft", "senderAddress": "", "subjectTemplate": "",
    "bodyRTF": "e1xydGYxfQ==", "recipients": [], "attachments": [],
    "settings": {"minimumDelay": 12, "maximumDelay": 20, "longPauseEvery": 20, "longPauseSeconds": 180,
                 "maximumPerRun": 200}})";

// Every optional key present, each with a nested record where it takes one.
const QByteArray fullCampaign = R"({
    "id": "0F2B8C1E-5D3A-4E6F-9A7B-1C2D3E4F5A6B", "title": "Vår", "createdAt": 787000000.12345684,
    "updatedAt": 787000001.5, "step": 3, "status": "cancelled", "senderAddress": "jag@firma.se",
    "subjectTemplate": "Hej {{Name}}", "bodyRTF": "e1xydGYxfQ==",
    "recipients": [{"id": "A1B2C3D4-E5F6-4711-8899-AABBCCDDEEFF", "name": "Anna", "email": "anna@firma.se",
                    "company": "", "fields": {"Ort": "Lund"}, "status": "sentViaMail", "handedToMailAt": 787000002.25}],
    "attachments": [{"id": "0F2B8C1E-5D3A-4E6F-9A7B-1C2D3E4F5A6C", "displayName": "a.pdf", "storedPath": "p",
                     "byteCount": 12}],
    "settings": {"minimumDelay": 12, "maximumDelay": 20, "longPauseEvery": 20, "longPauseSeconds": 180,
                 "maximumPerRun": 200, "maximumRetries": 2},
    "testSentAt": 786000000.75, "requiresTestEmailBeforeSending": false, "isStarterExample": false,
    "languageCode": "sv", "customFieldNames": ["Ort", " "],
    "additionalVariants": [{"id": "0F2B8C1E-5D3A-4E6F-9A7B-1C2D3E4F5A6D", "name": "Variant B",
                            "subjectTemplate": "Hallå", "bodyRTF": ""}],
    "deliveryLog": [{"id": "0F2B8C1E-5D3A-4E6F-9A7B-1C2D3E4F5A6E", "date": 787000002.25, "recipientName": "Anna",
                     "recipientEmail": "anna@firma.se", "senderAddress": "jag@firma.se", "subject": "Hej Anna",
                     "variantName": "Variant A", "status": "sent"}],
    "senderPlan": [{"address": "jag@firma.se"}],
    "recipientSenderAssignments": {"A1B2C3D4-E5F6-4711-8899-AABBCCDDEEFF": "jag@firma.se"},
    "senderTestDates": {"jag@firma.se": 786000000.75},
    "recipientSourceListID": "0F2B8C1E-5D3A-4E6F-9A7B-1C2D3E4F5A6F", "recipientSourceListName": "Kunder",
    "recipientSourceSnapshotAt": 785000000.5, "recipientSourceModified": true,
    "textStyle": {"fontFamily": "Georgia", "pointSize": 14, "textColorHex": "#112233"},
    "schedule": {"id": "0F2B8C1E-5D3A-4E6F-9A7B-1C2D3E4F5A60", "scheduledAt": 788000000.5,
                 "timeZoneIdentifier": "Europe/Stockholm", "createdAt": 787000000.5, "gracePeriod": 3600,
                 "state": "scheduled", "campaignFingerprint": "ab", "closingRTFBySender": {},
                 "approvedWarningIDs": []},
    "deliveryMessages": {"A1B2C3D4-E5F6-4711-8899-AABBCCDDEEFF": {"senderAddress": "jag@firma.se",
                         "subject": "Hej Anna", "bodyRTF": "", "variantName": "Variant A", "attachments": [],
                         "unresolvedTokens": []}},
    "resendSourceCampaignID": "0F2B8C1E-5D3A-4E6F-9A7B-1C2D3E4F5A61"})";

} // namespace

TEST(CampaignStoredFormTest, MinimalAndFullFormsRoundTripUnchanged)
{
    for (const QByteArray &text : {minimalCampaign, fullCampaign}) {
        const QJsonObject stored = parseJsonObject(text);
        const Campaign campaign = Campaign::fromJson(stored);
        // Comparing text with text shows that no key is added for an absent value. The two lines
        // below would miss that, as a default filled in on both sides compares equal.
        EXPECT_EQ(compactJson(campaign.toJson()), compactJson(stored));
        EXPECT_EQ(Campaign::fromJson(campaign.toJson()), campaign);
        EXPECT_EQ(qHash(Campaign::fromJson(campaign.toJson())), qHash(campaign));
    }
    // Twelve required and eighteen optional keys. A new optional key belongs in the full text, and
    // this number goes up with it.
    EXPECT_EQ(parseJsonObject(fullCampaign).size(), 30);
    EXPECT_EQ(Campaign::fromJson(parseJsonObject(minimalCampaign)).step, CampaignStep::compose);
}

TEST(CampaignStoredFormTest, EachRequiredKeyMissingFailsAndNullOptionalsAreAbsent)
{
    const QJsonObject minimal = parseJsonObject(minimalCampaign);
    for (const QString &key : minimal.keys()) {
        SCOPED_TRACE(key.toStdString());
        QJsonObject missing = minimal;
        missing.remove(key);
        EXPECT_THROW(Campaign::fromJson(missing), json::DecodeError);
    }
    QJsonObject withNulls = parseJsonObject(fullCampaign);
    // keys() returns a list of its own, so inserting into the object does not disturb the loop.
    for (const QString &key : withNulls.keys()) {
        if (!minimal.contains(key))
            withNulls.insert(key, QJsonValue::Null);
    }
    // Nulls are read as absent and then left out on writing, not written as null. Both key lists
    // come sorted from QJsonObject, so they can be compared directly.
    EXPECT_EQ(Campaign::fromJson(withNulls).toJson().keys(), minimal.keys());
}

TEST(CampaignStoredFormTest, BadValuesFailTheWholeCampaign)
{
    struct Case
    {
        const char *name;
        const char *key;
        QJsonValue value;
    };
    // Some of these values are valid elsewhere: sent is a delivery log status but not a recipient
    // status, and paused is a campaign status but not a schedule state. Step 3 is accepted in the
    // full text, so 4 is the first one beyond the range.
    const Case cases[] = {
        {"step out of range", "step", 4},
        {"step as a name", "step", u"compose"_s},
        {"status in capitals", "status", u"Draft"_s},
        {"malformed UUID", "id", u"0F2B8C1E"_s},
        {"unpadded Base64", "bodyRTF", u"e1xydGYxfQ"_s},
        {"nested recipient with an unknown status", "recipients",
         QJsonArray{
             parseJsonObject(R"({"id": "A1B2C3D4-E5F6-4711-8899-AABBCCDDEEFF", "name": "", "email": "", "company": "",
                              "fields": {}, "status": "sent"})")}},
        {"test date that is not a time", "senderTestDates", parseJsonObject(R"({"a@b.se": "yesterday"})")},
        {"schedule in an unknown state", "schedule", parseJsonObject(R"({"id": "0F2B8C1E-5D3A-4E6F-9A7B-1C2D3E4F5A60",
            "scheduledAt": 1, "timeZoneIdentifier": "UTC", "createdAt": 0, "gracePeriod": 3600, "state": "paused",
            "campaignFingerprint": "", "closingRTFBySender": {}, "approvedWarningIDs": []})")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject stored = parseJsonObject(fullCampaign);
        // Replaces the good value in an otherwise valid campaign, so the changed value is the sole
        // cause of the error.
        stored.insert(QString::fromLatin1(c.key), c.value);
        EXPECT_THROW(Campaign::fromJson(stored), json::DecodeError);
    }
}

TEST(CampaignStoredFormTest, EqualityCoversEveryFieldAndAbsenceDiffersFromEmpty)
{
    const Campaign base = Campaign::fromJson(parseJsonObject(minimalCampaign));
    struct Case
    {
        const char *name;
        std::function<void(Campaign &)> change;
    };
    // The minimal text has none of these optional keys, so setting one to an empty list, or the
    // test mail requirement to true, must already make a difference. Its Base64 body decodes to
    // seven bytes, so index 1 exists.
    const Case cases[] = {
        {"updatedAt", [](Campaign &c) { c.updatedAt = c.updatedAt.addingSeconds(1e-6); }},
        {"empty instead of absent custom fields", [](Campaign &c) { c.customFieldNames = QStringList(); }},
        {"empty instead of absent log", [](Campaign &c) { c.deliveryLog = QList<DeliveryLogEntry>(); }},
        {"test mail requirement spelled out", [](Campaign &c) { c.requiresTestEmailBeforeSending = true; }},
        {"one byte of the body", [](Campaign &c) { c.bodyRTF[1] = 'x'; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Campaign changed = base;
        c.change(changed);
        EXPECT_NE(changed, base);
    }
    Campaign decomposed = base;
    // The ring is a separate character after the a here. Unicode treats this and the single letter
    // å as the same text, so the titles must compare equal, and equal campaigns need equal hashes
    // to work as keys in a QSet or QHash.
    decomposed.title = u"Va\u030Ar"_s;
    EXPECT_EQ(decomposed, base);
    EXPECT_EQ(qHash(decomposed), qHash(base));
}
