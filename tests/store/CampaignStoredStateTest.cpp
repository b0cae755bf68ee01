/*
 * Pins down the JSON form of CampaignStoredState: the exact bytes written, equality after a round
 * trip, defaults for absent keys, and the path a decode error names. Each test starts from a state
 * or a literal document, takes it through encoded() and decoded(), and mostly compares whole
 * states. Two keys, campaigns and suppressedEmails, are required; the others may be absent or
 * null, but a wrong type is refused everywhere it is tried. The tests share no mutable state, so
 * their order does not matter.
 */
#include "store/CampaignStoredState.h"

#include "foundation/Json.h"
#include "foundation/UuidText.h"

#include <QJsonDocument>

#include <limits>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

// Nothing can be dropped from this document: the refusal cases further down show that leaving out
// either key makes decoding throw.
const char *const minimalDocument = R"({"campaigns":[],"suppressedEmails":[]})";

} // namespace

TEST(CampaignStoredStateTest, WritesEveryKeyInOrderAndSelectionOnlyWhenSet)
{
    CampaignStoredState state;
    // The bytes are compared exactly, so key order counts. An unset selection has no key at all,
    // while the unset suppressionEntries is still written as an empty list.
    EXPECT_EQ(state.encoded(),
              QByteArray(R"({"campaigns":[],"suppressedEmails":[],"suppressionEntries":[],)"
                         R"("starterCampaignInstalled":false,"contacts":[],"contactLists":[]})"));

    // The id goes in with braces and lower case and is expected back without braces and in upper
    // case.
    state.selectedCampaignID = QUuid(u"{0f8e4c2a-1b3d-4e5f-8a9b-0c1d2e3f4a5b}"_s);
    // Listing an address here does not create a suppression entry: suppressionEntries is still
    // expected as [] below.
    state.suppressedEmails = {u"a@b.se"_s};
    state.starterCampaignInstalled = true;
    EXPECT_EQ(state.encoded(),
              QByteArray(R"({"campaigns":[],"selectedCampaignID":"0F8E4C2A-1B3D-4E5F-8A9B-0C1D2E3F4A5B",)"
                         R"("suppressedEmails":["a@b.se"],"suppressionEntries":[],)"
                         R"("starterCampaignInstalled":true,"contacts":[],"contactLists":[]})"));
}

TEST(CampaignStoredStateTest, RoundTripsThroughItsEncoding)
{
    CampaignStoredState state;
    Campaign campaign;
    campaign.title = u"Höstutskick"_s;
    // Doubles near 787000000 lie 2^-23 apart, about 0.00000012, so this value needs its late
    // decimals. Rounded to milliseconds it would come back as 787000000.123 and the comparison
    // would fail.
    campaign.updatedAt = Timestamp(787000000.12345684);
    campaign.recipients = {Recipient{}};
    state.campaigns = {campaign};
    state.selectedCampaignID = QUuid::createUuid();
    state.suppressedEmails = {u"x@y.se"_s, u"z@y.se"_s};
    state.suppressionEntries =
        QList<SuppressionEntry>{{u"x@y.se"_s, SuppressionReason::bounced, Timestamp(787000000.5)}};
    state.starterCampaignInstalled = true;
    SavedContact contact;
    contact.name = u"Åsa"_s;
    contact.email = u"asa@exempel.se"_s;
    contact.createdAt = Timestamp(787000000.12345684);
    state.contacts = {contact};
    ContactList list;
    list.name = u"Kunder"_s;
    // Membership is stored as the contact's id, so the same id has to survive both in the contact
    // and in the list.
    list.contactIDs = {contact.id};
    state.contactLists = {list};

    const CampaignStoredState decoded = CampaignStoredState::decoded(state.encoded());
    EXPECT_EQ(decoded, state);
    // Dates are seconds since 2001 as plain numbers; the fraction must survive bit for bit.
    EXPECT_EQ(decoded.contacts.first().createdAt, Timestamp(787000000.12345684));
    EXPECT_EQ(decoded.campaigns.first().updatedAt, Timestamp(787000000.12345684));
}

TEST(CampaignStoredStateTest, DecodesWhateverRoomTheBytesHaveAfterThem)
{
    // The parser reads past the end of what it decodes, in place when the array has the room after
    // its data and from a copy when not. Under the sanitizer build a wrong guess reads past the
    // allocation; elsewhere it must still decode the same.
    CampaignStoredState state;
    state.suppressedEmails = {u"x@y.se"_s};
    state.suppressionEntries =
        QList<SuppressionEntry>{{u"x@y.se"_s, SuppressionReason::bounced, Timestamp(787000000.5)}};
    const QByteArray document = state.encoded();
    QByteArray roomAfter = document;
    // reserve() detaches the shared copy and reallocates it with at least 4096 spare bytes,
    // leaving document's own allocation as it was.
    roomAfter.reserve(document.size() + 4096);
    // Room at the front only: dropping a prefix moves the data, not the allocation's start.
    QByteArray roomBefore = QByteArray(256, ' ') + document;
    // Spare capacity behind the data would defeat this case, so it is given up before the prefix
    // is removed.
    roomBefore.squeeze();
    roomBefore.remove(0, 256);
    // capacity() counts the whole allocation, including a gap in front. The difference is
    // therefore at least 256 here without a single spare byte behind the data, which is why it
    // cannot be taken as room to read into.
    ASSERT_GE(roomBefore.capacity() - roomBefore.size(), 256);
    // fromRawData() below does not copy, so this string has to stay alive and unchanged until the
    // loop is done.
    const std::string outside = document.toStdString();
    const struct
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"room after", roomAfter},
        {"room before only", roomBefore},
        {"bytes not owned", QByteArray::fromRawData(outside.data(), qsizetype(outside.size()))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CampaignStoredState::decoded(c.bytes), state);
    }
}

