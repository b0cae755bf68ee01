/*
 * Checks what counts as the same record, and how profiles and statuses are labelled, looked up and
 * read back. The equality tests mostly copy one record and change a single thing, so a result can
 * be put down to that change. Text is compared by Unicode canonical equivalence but with case
 * kept, and list order counts where map order does not. The status tests tie together the titles,
 * filters and raw values of the separate enumerations.
 */
#include "model/CampaignSchedule.h"
#include "model/DeliveryLog.h"
#include "model/DeliveryRecovery.h"
#include "model/MailSenderProfile.h"
#include "model/Recipient.h"
#include "model/SendingSettings.h"
#include "model/SuppressionEntry.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

// "Åsa Öberg" decomposed, as files from other machines often hold it.
const QString composedName = u"\u00C5sa \u00D6berg"_s;
const QString decomposedName = u"A\u030Asa O\u0308berg"_s;

// The tests take one sample and copy it instead of calling this twice, so both sides have the same
// id and differ only where the test changes them.
Recipient sampleRecipient()
{
    Recipient r;
    r.name = composedName;
    r.email = u"asa@firma.se"_s;
    r.fields = {{u"F\u00F6retag"_s, composedName}};
    r.status = RecipientStatus::sentViaMail;
    r.attemptedAt = Timestamp(787000000.12345684);
    return r;
}

} // namespace

TEST(RecordEqualityTest, RecipientsCompareTextByCanonicalEquivalence)
{
    const Recipient composed = sampleRecipient();
    Recipient decomposed = composed;
    decomposed.name = decomposedName;
    // The field key is decomposed as well as the value, so the map comparison has to treat both
    // spellings of the key as one.
    decomposed.fields = {{u"Fo\u0308retag"_s, decomposedName}};
    EXPECT_EQ(composed, decomposed);
    // Equal records must hash alike; otherwise the set below could look in another bucket and keep
    // both.
    EXPECT_EQ(qHash(composed), qHash(decomposed));
    EXPECT_EQ(QSet<Recipient>({composed, decomposed}).size(), 1);
}

