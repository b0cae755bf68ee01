/*
 * Covers the two ways of removing rows that share an address: merging groups whose values agree,
 * and resolving a group to a row that was chosen. Rows are grouped by address after trimming and
 * without regard to letter case. Both functions return a new list, which the tests compare by row
 * id with the input to see which rows survive and where. The last test takes the small helpers for
 * single values on their own.
 */
#include "contacts/ContactDuplicates.h"

#include "model/RecipientStatusRefresh.h"

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

// The id is left as Recipient makes it, and the tests tell rows apart by it. A sender that is not
// given is absent, which is not the same as an empty text.
Recipient row(const QString &email, const QString &name = QString(), const QString &company = QString(),
              ContactFields fields = {}, std::optional<QString> sender = std::nullopt)
{
    Recipient recipient;
    recipient.email = email;
    recipient.name = name;
    recipient.company = company;
    recipient.fields = std::move(fields);
    recipient.preferredSenderAddress = std::move(sender);
    return recipient;
}

// Works on its own copy and gives the rows the statuses that a list in use would have, so the
// tests can see which statuses a merge changes and which it keeps.
QList<Recipient> refreshed(QList<Recipient> recipients)
{
    refreshRecipientStatuses(recipients, {});
    return recipients;
}

TEST(ContactDuplicatesTest, MergesRowsThatAgree)
{
    const QList<Recipient> list = refreshed({
        row(u"  Anna@X.se "_s, u"Anna Berg"_s, u""_s, {{u"Ort"_s, u"Lund"_s}}),
        row(u"ingen adress"_s, u"Bo"_s),
        row(u"anna@x.se"_s, u"anna berg"_s, u"  Berg AB "_s, {{u"ort"_s, u"LUND"_s}, {u"Telefon"_s, u" 123 "_s}},
            u"s@x.se"_s),
        row(u"cecilia@x.se"_s, u"Cecilia"_s),
    });
    const DuplicateMergeResult result = mergeCompatibleDuplicateRecipients(list);
    EXPECT_EQ(result.mergedCount, 1);
    EXPECT_TRUE(result.conflicts.isEmpty());
    ASSERT_EQ(result.recipients.size(), 3);
    const Recipient &merged = result.recipients.at(0);
    EXPECT_EQ(merged.id, list.at(0).id);
    // The kept row's own values are not tidied up: the address keeps its spaces and capitals. Only
    // values taken from the other row are trimmed.
    EXPECT_EQ(merged.email, u"  Anna@X.se "_s);
    EXPECT_EQ(merged.name, u"Anna Berg"_s);
    EXPECT_EQ(merged.company, u"Berg AB"_s);
    EXPECT_EQ(merged.preferredSenderAddress, u"s@x.se"_s);
    // "ort" is the kept row's "Ort"; a field only the other row has comes along, trimmed.
    EXPECT_EQ(merged.fields, (ContactFields{{u"Ort"_s, u"Lund"_s}, {u"Telefon"_s, u"123"_s}}));
    EXPECT_EQ(merged.status, RecipientStatus::pending);
    // Rows without a valid address are never grouped and stay where they were.
    EXPECT_EQ(result.recipients.at(1).id, list.at(1).id);
    EXPECT_EQ(result.recipients.at(1).status, RecipientStatus::invalid);
    EXPECT_EQ(result.recipients.at(2).id, list.at(3).id);
}

TEST(ContactDuplicatesTest, KeepsConflictingGroupsWholeAndSortsThemByAddress)
{
    const QList<Recipient> list = refreshed({
        row(u"zed@x.se"_s, u"Zed"_s),
        row(u"bo@x.se"_s, u"Bo"_s, u""_s),
        row(u"zed@x.se"_s, u"Zed"_s, u""_s, {{u"Ort"_s, u"Lund"_s}}),
        row(u"bo@x.se"_s, u"Bo"_s, u"Alfa AB"_s),
        row(u"Zed@x.se"_s, u"Zed"_s, u""_s, {{u"Ort"_s, u"Malmö"_s}}),
        row(u"bo@x.se"_s, u"Bo"_s, u"Beta AB"_s),
        row(u"Ann@x.se"_s, u"Ann"_s, u"A"_s),
        row(u"ann@x.se"_s, u"Annika"_s, u"A"_s),
    });
    const DuplicateMergeResult result = mergeCompatibleDuplicateRecipients(list);
    EXPECT_EQ(result.mergedCount, 0);
    // Nothing is changed, not even values that alone could have been merged.
    ASSERT_EQ(result.recipients.size(), list.size());
    for (qsizetype i = 0; i < list.size(); ++i)
        EXPECT_EQ(result.recipients.at(i), list.at(i)) << i;
    ASSERT_EQ(result.conflicts.size(), 3);
    EXPECT_EQ(result.conflicts.at(0).normalizedEmail, u"ann@x.se"_s);
    EXPECT_EQ(result.conflicts.at(1).normalizedEmail, u"bo@x.se"_s);
    EXPECT_EQ(result.conflicts.at(2).normalizedEmail, u"zed@x.se"_s);
    EXPECT_EQ(result.conflicts.at(1).recipients, (QList<Recipient>{list.at(1), list.at(3), list.at(5)}));
    EXPECT_EQ(result.recipients.at(3).status, RecipientStatus::duplicate);
}

