/*
 * Runs the store's migration steps one at a time on hand-built campaigns, contacts and lists, and
 * compares the records afterwards with what the step should leave. The steps change the lists they
 * are given in place; the body migration also returns whether it changed something, which decides
 * whether the store saves again. Several tests keep a copy of a record or of its updatedAt first,
 * because a migration must not make a record look edited. Where many inputs share one rule, a
 * table of cases feeds the same few checks.
 */
#include "store/StoreMigrations.h"

#include "foundation/TextRules.h"
#include "foundation/UuidText.h"
#include "richtext/RichTextConversion.h"

#include <gtest/gtest.h>

#include <optional>

using namespace kestrelay;
using namespace kestrelay::StoreMigrations;
using namespace Qt::StringLiterals;

namespace {

MailTextStyle style(const QString &family, double size, const QString &color)
{
    MailTextStyle s;
    s.fontFamily = family;
    s.pointSize = size;
    s.textColorHex = color;
    return s;
}

// The fixed style: a replaced body is expected in exactly this style whatever style the old one
// had.
const MailTextStyle helvetica12 = style(u"Helvetica"_s, 12, u"#000000"_s);

Recipient migratedRecipient(const QString &email, ContactFields fields = {},
                            std::optional<QString> preferredSender = std::nullopt,
                            RecipientStatus status = RecipientStatus::pending)
{
    Recipient r;
    r.name = email.section(u'@', 0, 0);
    r.email = email;
    r.fields = std::move(fields);
    r.preferredSenderAddress = std::move(preferredSender);
    r.status = status;
    return r;
}

Campaign campaign(QList<Recipient> recipients = {})
{
    Campaign c;
    c.title = u"Utskick"_s;
    // Both times start equal and fixed, so a step that stamped a campaign with a new time would
    // show as a difference.
    c.createdAt = c.updatedAt = Timestamp(787000000.125);
    // With a language already set, migrateBuiltInMessageBodies has none to fill in, and its result
    // depends on the body alone.
    c.languageCode = u"sv"_s;
    // Not one of the old built-in bodies, so in the language test only a missing language can
    // count as a change.
    c.bodyRTF = rtfDataFromPlainText(u"Hej {{Name}}, välkommen."_s, helvetica12);
    c.recipients = std::move(recipients);
    return c;
}

} // namespace

TEST(StoreMigrationsTest, OnlyTheOldRecipientsStepMovesToCompose)
{
    const std::pair<CampaignStep, CampaignStep> cases[] = {
        {CampaignStep::recipients, CampaignStep::compose},
        {CampaignStep::compose, CampaignStep::compose},
        {CampaignStep::review, CampaignStep::review},
        {CampaignStep::send, CampaignStep::send},
    };
    QList<Campaign> campaigns;
    for (const auto &c : cases) {
        campaigns.append(campaign());
        campaigns.last().step = c.first;
    }
    moveRecipientsStepToCompose(campaigns);
    // The campaigns were appended in table order, so index i pairs each result with its own row.
    for (qsizetype i = 0; i < campaigns.size(); ++i)
        EXPECT_EQ(campaigns.at(i).step, cases[i].second) << i;
}

TEST(StoreMigrationsTest, EntriesAreBuiltFromTheOldAddressSetAndTheSetGainsTheirNormalForms)
{
    const Timestamp loadedAt(787000100.5);
    // A capital sorts before a small letter in code-point order; the stored spellings are kept.
    QStringList suppressed{u"b@firma.se "_s, u"Anna@Firma.se"_s};
    const QList<SuppressionEntry> entries = suppressionEntriesFromAddresses(suppressed, loadedAt);
    EXPECT_EQ(entries,
              (QList<SuppressionEntry>{{u"Anna@Firma.se"_s, SuppressionReason::manual, loadedAt},
                                       {u"b@firma.se "_s, SuppressionReason::manual, loadedAt}}));

    // The normal form is trimmed and in lower case. Neither stored spelling equals its own, so two
    // addresses are appended behind the untouched originals, in the order of the entries: anna
    // before b, although the list began with b.
    addEntryAddresses(suppressed, entries);
    EXPECT_EQ(suppressed, (QStringList{u"b@firma.se "_s, u"Anna@Firma.se"_s, u"anna@firma.se"_s, u"b@firma.se"_s}));

    // Running it again adds nothing: the normal forms are there now.
    addEntryAddresses(suppressed, entries);
    EXPECT_EQ(suppressed.size(), 4);
}

