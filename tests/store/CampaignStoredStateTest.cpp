#include "store/CampaignStoredState.h"

#include "model/Json.h"
#include "model/UuidText.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

const char *const minimalDocument = R"({"campaigns":[],"suppressedEmails":[]})";

} // namespace

TEST(CampaignStoredStateTest, WritesEveryKeyInOrderAndSelectionOnlyWhenSet)
{
    CampaignStoredState state;
    EXPECT_EQ(state.encoded(),
              QByteArray(R"({"campaigns":[],"suppressedEmails":[],"suppressionEntries":[],)"
                         R"("starterCampaignInstalled":false,"contacts":[],"contactLists":[]})"));

    state.selectedCampaignID = QUuid(u"{0f8e4c2a-1b3d-4e5f-8a9b-0c1d2e3f4a5b}"_s);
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
    state.campaigns = {Campaign::fromJson(QJsonObject{{u"title"_s, u"Höstutskick"_s}, {u"updatedAt"_s, 787000000.12345684}})};
    state.selectedCampaignID = QUuid::createUuid();
    state.suppressedEmails = {u"x@y.se"_s, u"z@y.se"_s};
    state.suppressionEntries = QList<SuppressionEntry>{SuppressionEntry::fromJson(QJsonObject{{u"email"_s, u"x@y.se"_s}})};
    state.starterCampaignInstalled = true;
    state.contacts = {SavedContact::fromJson(QJsonObject{{u"name"_s, u"Åsa"_s}})};
    state.contactLists = {ContactList::fromJson(QJsonObject{{u"name"_s, u"Kunder"_s}})};

    const CampaignStoredState decoded = CampaignStoredState::decoded(state.encoded());
    EXPECT_EQ(decoded, state);
    // Dates are seconds since 2001 as plain numbers; the fraction must survive bit for bit.
    EXPECT_EQ(decoded.campaigns.first().toJson().value(u"updatedAt"_s).toDouble(), 787000000.12345684);
}

TEST(CampaignStoredStateTest, MissingOptionalKeysReadAsTheirDefaults)
{
    const CampaignStoredState state = CampaignStoredState::decoded(minimalDocument);
    EXPECT_FALSE(state.selectedCampaignID);
    EXPECT_FALSE(state.suppressionEntries) << "a missing list must stay distinguishable from an empty one";
    EXPECT_FALSE(state.starterCampaignInstalled);
    EXPECT_TRUE(state.contacts.isEmpty());
    EXPECT_TRUE(state.contactLists.isEmpty());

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
    EXPECT_EQ(state.suppressedEmails, (QStringList{u"b@x.se"_s, u"ré@x.se"_s}));
}

TEST(CampaignStoredStateTest, RefusesDocumentsThatCannotBeRead)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        const char *path; // the key the error names
    };
    const Case cases[] = {
        {"empty file", "", ""},
        {"torn file", R"({"campaigns":[],"suppressedEm)", ""},
        {"not an object", "[]", ""},
        {"campaigns missing", R"({"suppressedEmails":[]})", "campaigns"},
        {"campaigns null", R"({"campaigns":null,"suppressedEmails":[]})", "campaigns"},
        {"suppressed emails missing", R"({"campaigns":[]})", "suppressedEmails"},
        {"suppressed emails null", R"({"campaigns":[],"suppressedEmails":null})", "suppressedEmails"},
        {"campaign not an object", R"({"campaigns":[3],"suppressedEmails":[]})", "campaigns[0]"},
        {"address not a string", R"({"campaigns":[],"suppressedEmails":[1]})", "suppressedEmails[0]"},
        {"selection not a UUID", R"({"campaigns":[],"suppressedEmails":[],"selectedCampaignID":"{x}"})", "selectedCampaignID"},
        {"flag not a boolean", R"({"campaigns":[],"suppressedEmails":[],"starterCampaignInstalled":1})", "starterCampaignInstalled"},
        {"contacts not a list", R"({"campaigns":[],"suppressedEmails":[],"contacts":{}})", "contacts"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            CampaignStoredState::decoded(c.bytes);
            ADD_FAILURE() << "decoded";
        } catch (const json::DecodeError &error) {
            EXPECT_EQ(error.path(), QString::fromLatin1(c.path));
        }
    }
}