TEST(CampaignStoredStateTest, MissingOptionalKeysReadAsTheirDefaults)
{
    const CampaignStoredState state = CampaignStoredState::decoded(minimalDocument);
    EXPECT_FALSE(state.selectedCampaignID);
    EXPECT_FALSE(state.suppressionEntries) << "a missing list must stay distinguishable from an empty one";
    EXPECT_FALSE(state.starterCampaignInstalled);
    EXPECT_TRUE(state.contacts.isEmpty());
    EXPECT_TRUE(state.contactLists.isEmpty());

    // For optional keys null means the same as absent, and an unknown key such as laterKey is
    // skipped instead of failing the document.
    const CampaignStoredState withNulls = CampaignStoredState::decoded(
        R"({"campaigns":[],"suppressedEmails":[],"selectedCampaignID":null,"suppressionEntries":null,)"
        R"("starterCampaignInstalled":null,"contacts":null,"contactLists":null,"laterKey":{"x":1}})");
    EXPECT_EQ(withNulls, state);
}

TEST(CampaignStoredStateTest, KeepsEachSuppressedAddressOnce)
{
    // "é" composed and decomposed are the same address.
    const CampaignStoredState state = CampaignStoredState::decoded(
        "{\"campaigns\":[],\"suppressedEmails\":[\"b@x.se\",\"r\xc3\xa9@x.se\",\"b@x.se\",\"re\xcc\x81@x.se\"]}");
    // Four addresses go in and two remain, in order of first appearance. The bytes c3 a9 are the
    // composed letter and 65 cc 81 the decomposed one, so the fourth address repeats the second.
    EXPECT_EQ(state.suppressedEmails, (QStringList{u"b@x.se"_s, u"ré@x.se"_s}));
}

TEST(CampaignStoredStateTest, RefusesDocumentsThatCannotBeRead)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        // Empty when the document as a whole cannot be read; a value inside a list carries its
        // index, as in campaigns[0].id.
        const char *path; // the key the error names
    };
    // Optional keys are lenient about null but not about type: starterCampaignInstalled reads as
    // false when null, yet the number 1 is refused.
    const Case cases[] = {
        {"empty file", "", ""},
        {"torn file", R"({"campaigns":[],"suppressedEm)", ""},
        {"not an object", "[]", ""},
        {"campaigns missing", R"({"suppressedEmails":[]})", "campaigns"},
        {"campaigns null", R"({"campaigns":null,"suppressedEmails":[]})", "campaigns"},
        {"suppressed emails missing", R"({"campaigns":[]})", "suppressedEmails"},
        {"suppressed emails null", R"({"campaigns":[],"suppressedEmails":null})", "suppressedEmails"},
        {"campaign not an object", R"({"campaigns":[3],"suppressedEmails":[]})", "campaigns[0]"},
        {"campaign without its fields", R"({"campaigns":[{"title":"x"}],"suppressedEmails":[]})", "campaigns[0].id"},
        {"address not a string", R"({"campaigns":[],"suppressedEmails":[1]})", "suppressedEmails[0]"},
        {"selection not a UUID", R"({"campaigns":[],"suppressedEmails":[],"selectedCampaignID":"{x}"})",
         "selectedCampaignID"},
        {"flag not a boolean", R"({"campaigns":[],"suppressedEmails":[],"starterCampaignInstalled":1})",
         "starterCampaignInstalled"},
        {"contacts not a list", R"({"campaigns":[],"suppressedEmails":[],"contacts":{}})", "contacts"},
        {"suppression entry incomplete",
         R"({"campaigns":[],"suppressedEmails":[],"suppressionEntries":[{"email":"a@b.se"}]})",
         "suppressionEntries[0].reason"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            CampaignStoredState::decoded(c.bytes);
            // Reached only when decoding returned normally. The failure is recorded without
            // leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "decoded";
        } catch (const json::DecodeError &error) {
            EXPECT_EQ(error.path(), QString::fromLatin1(c.path));
        }
    }
}

TEST(CampaignStoredStateTest, LongListsKeepTheirOrderAndTheirEncodingErrors)
{
    CampaignStoredState state;
    // The key is written as [] even when no list is set, and an empty list differs from a missing
    // one. Without this line the decoded state would not equal the original.
    state.suppressionEntries.emplace();
    for (int i = 0; i < 5000; ++i) {
        SavedContact contact;
        // Each address carries its index, so two contacts that swapped places would break the
        // equality.
        contact.email = u"k%1@exempel.se"_s.arg(i);
        state.contacts.append(contact);
    }
    EXPECT_EQ(CampaignStoredState::decoded(state.encoded()), state);

    // A bad value deep in a long list still fails the whole document.
    state.contacts[4321].updatedAt = Timestamp(std::numeric_limits<double>::infinity());
    // JSON has no number for infinity, so encoding must throw instead of returning a document with
    // one damaged contact.
    EXPECT_THROW(state.encoded(), json::EncodeError);
}