TEST(StoreMigrationsTest, TheOldBuiltInBodiesAreTheTextsOfTheirTime)
{
    // Their lengths in UTF-8 bytes: one letter out of place and no stored body would match.
    EXPECT_EQ(oldBuiltInBody1().toUtf8().size(), 90);
    EXPECT_EQ(builtInBodyReplacement1().toUtf8().size(), 42);
    EXPECT_EQ(oldBuiltInBody2().toUtf8().size(), 247);
    // These are bytes, not characters: å and ä take two each in UTF-8.
    EXPECT_EQ(builtInBodyReplacement2().toUtf8().size(), 186);
    // Old body 2 is its replacement with a tail added, so migrating it amounts to cutting the last
    // 247 - 186 = 61 bytes.
    EXPECT_TRUE(oldBuiltInBody2().startsWith(builtInBodyReplacement2()));
    EXPECT_TRUE(builtInBodyReplacement2().endsWith(u"så hjälper jag dig gärna."_s));
}

TEST(StoreMigrationsTest, OnlyAnUntouchedOldBuiltInBodyIsReplacedInTheFixedStyle)
{
    struct Case
    {
        const char *name;
        QByteArray body;
        std::optional<QString> expectedText; // none: the body stays byte for byte
    };
    // Differs from helvetica12 in family, size and colour, so a match in this style shows that the
    // plain text is compared, and the result shows that the user's style is not carried over.
    const MailTextStyle georgia = style(u"Georgia"_s, 16, u"#336699"_s);
    QString withExtraSpace = oldBuiltInBody1();
    // White space around a body is ignored but inside it must match exactly. The searched words
    // have to occur in the old body, or this case would hold the untouched text and be migrated.
    withExtraSpace.replace(u"Skriv ditt"_s, u"Skriv  ditt"_s);
    const Case cases[] = {
        {"old body 1, in the user's own style", rtfDataFromPlainText(oldBuiltInBody1(), georgia),
         builtInBodyReplacement1()},
        {"old body 2 with white space and new lines around it",
         rtfDataFromPlainText(u"\n  "_s + oldBuiltInBody2() + u"\n\n"_s, helvetica12), builtInBodyReplacement2()},
        {"old body 1 with an extra space inside", rtfDataFromPlainText(withExtraSpace, helvetica12), std::nullopt},
        {"old body 1 with the closing edited",
         rtfDataFromPlainText(builtInBodyReplacement1() + u"\n\nHälsningar"_s, helvetica12), std::nullopt},
        {"the current body already", rtfDataFromPlainText(builtInBodyReplacement1(), georgia), std::nullopt},
        {"unreadable bytes", QByteArray("not rtf at all"), std::nullopt},
        {"empty", QByteArray(), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QList<Campaign> campaigns{campaign()};
        campaigns[0].bodyRTF = c.body;
        const Campaign before = campaigns.first();
        const bool changed = migrateBuiltInMessageBodies(campaigns, u"en"_s);
        EXPECT_EQ(changed, c.expectedText.has_value());
        if (c.expectedText) {
            // The bytes prove the fixed style; reading them back proves that the text survives the
            // conversion.
            EXPECT_EQ(campaigns.first().bodyRTF, rtfDataFromPlainText(*c.expectedText, helvetica12));
            EXPECT_EQ(plainTextFromRTF(campaigns.first().bodyRTF), *c.expectedText);
        } else {
            // Compared as bytes, since a body decoded and encoded again could read the same and
            // still differ.
            EXPECT_EQ(campaigns.first().bodyRTF, c.body);
        }
        EXPECT_EQ(campaigns.first().languageCode, before.languageCode);
        // The campaign's own style setting stays, even where its body was rewritten in the fixed
        // style.
        EXPECT_EQ(campaigns.first().textStyle, before.textStyle);
    }
}

TEST(StoreMigrationsTest, AMissingLanguageIsFilledWithTheDefaultAndCountsAsAChange)
{
    QList<Campaign> campaigns{campaign(), campaign(), campaign()};
    campaigns[1].languageCode.reset();
    campaigns[2].languageCode = u"de"_s;
    // The default differs from both stored languages, so a value that was wrongly overwritten
    // could not pass for a kept one.
    EXPECT_TRUE(migrateBuiltInMessageBodies(campaigns, u"fi"_s));
    EXPECT_EQ(campaigns[0].languageCode, u"sv"_s);
    EXPECT_EQ(campaigns[1].languageCode, u"fi"_s);
    EXPECT_EQ(campaigns[2].languageCode, u"de"_s);

    // Nothing left to do: no change reported, so the store does not save again.
    EXPECT_FALSE(migrateBuiltInMessageBodies(campaigns, u"fi"_s));
    QList<Campaign> none;
    EXPECT_FALSE(migrateBuiltInMessageBodies(none, u"fi"_s));
}

TEST(StoreMigrationsTest, SenderColumnsBecomeThePreferredSenderAndLeaveTheFields)
{
    // The fields and preferred sender before the step, then both as they should be after it. Every
    // row is applied to a saved contact and to a campaign's recipient, which must come out alike.
    struct Case
    {
        const char *name;
        ContactFields fields;
        std::optional<QString> preferred;
        ContactFields expectedFields;
        std::optional<QString> expectedPreferred;
    };
    const Case cases[] = {
        {"a sender column with spaces around the address",
         {{u"Från"_s, u"  sara@firma.se \n"_s}, {u"Ort"_s, u"Lund"_s}},
         std::nullopt,
         {{u"Ort"_s, u"Lund"_s}},
         u"sara@firma.se"_s},
        {"a preferred sender already set wins over the column",
         {{u"Sender"_s, u"other@firma.se"_s}},
         u"jag@firma.se"_s,
         {},
         u"jag@firma.se"_s},
        {"names match folded, trimmed and in any case",
         {{u" AVSANDARADRESS "_s, u"a@firma.se"_s}, {u"Avsändare"_s, u"b@firma.se"_s}},
         std::nullopt,
         {},
         u"a@firma.se"_s},
        // Several columns: the first name in code-point order decides; capitals sort first.
        {"two columns: the first in code-point order supplies the address",
         {{u"från"_s, u"a@firma.se"_s}, {u"Sender"_s, u"b@firma.se"_s}},
         std::nullopt,
         {},
         u"b@firma.se"_s},
        {"the first column is empty: no address, and the second is not consulted",
         {{u"Avsändare"_s, u"  "_s}, {u"from"_s, u"c@firma.se"_s}},
         std::nullopt,
         {},
         std::nullopt},
        {"no sender column: nothing changes",
         {{u"Fransk ort"_s, u"Nice"_s}, {u"Fromage"_s, u"Brie"_s}},
         std::nullopt,
         {{u"Fransk ort"_s, u"Nice"_s}, {u"Fromage"_s, u"Brie"_s}},
         std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SavedContact contact;
        contact.fields = c.fields;
        contact.preferredSenderAddress = c.preferred;
        const Timestamp updatedAt = contact.updatedAt;
        QList<SavedContact> contacts{contact};
        QList<Campaign> campaigns{campaign({migratedRecipient(u"r@kund.se"_s, c.fields, c.preferred)})};
        QList<ContactList> lists;
        migrateSenderColumns(campaigns, contacts, lists);

        EXPECT_EQ(contacts.first().fields, c.expectedFields);
        EXPECT_EQ(contacts.first().preferredSenderAddress, c.expectedPreferred);
        // Moving the column is not an edit, so the contact's time must stand still.
        EXPECT_EQ(contacts.first().updatedAt, updatedAt);
        const Recipient &migrated = campaigns.first().recipients.first();
        EXPECT_EQ(migrated.fields, c.expectedFields);
        EXPECT_EQ(migrated.preferredSenderAddress, c.expectedPreferred);
    }
}

TEST(StoreMigrationsTest, SenderColumnNamesLeaveListsAndCampaignFieldNamesInOrder)
{
    ContactList list;
    // "Avsändare" and "FROM" match and go; "Region" and "Ort" keep their relative order.
    list.customFieldNames = {u"Avsändare"_s, u"Region"_s, u"FROM"_s, u"Ort"_s};
    list.visibleOptionalColumnNames = QStringList{u"Avsändare"_s, u"Region"_s};
    QList<ContactList> lists{list};
    QList<Campaign> campaigns{campaign(), campaign()};
    campaigns[0].customFieldNames = QStringList{u"Ort"_s, u"fran"_s, u"Eget fält"_s};
    QList<SavedContact> contacts;

    migrateSenderColumns(campaigns, contacts, lists);

    EXPECT_EQ(lists.first().customFieldNames, (QStringList{u"Region"_s, u"Ort"_s}));
    // The visible columns are left alone, even though they still name the sender column that was
    // taken out of the custom fields.
    EXPECT_EQ(lists.first().visibleOptionalColumnNames, list.visibleOptionalColumnNames);
    EXPECT_EQ(campaigns[0].customFieldNames, (QStringList{u"Ort"_s, u"Eget fält"_s}));
    // No list must stay no list. fillCustomFieldNames leaves a campaign with a stored list alone,
    // even an empty one, so an empty list set here would keep it from working the names out.
    EXPECT_FALSE(campaigns[1].customFieldNames.has_value());
}

TEST(StoreMigrationsTest, AssignmentsAreSpreadAgainKeepingThoseThatStillNameASender)
{
    Campaign c = campaign({
        migratedRecipient(u"r1@kund.se"_s),
        migratedRecipient(u"r2@kund.se"_s, {{u"Från"_s, u"B@firma.se"_s}}),
        migratedRecipient(u"r3@kund.se"_s),
        migratedRecipient(u"r4@kund.se"_s, {}, std::nullopt, RecipientStatus::sentViaMail),
    });
    c.senderPlan = QList<CampaignSender>{{u"a@firma.se"_s}, {u"b@firma.se"_s}};
    const QString r1 = uuidText(c.recipients[0].id);
    // Assignments are keyed by the text form of the recipient's id. "GONE" belongs to none of the
    // four recipients.
    c.recipientSenderAssignments = SenderAssignments{{r1, u"b@firma.se"_s}, {u"GONE"_s, u"a@firma.se"_s}};
    Campaign noSenders = campaign({migratedRecipient(u"r5@kund.se"_s)});
    QList<Campaign> campaigns{c, noSenders};
    QList<SavedContact> contacts;
    QList<ContactList> lists;

    migrateSenderColumns(campaigns, contacts, lists);

    // r1 keeps its b and r2 takes b from its column, so r3 and r4 (whatever their status) both go
    // to the less loaded a; the assignment of a recipient that is gone is dropped.
    auto key = [&](int i) { return uuidText(campaigns[0].recipients[i].id); };
    // After r1 and r2 the load is a 0, b 2. Giving r3 to a makes it 1 to 2, so r4 goes to a as
    // well and the senders end level at 2 each.
    EXPECT_EQ(campaigns[0].recipientSenderAssignments,
              (SenderAssignments{{key(0), u"b@firma.se"_s},
                                 {key(1), u"b@firma.se"_s},
                                 {key(2), u"a@firma.se"_s},
                                 {key(3), u"a@firma.se"_s}}));
    // Without a sender plan there is nobody to assign, and the result is an empty set.
    EXPECT_EQ(campaigns[1].recipientSenderAssignments, SenderAssignments());
    EXPECT_EQ(campaigns[0].updatedAt, c.updatedAt);
}

TEST(StoreMigrationsTest, TheStarterExampleNumbersItsSampleRecipientsByPosition)
{
    Campaign starter = campaign({
        migratedRecipient(u"a@example.com"_s, {}, std::nullopt, RecipientStatus::sample),
        migratedRecipient(u"b@example.com"_s, {{u"Kundnummer"_s, u"K-77"_s}}, std::nullopt, RecipientStatus::sample),
        migratedRecipient(u"c@kund.se"_s),
        migratedRecipient(u"d@example.com"_s, {}, std::nullopt, RecipientStatus::sample),
    });
    starter.isStarterExample = true;
    QList<Campaign> campaigns{starter};

    fillCustomFieldNames(campaigns);

    const Campaign &migrated = campaigns.first();
    EXPECT_EQ(migrated.customFieldNames, QStringList{u"Kundnummer"_s});
    // A sample recipient without the field is given a number; one that has a value, like the next,
    // keeps it.
    EXPECT_EQ(migrated.recipients[0].fields.value(u"Kundnummer"_s), u"K-1001"_s);
    EXPECT_EQ(migrated.recipients[1].fields.value(u"Kundnummer"_s), u"K-77"_s);
    // An ordinary recipient in the starter example gets no field at all, not even an empty one.
    EXPECT_EQ(migrated.recipients[2].fields, ContactFields());
    // The number is 1000 plus the place among the sample recipients alone: a is first, b is second
    // although it keeps K-77, c is no sample and takes no place, so d is third and gets K-1003.
    EXPECT_EQ(migrated.recipients[3].fields.value(u"Kundnummer"_s), u"K-1003"_s);
    EXPECT_EQ(migrated.updatedAt, starter.updatedAt);
}

TEST(StoreMigrationsTest, AnOrdinaryCampaignGetsTheOwnFieldColumnOnlyWhenARecipientHasAValue)
{
    struct Case
    {
        const char *name;
        QList<ContactFields> fields;
        // None means that no list was stored and one has to be worked out; an empty list is a
        // stored answer.
        std::optional<QStringList> stored;
        QStringList expected;
    };
    // One recipient with a value is enough: in the first row the other recipient has no fields.
    // The column is named "Eget fält" whichever key held the value.
    const Case cases[] = {
        {"a value under Custom", {{}, {{u"Custom"_s, u"4711"_s}}}, std::nullopt, {u"Eget fält"_s}},
        {"a value under Customer ID", {{{u"Customer ID"_s, u"C-9"_s}}}, std::nullopt, {u"Eget fält"_s}},
        {"only empty values", {{{u"Custom"_s, u""_s}}, {{u"Eget fält"_s, u""_s}}}, std::nullopt, {}},
        // "Custom" is looked at first; being present it ends the search, empty as it is.
        {"an empty Custom hides a Kundnummer", {{{u"Custom"_s, u""_s}, {u"Kundnummer"_s, u"5"_s}}}, std::nullopt, {}},
        {"none of the keys", {{{u"Ort"_s, u"Lund"_s}}}, std::nullopt, {}},
        {"a stored list, even empty, stays", {{{u"Custom"_s, u"4711"_s}}}, QStringList(), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QList<Recipient> recipients;
        for (const ContactFields &f : c.fields)
            recipients.append(migratedRecipient(u"r@kund.se"_s, f));
        QList<Campaign> campaigns{campaign(recipients)};
        campaigns[0].customFieldNames = c.stored;
        fillCustomFieldNames(campaigns);
        // An empty optional does not equal a list, so the rows that expect no names also require
        // that an empty list has been stored.
        EXPECT_EQ(campaigns.first().customFieldNames, c.expected);
        // Only the campaign's list of names is filled in; the values stay under the keys they had.
        EXPECT_EQ(campaigns.first().recipients, recipients);
    }
}

TEST(StoreMigrationsTest, RunsLeftBehindArePausedAndTheirPreparationsMadeUncertain)
{
    // recipientsTouched tells whether the recipient left in preparation must become uncertain.
    struct Case
    {
        CampaignStatus stored;
        CampaignStatus expected;
        bool recipientsTouched;
    };
    // A campaign already paused keeps its status, but a recipient stuck in preparation still has
    // to be settled. In the last three states even such a recipient is left as it was.
    const Case cases[] = {
        {CampaignStatus::running, CampaignStatus::paused, true},
        {CampaignStatus::paused, CampaignStatus::paused, true},
        {CampaignStatus::completed, CampaignStatus::completed, false},
        {CampaignStatus::scheduled, CampaignStatus::scheduled, false},
        {CampaignStatus::draft, CampaignStatus::draft, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(rawValue(c.stored).toStdString());
        Campaign stored = campaign({
            migratedRecipient(u"a@kund.se"_s, {}, std::nullopt, RecipientStatus::preparing),
            migratedRecipient(u"b@kund.se"_s, {}, std::nullopt, RecipientStatus::sentViaMail),
            migratedRecipient(u"c@kund.se"_s, {}, std::nullopt, RecipientStatus::pending),
        });
        stored.status = c.stored;
        // A message on a recipient already handed over shows that only the one in preparation gets
        // a new text.
        stored.recipients[1].statusMessage = u"Lämnat till Mail"_s;
        QList<Campaign> campaigns{stored};

        pauseInterruptedRuns(campaigns);

        const Campaign &migrated = campaigns.first();
        EXPECT_EQ(migrated.status, c.expected);
        EXPECT_EQ(migrated.updatedAt, stored.updatedAt);
        EXPECT_EQ(migrated.recipients.mid(1), stored.recipients.mid(1));
        if (c.recipientsTouched) {
            // The stored status cannot tell whether the message reached Mail, so the recipient
            // becomes neither pending nor sent, and the text asks the user to look.
            EXPECT_EQ(migrated.recipients[0].status, RecipientStatus::uncertain);
            EXPECT_EQ(migrated.recipients[0].statusMessage,
                      u"Appen avslutades medan meddelandet förbereddes. Kontrollera Apple Mail innan du fortsätter."_s);
        } else {
            EXPECT_EQ(migrated.recipients[0], stored.recipients[0]);
        }
    }
}
