/*
 * Checks the JSON form in which records are stored, by decoding an object into a record and
 * encoding it again. A shared table gives each record type a minimal form, a full form where
 * optional keys exist, and the key of an enumeration where there is one. The parameterized tests
 * and the plain loops derive their broken or extended variants from that table, so a new record
 * type gets these checks by adding a row. Further tests cover single malformed values and what
 * encoding itself changes or refuses.
 */
#include "contacts/ContactList.h"
#include "contacts/SavedContact.h"
#include "foundation/Json.h"
#include "model/AttachmentRecord.h"
#include "model/CampaignSchedule.h"
#include "model/DeliveryLog.h"
#include "model/DeliveryRecovery.h"
#include "model/MailSenderProfile.h"
#include "model/Recipient.h"
#include "model/SendingSettings.h"
#include "model/SuppressionEntry.h"
#include "support/JsonText.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kestrelay;
using namespace Qt::StringLiterals;
using kestrelay::test::compactJson;
using kestrelay::test::parseJsonObject;

namespace {

// Gives each record type the same function signature, so the tables can hold it as a plain value.
// The record needs a static fromJson and a toJson; an error thrown by either passes through to the
// test.
template<typename Record>
QJsonObject roundTrip(const QJsonObject &object)
{
    return Record::fromJson(object).toJson();
}

// One record's stored form: the JSON with only its required keys, the same with every optional
// key present, and the key holding an enumeration.
struct StoredFormCase
{
    const char *name;
    // Must hold each required key with a valid value, since the tests remove or replace one key at
    // a time and expect only that change to matter.
    const char *minimal;
    // Null for a record without optional keys; the tests then skip the full form. The values may
    // differ from those in the minimal form, as only the set of keys is compared between the two.
    const char *full;
    // Null when no key holds an enumeration. Otherwise the key must be in the minimal form with a
    // non-empty text, because the test for unknown texts builds on that value.
    const char *enumKey;
    std::function<QJsonObject(const QJsonObject &)> roundTrip;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StoredFormCase. Without it, a failing parameter would be printed as raw bytes.
void PrintTo(const StoredFormCase &c, std::ostream *os)
{
    *os << c.name;
}

// Times are chosen so that a millisecond clock would change them.
const StoredFormCase storedFormCases[] = {
    {"SendingSettings",
     R"({"minimumDelay": 30, "maximumDelay": 10, "longPauseEvery": 0, "longPauseSeconds": -1, "maximumPerRun": 200})",
     R"({"minimumDelay": 30, "maximumDelay": 10, "longPauseEvery": 0, "longPauseSeconds": -1, "maximumPerRun": 200,
         "maximumRetries": 0, "retryDelaySeconds": -5})",
     nullptr, roundTrip<SendingSettings>},
    {"AttachmentRecord",
     R"({"id": "0F2B8C1E-5D3A-4E6F-9A7B-1C2D3E4F5A6B", "displayName": "Prislista.pdf",
         "storedPath": "Attachments/x/Prislista.pdf", "byteCount": 9007199254740993})",
     nullptr, nullptr, roundTrip<AttachmentRecord>},
    {"SuppressionEntry", R"({"email": "anna@firma.se", "reason": "bounced", "createdAt": 787000000.12345684})", nullptr,
     "reason", roundTrip<SuppressionEntry>},
    {"DeliveryLogEntry",
     R"({"id": "0F2B8C1E-5D3A-4E6F-9A7B-1C2D3E4F5A6B", "date": 787000000.12345684, "recipientName": "Anna",
         "recipientEmail": "anna@firma.se", "senderAddress": "jag@firma.se", "subject": "Hej",
         "variantName": "Variant A", "status": "manualSent"})",
     R"({"id": "0F2B8C1E-5D3A-4E6F-9A7B-1C2D3E4F5A6B", "date": 787000000.12345684, "recipientName": "Anna",
         "recipientEmail": "anna@firma.se", "senderAddress": "jag@firma.se", "subject": "Hej",
         "variantName": "Variant A", "status": "failed", "message": "Mejlet skickades inte.",
         "recipientID": "A1B2C3D4-E5F6-4711-8899-AABBCCDDEEFF"})",
     "status", roundTrip<DeliveryLogEntry>},
    {"DeliveryMessageSnapshot",
     R"({"senderAddress": "jag@firma.se", "subject": "Hej", "bodyRTF": "e1xydGYxfQ==", "variantName": "Variant A",
         "attachments": [{"id": "0F2B8C1E-5D3A-4E6F-9A7B-1C2D3E4F5A6B", "displayName": "a.pdf",
                          "storedPath": "p", "byteCount": 3}],
         "unresolvedTokens": ["Titel", "Ort"]})",
     nullptr, nullptr, roundTrip<DeliveryMessageSnapshot>},
    {"MailSenderProfile",
     R"({"accountName": "Arbete", "displayName": "", "address": "jag@firma.se", "accountIdentifier": "ACC-1"})",
     nullptr, nullptr, roundTrip<MailSenderProfile>},
    {"Recipient",
     R"({"id": "0F2B8C1E-5D3A-4E6F-9A7B-1C2D3E4F5A6B", "name": "Anna", "email": "Anna@Firma.se ",
         "company": "", "fields": {"Kundnummer": "17", "Ort": ""}, "status": "sentViaMail"})",
     R"({"id": "0F2B8C1E-5D3A-4E6F-9A7B-1C2D3E4F5A6B", "name": "Anna", "email": "Anna@Firma.se ",
         "company": "", "fields": {}, "status": "failed", "preferredSenderAddress": "jag@firma.se",
         "statusMessage": "Mejlet skickades inte.", "attemptedAt": 787000000.12345684,
         "handedToMailAt": 787000001.00000012})",
     "status", roundTrip<Recipient>},
    {"CampaignSchedule",
     R"({"id": "0F2B8C1E-5D3A-4E6F-9A7B-1C2D3E4F5A6B", "scheduledAt": 787000000.12345684,
         "timeZoneIdentifier": "Europe/Stockholm", "createdAt": 786990000.5, "gracePeriod": 3600.25,
         "state": "scheduled", "campaignFingerprint": "ab12",
         "closingRTFBySender": {"jag@firma.se": "e1xydGYxfQ=="}, "approvedWarningIDs": ["volume", "dmarc"]})",
     R"({"id": "0F2B8C1E-5D3A-4E6F-9A7B-1C2D3E4F5A6B", "scheduledAt": 787000000.12345684,
         "timeZoneIdentifier": "Europe/Stockholm", "createdAt": 786990000.5, "gracePeriod": 3600,
         "state": "needsAttention", "issueMessage": "Utskicket har ändrats", "campaignFingerprint": "ab12",
         "closingRTFBySender": {}, "approvedWarningIDs": []})",
     "state", roundTrip<CampaignSchedule>},
    {"SavedContact",
     R"({"id": "5F0C8A3E-1B2D-4C6E-9F70-A1B2C3D4E5F6", "name": " Anna Berg", "email": " Anna@Example.se ",
         "company": "", "fields": {"Förnamn": "Anna", "Ort": ""}, "createdAt": 787000000.12345684,
         "updatedAt": 787000100.5})",
     R"({"id": "5F0C8A3E-1B2D-4C6E-9F70-A1B2C3D4E5F6", "name": " Anna Berg", "email": " Anna@Example.se ",
         "company": "", "fields": {}, "preferredSenderAddress": "Sales@Firma.se", "createdAt": 787000000.12345684,
         "updatedAt": 787000100.5})",
     nullptr, roundTrip<SavedContact>},
    {"ContactList",
     R"({"id": "0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D", "name": "Kunder",
         "contactIDs": ["11111111-AAAA-4BBB-8CCC-000000000001", "22222222-AAAA-4BBB-8CCC-000000000002"],
         "customFieldNames": ["Ort", "Född"], "createdAt": 787000000.12345684, "updatedAt": 787000200})",
     R"({"id": "0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D", "name": "Kunder", "contactIDs": [], "customFieldNames": [],
         "visibleOptionalColumnNames": [], "createdAt": 787000000.12345684, "updatedAt": 787000200})",
     nullptr, roundTrip<ContactList>},
};