TEST(ContactDuplicatesTest, ResolvesAGroupToTheChosenRow)
{
    const QList<Recipient> list = refreshed({
        row(u"bo@x.se"_s, u"Bo"_s, u""_s, {{u"Ort"_s, u"Lund"_s}, {u"Telefon"_s, u"1"_s}}),
        row(u"ann@x.se"_s, u"Ann"_s, u"A"_s),
        row(u"BO@x.se"_s, u""_s, u""_s, {{u"ort"_s, u""_s}, {u"Telefon"_s, u""_s}}),
        row(u"ann@x.se"_s, u"Annika"_s, u"B"_s),
        row(u"bo@x.se"_s, u"Bosse"_s, u"berg ab"_s, {{u"Telefon"_s, u"2"_s}}, u"s@x.se"_s),
        row(u"bo@x.se"_s, u"Bo"_s, u" Berg AB"_s, {}, u"s@x.se"_s),
    });
    const DuplicateResolutionResult result =
        resolveDuplicateRecipients(list, {{u"bo@x.se"_s, list.at(2).id}, {u"ann@x.se"_s, QUuid::createUuid()}});
    EXPECT_EQ(result.resolvedGroups, 1);
    // Rows 0, 4 and 5 go in favour of row 2. That leaves rows 1, 2 and 3, so the kept row is found
    // at index 1.
    EXPECT_EQ(result.removedRows, 3);
    ASSERT_EQ(result.recipients.size(), 3);
    const Recipient &kept = result.recipients.at(1);
    EXPECT_EQ(kept.id, list.at(2).id);
    EXPECT_EQ(kept.email, u"BO@x.se"_s);
    // With the rest of its group gone, the address is no longer repeated.
    EXPECT_EQ(kept.status, RecipientStatus::pending);
    // The others disagree on the name, agree on the company but for case, and on the sender.
    EXPECT_EQ(kept.name, u""_s);
    // "berg ab" and " Berg AB" count as one value, and the spelling met first is used, trimmed.
    EXPECT_EQ(kept.company, u"berg ab"_s);
    EXPECT_EQ(kept.preferredSenderAddress, u"s@x.se"_s);
    // "Lund" is the only value for the place and fills the kept row under its own key "ort". The
    // phone numbers "1" and "2" disagree, so that field stays blank instead of one being picked.
    EXPECT_EQ(kept.fields, (ContactFields{{u"ort"_s, u"Lund"_s}, {u"Telefon"_s, u""_s}}));
    // A selection that names no row of its group leaves the group alone.
    EXPECT_EQ(result.recipients.at(0).id, list.at(1).id);
    EXPECT_EQ(result.recipients.at(2).id, list.at(3).id);
    EXPECT_EQ(result.recipients.at(2).status, RecipientStatus::duplicate);
}

TEST(ContactDuplicatesTest, HelpersFillBlanksAndFlagDisagreement)
{
    struct Case
    {
        const char *name;
        QString incoming;
        QString kept;
        QString expectedKept;
        bool expectedConflict;
    };
    // The kept text is replaced only if it is blank. When both agree it stays exactly as it was,
    // so " bo" keeps its space.
    const Case cases[] = {
        {"blank incoming changes nothing", u"  "_s, u"Bo"_s, u"Bo"_s, false},
        {"blank kept takes the trimmed incoming", u" Bo "_s, u" "_s, u"Bo"_s, false},
        {"case does not count", u"BO"_s, u" bo"_s, u" bo"_s, false},
        {"other text is a conflict", u"Bosse"_s, u"Bo"_s, u"Bo"_s, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString kept = c.kept;
        bool conflict = false;
        mergeDuplicateValue(c.incoming, kept, conflict);
        EXPECT_EQ(kept, c.expectedKept);
        EXPECT_EQ(conflict, c.expectedConflict);
    }

    // An empty optional text is stored as absent.
    std::optional<QString> sender = u""_s;
    // One flag goes through both calls, so the check at the end covers the two of them.
    bool conflict = false;
    mergeDuplicateOptionalValue(std::nullopt, sender, conflict);
    EXPECT_EQ(sender, std::nullopt);
    mergeDuplicateOptionalValue(u" s@x.se "_s, sender, conflict);
    EXPECT_EQ(sender, u"s@x.se"_s);
    EXPECT_FALSE(conflict);

    // Blanks are ignored, and the first spelling is returned trimmed. An absent result means
    // either that the values disagree or that there is none, and a caller cannot tell which.
    EXPECT_EQ(uniqueNonBlankValue({u" "_s, u" Berg AB"_s, u"berg ab"_s}), u"Berg AB"_s);
    EXPECT_EQ(uniqueNonBlankValue({u"A"_s, u"B"_s}), std::nullopt);
    EXPECT_EQ(uniqueNonBlankValue({u""_s}), std::nullopt);

    // Blank text counts as missing and may be filled, but only with a value the other rows agree
    // on. In the second call they do not, so the target stays absent.
    std::optional<QString> kept = u"  "_s;
    fillOptionalFromDuplicates({std::nullopt, u"s@x.se"_s}, kept);
    EXPECT_EQ(kept, u"s@x.se"_s);
    kept = std::nullopt;
    fillOptionalFromDuplicates({u"a@x.se"_s, u"b@x.se"_s}, kept);
    EXPECT_EQ(kept, std::nullopt);
}

} // namespace