TEST(RecordEqualityTest, OptionalFieldsDifferWhenAbsentOnOneSide)
{
    struct Case
    {
        const char *name;
        std::function<void(Recipient &)> change;
    };
    // Times are compared exactly, without tolerance. Near 787000000 neighbouring doubles lie about
    // 0.00000012 apart, and even that one step must make the recipients differ. An empty status
    // message likewise differs from none.
    const Case cases[] = {
        {"attempt time absent", [](Recipient &r) { r.attemptedAt.reset(); }},
        {"attempt time one ulp later",
         [](Recipient &r) { r.attemptedAt = Timestamp(std::nextafter(787000000.12345684, 1e12)); }},
        {"empty status message instead of none", [](Recipient &r) { r.statusMessage = QString(); }},
        {"preferred sender in other capitals", [](Recipient &r) { r.preferredSenderAddress = u"Jag@firma.se"_s; }},
        {"field key in other capitals",
         [](Recipient &r) {
             r.fields = {{u"f\u00F6retag"_s, composedName}};
         }},
        {"status", [](Recipient &r) { r.status = RecipientStatus::uncertain; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Recipient base = sampleRecipient();
        // The sender is set before the copy is made, so the case with other capitals compares two
        // present addresses rather than a present and an absent one.
        base.preferredSenderAddress = u"jag@firma.se"_s;
        Recipient changed = base;
        c.change(changed);
        EXPECT_NE(base, changed);
    }

    SendingSettings settings = SendingSettings::newCampaignDefaults();
    SendingSettings withRetries = settings;
    withRetries.maximumRetries = 3;
    EXPECT_NE(settings, withRetries);

    DeliveryLogEntry entry;
    DeliveryLogEntry linked = entry;
    linked.recipientID = QUuid::createUuid();
    EXPECT_NE(entry, linked);
}

TEST(RecordEqualityTest, ScheduleClosingsIgnoreOrderButWarningsDoNot)
{
    CampaignSchedule a;
    a.closingRTFBySender.insert(u"b@firma.se"_s, "{\\rtf1 B}");
    a.closingRTFBySender.insert(u"a@firma.se"_s, "{\\rtf1 A}");
    a.approvedWarningIDs = {u"dmarc"_s, u"volume"_s};
    // Copying first keeps id, times and the other fields equal; only the insertion order of the
    // closings is then changed. The hash must not depend on that order either, or equal schedules
    // would hash differently.
    CampaignSchedule b = a;
    b.closingRTFBySender.clear();
    b.closingRTFBySender.insert(u"a@firma.se"_s, "{\\rtf1 A}");
    b.closingRTFBySender.insert(u"b@firma.se"_s, "{\\rtf1 B}");
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    b.approvedWarningIDs = {u"volume"_s, u"dmarc"_s};
    EXPECT_NE(a, b);
}

TEST(RecordEqualityTest, SnapshotsDifferByTheOrderOfTheirUnresolvedTokens)
{
    // The values are matched to members by position, so reordering text members of the same type
    // in the struct would still compile but fill the wrong ones.
    DeliveryMessageSnapshot a{u"jag@firma.se"_s, u"Hej"_s, "{\\rtf1}", u"A"_s, {}, {u"Titel"_s, u"Ort"_s}};
    DeliveryMessageSnapshot b = a;
    b.unresolvedTokens = {u"Ort"_s, u"Titel"_s};
    EXPECT_NE(a, b);
    // Restores the token order, so that the two spellings of the subject are the only difference
    // left.
    b = a;
    b.subject = u"He\u0301j"_s;
    a.subject = u"H\u00E9j"_s;
    EXPECT_EQ(a, b);
}

TEST(RecordEqualityTest, SuppressionEntriesInOtherCaseShareIdentityButDiffer)
{
    // Identity ignores outer blanks and case, which makes both entries stand for one address,
    // while equality still sees the text as typed.
    const SuppressionEntry lower{u"anna@firma.se"_s, SuppressionReason::manual, Timestamp(1)};
    const SuppressionEntry upper{u" Anna@Firma.se"_s, SuppressionReason::manual, Timestamp(1)};
    EXPECT_NE(lower, upper);
    EXPECT_EQ(lower.identity(), upper.identity());
}

TEST(MailSenderProfileTest, LabelsTrimTheNameOnly)
{
    struct Case
    {
        const char *name;
        QString displayName;
        QString address;
        QString label;
    };
    const Case cases[] = {
        {"name and address", u"Anna Berg"_s, u"anna@firma.se"_s, u"Anna Berg \u2013 anna@firma.se"_s},
        {"spaces around the name", u"  Anna Berg \n"_s, u"Anna@Firma.se "_s, u"Anna Berg \u2013 Anna@Firma.se "_s},
        {"blank name", u"   "_s, u"anna@firma.se"_s, u"anna@firma.se"_s},
        {"empty name", QString(), u"anna@firma.se"_s, u"anna@firma.se"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ((MailSenderProfile{u"Arbete"_s, c.displayName, c.address, u"1"_s}.displayLabel()), c.label);
    }
}

TEST(MailSenderProfileTest, LookupTrimsAndLowerCasesOnlyTheGivenAddress)
{
    const MailConfiguration configuration{{
        {u"Privat"_s, QString(), u"anna@firma.se "_s, u"1"_s},
        {u"Arbete"_s, QString(), u"Anna@Firma.se"_s, u"2"_s},
        {u"Hem"_s, QString(), u"anna@firma.se"_s, u"3"_s},
        {u"Extra"_s, QString(), u"kim@firma.se"_s, u"4"_s},
    }};
    // The trailing blank of the first profile keeps it from matching; the second is earlier than
    // the third.
    EXPECT_EQ(configuration.senderProfile(u"  ANNA@firma.SE\n")->accountIdentifier, u"2"_s);
    EXPECT_EQ(configuration.senderProfile(u"kim@firma.se")->accountIdentifier, u"4"_s);
    EXPECT_FALSE(configuration.senderProfile(u"nobody@firma.se").has_value());
    // The id is the address in lower case, so profiles whose addresses differ only by capitals
    // have the same id.
    EXPECT_EQ(configuration.senderProfiles.at(1).id(), u"anna@firma.se"_s);
}

TEST(StatusTitleTest, SharedTitlesAreTheSameText)
{
    // The log, the recipient list and the filter have separate enumerations for the same outcomes;
    // equal titles keep one outcome from being shown under two names.
    EXPECT_EQ(title(DeliveryLogStatus::sent), title(RecipientStatusFilter::sent));
    EXPECT_EQ(title(DeliveryLogStatus::sent), title(RecipientStatus::sentViaMail));
    EXPECT_EQ(title(DeliveryLogStatus::failed), title(RecipientStatusFilter::failed));
    EXPECT_EQ(title(DeliveryLogStatus::uncertain), title(RecipientStatusFilter::uncertain));
    EXPECT_EQ(title(RecipientStatus::suppressed), u"Skicka inte"_s);
}

TEST(StatusTitleTest, RecoveryFilterShowsOneOutcomeEach)
{
    // Going through the whole list of statuses checks refusals too: each of the three narrow
    // filters must accept exactly one status and turn down the others.
    for (RecipientStatus status : allRecipientStatuses) {
        SCOPED_TRACE(rawValue(status).toStdString());
        EXPECT_TRUE(accepts(RecipientStatusFilter::all, status));
        EXPECT_EQ(accepts(RecipientStatusFilter::sent, status), status == RecipientStatus::sentViaMail);
        EXPECT_EQ(accepts(RecipientStatusFilter::failed, status), status == RecipientStatus::failed);
        EXPECT_EQ(accepts(RecipientStatusFilter::uncertain, status), status == RecipientStatus::uncertain);
    }
}

TEST(StatusTitleTest, RawValuesReadBackExactly)
{
    for (RecipientStatus status : allRecipientStatuses)
        EXPECT_EQ(parseRecipientStatus(rawValue(status)), status);
    for (DeliveryLogStatus status : allDeliveryLogStatuses)
        EXPECT_EQ(parseDeliveryLogStatus(rawValue(status)), status);
    // Raw values belong to one enumeration and are matched exactly. A sent message is "sent" in
    // the log but "sentViaMail" on a recipient, and neither parser takes the other's text; "All"
    // fails because of its capital.
    EXPECT_FALSE(parseRecipientStatus(u"sent").has_value());
    EXPECT_FALSE(parseDeliveryLogStatus(u"sentViaMail").has_value());
    EXPECT_FALSE(parseRecipientStatusFilter(u"All").has_value());
}