// Holds no state of its own; it only lets the TEST_P tests receive one row of the table each.
class RecordStoredFormTest : public ::testing::TestWithParam<StoredFormCase>
{};

} // namespace

TEST_P(RecordStoredFormTest, MinimalAndFullFormsRoundTripToTheSameKeys)
{
    const StoredFormCase &c = GetParam();
    for (const char *text : {c.minimal, c.full}) {
        // The minimal form is present in each row, so this skips only an absent full form.
        if (!text)
            continue;
        const QJsonObject stored = parseJsonObject(text);
        // The whole text is compared, so a lost, added or altered value fails. The byte count
        // 9007199254740993 is 2^53 + 1, which a double cannot hold; a detour through double would
        // give 9007199254740992. The settings show that decoding does not correct values: a
        // minimum delay of 30 above a maximum of 10 and a negative pause come back unchanged.
        EXPECT_EQ(compactJson(c.roundTrip(stored)), compactJson(stored));
    }
}

TEST_P(RecordStoredFormTest, EachRequiredKeyMissingOrNullFailsTheRecord)
{
    const StoredFormCase &c = GetParam();
    const QJsonObject minimal = parseJsonObject(c.minimal);
    for (const QString &key : minimal.keys()) {
        SCOPED_TRACE(key.toStdString());
        // Each variant starts from a fresh copy of the minimal form, so that a single key is wrong
        // at a time and the error can only come from that key.
        QJsonObject missing = minimal;
        missing.remove(key);
        EXPECT_THROW(c.roundTrip(missing), json::DecodeError);
        QJsonObject null = minimal;
        // Inserting null keeps the key in the object, unlike removing it. A decoder sees two
        // different things, a null value and an undefined one, and must refuse both. Empty text is
        // not refused: the minimal Recipient has an empty company and still round-trips.
        null.insert(key, QJsonValue::Null);
        EXPECT_THROW(c.roundTrip(null), json::DecodeError);
    }
}

TEST(RecordStoredFormsTest, NullOptionalKeysReadAsAbsentAndAreNotWrittenBack)
{
    for (const StoredFormCase &c : storedFormCases) {
        if (!c.full)
            continue;
        SCOPED_TRACE(c.name);
        const QJsonObject minimal = parseJsonObject(c.minimal);
        QJsonObject withNulls = parseJsonObject(c.full);
        // The call to keys() returns a separate list, so the object can be changed inside the
        // loop. Only keys missing from the minimal form are set to null; required ones keep their
        // values, or decoding would throw.
        for (const QString &key : withNulls.keys()) {
            if (!minimal.contains(key))
                withNulls.insert(key, QJsonValue::Null);
        }
        // An absent optional value must stay absent rather than turn into a default. With
        // maximumRetries set to null, the settings must be written without that key, not with 0;
        // the round-trip test shows that a stored 0 is kept as a value of its own.
        const QJsonObject written = c.roundTrip(withNulls);
        for (const QString &key : written.keys())
            EXPECT_TRUE(minimal.contains(key)) << key.toStdString() << " written back";
    }
}

TEST(RecordStoredFormsTest, UnknownEnumTextFailsTheRecord)
{
    for (const StoredFormCase &c : storedFormCases) {
        if (!c.enumKey)
            continue;
        SCOPED_TRACE(c.name);
        // One object serves for all texts of a record: each insert below overwrites the previous
        // text, while the other keys stay valid.
        QJsonObject stored = parseJsonObject(c.minimal);
        const QString key = QString::fromLatin1(c.enumKey);
        const QString known = stored.value(key).toString();
        // A known case in other capitals, and a case of another enumeration, are both unknown here.
        for (const QString &text : {QString(known.at(0).toUpper() + known.mid(1)), u"paused"_s, u"sentViaMail "_s}) {
            // For the log entry the first text is "ManualSent", made from the known "manualSent".
            // The last text ends in a blank, which shows that decoding neither ignores case nor
            // trims before it compares.
            SCOPED_TRACE(text.toStdString());
            stored.insert(key, text);
            EXPECT_THROW(c.roundTrip(stored), json::DecodeError);
        }
    }
}

TEST_P(RecordStoredFormTest, UnknownKeysAreIgnored)
{
    const StoredFormCase &c = GetParam();
    QJsonObject stored = parseJsonObject(c.minimal);
    stored.insert(u"addedByANewerVersion"_s, 1);
    // The added key must not stop the record from being read, but it is not carried along either:
    // the written form equals the minimal one, so reading and saving a record drops keys it does
    // not know.
    EXPECT_EQ(compactJson(c.roundTrip(stored)), compactJson(parseJsonObject(c.minimal)));
}

// The case name becomes part of the test name, so it must be unique within the table and consist
// of letters, digits or underscores; GoogleTest rejects names with blanks or other signs.
INSTANTIATE_TEST_SUITE_P(Records, RecordStoredFormTest, ::testing::ValuesIn(storedFormCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(RecordValueCheckTest, MalformedValuesFailTheRecord)
{
    struct Case
    {
        const char *name;
        const char *json;
        std::function<QJsonObject(const QJsonObject &)> roundTrip;
    };
    // Each text is well-formed JSON with one flaw in a value, so the error must come from the
    // record's own checks and not from parsing. For example, 1e19 is a whole number but above the
    // largest signed 64-bit value, about 9.22e18; "e1xydGYxfQ" has 10 characters where padded
    // Base64 needs a multiple of 4; and the list member's last group has 11 digits instead of 12.
    // Values nested in arrays and maps are held to the same rules as those at the top.
    const Case cases[] = {
        {"UUID in braces",
         R"({"id": "{0F2B8C1E-5D3A-4E6F-9A7B-1C2D3E4F5A6B}", "displayName": "a", "storedPath": "p", "byteCount": 1})",
         roundTrip<AttachmentRecord>},
        {"byte count with a fraction",
         R"({"id": "0F2B8C1E-5D3A-4E6F-9A7B-1C2D3E4F5A6B", "displayName": "a", "storedPath": "p", "byteCount": 1.5})",
         roundTrip<AttachmentRecord>},
        {"byte count beyond 64 bits",
         R"({"id": "0F2B8C1E-5D3A-4E6F-9A7B-1C2D3E4F5A6B", "displayName": "a", "storedPath": "p", "byteCount": 1e19})",
         roundTrip<AttachmentRecord>},
        {"per-run limit as text",
         R"({"minimumDelay": 1, "maximumDelay": 2, "longPauseEvery": 3, "longPauseSeconds": 4, "maximumPerRun": "200"})",
         roundTrip<SendingSettings>},
        {"unpadded Base64 body",
         R"({"senderAddress": "a", "subject": "b", "bodyRTF": "e1xydGYxfQ", "variantName": "c", "attachments": [], "unresolvedTokens": []})",
         roundTrip<DeliveryMessageSnapshot>},
        {"attachment inside a snapshot without its size",
         R"({"senderAddress": "a", "subject": "b", "bodyRTF": "", "variantName": "c", "unresolvedTokens": [],
             "attachments": [{"id": "0F2B8C1E-5D3A-4E6F-9A7B-1C2D3E4F5A6B", "displayName": "a", "storedPath": "p"}]})",
         roundTrip<DeliveryMessageSnapshot>},
        {"field value that is a number",
         R"({"id": "0F2B8C1E-5D3A-4E6F-9A7B-1C2D3E4F5A6B", "name": "", "email": "", "company": "",
             "fields": {"Kundnummer": 17}, "status": "pending"})",
         roundTrip<Recipient>},
        {"recipient ID that is not a UUID",
         R"({"id": "0F2B8C1E-5D3A-4E6F-9A7B-1C2D3E4F5A6B", "date": 1, "recipientName": "", "recipientEmail": "",
             "senderAddress": "", "subject": "", "variantName": "", "status": "sent", "recipientID": "42"})",
         roundTrip<DeliveryLogEntry>},
        {"closing that is not Base64",
         R"({"id": "0F2B8C1E-5D3A-4E6F-9A7B-1C2D3E4F5A6B", "scheduledAt": 1, "timeZoneIdentifier": "UTC",
             "createdAt": 0, "gracePeriod": 3600, "state": "scheduled", "campaignFingerprint": "",
             "closingRTFBySender": {"jag@firma.se": "not base64!"}, "approvedWarningIDs": []})",
         roundTrip<CampaignSchedule>},
        {"contact field value that is a number",
         R"({"id": "5F0C8A3E-1B2D-4C6E-9F70-A1B2C3D4E5F6", "name": "", "email": "", "company": "",
             "fields": {"Ort": 3}, "createdAt": 1, "updatedAt": 1})",
         roundTrip<SavedContact>},
        {"list member that is not a UUID",
         R"({"id": "0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D", "name": "", "contactIDs": ["11111111-AAAA-4BBB-8CCC-00000000000"],
             "customFieldNames": [], "createdAt": 1, "updatedAt": 1})",
         roundTrip<ContactList>},
        {"list columns as one text",
         R"({"id": "0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D", "name": "", "contactIDs": [], "customFieldNames": [],
             "visibleOptionalColumnNames": "Ort", "createdAt": 1, "updatedAt": 1})",
         roundTrip<ContactList>},
        {"profile name that is not text",
         R"({"accountName": "Arbete", "displayName": null, "address": "jag@firma.se", "accountIdentifier": "ACC-1"})",
         roundTrip<MailSenderProfile>},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The exception must be a DecodeError or derive from it; another type thrown along the way
        // also fails the case.
        EXPECT_THROW(c.roundTrip(parseJsonObject(c.json)), json::DecodeError);
    }
}

TEST(RecordValueCheckTest, LowerCaseUuidsReadAndAreWrittenInUpperCase)
{
    // Reading accepts either case but writing settles on capitals, so a record stored with a
    // lower-case id changes its text on the first save while keeping the same id. That is why the
    // round-trip table uses upper-case ids throughout.
    const AttachmentRecord record = AttachmentRecord::fromJson(parseJsonObject(
        R"({"id": "0f2b8c1e-5d3a-4e6f-9a7b-1c2d3e4f5a6b", "displayName": "a", "storedPath": "p", "byteCount": 1})"));
    EXPECT_EQ(record.toJson().value(u"id").toString(), u"0F2B8C1E-5D3A-4E6F-9A7B-1C2D3E4F5A6B"_s);
}

TEST(RecordValueCheckTest, EncodingRefusesANonFiniteTime)
{
    DeliveryLogEntry entry;
    // JSON has no notation for infinity. Refusing it while encoding reports the problem before
    // anything is stored; a date written as null instead would make the entry unreadable, as null
    // in a required key fails the record.
    entry.date = Timestamp(std::numeric_limits<double>::infinity());
    EXPECT_THROW(entry.toJson(), json::EncodeError);
}
