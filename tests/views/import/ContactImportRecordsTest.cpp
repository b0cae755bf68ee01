/*
 * Checks the plain data behind the import review: the counts drawn from a list of recipients, and
 * the fixed lists of column roles and review filters. The counts are tested from a table of cases
 * whose rows already carry their statuses, and the lists by their order and their conversion to
 * and from raw strings.
 */
#include "views/import/ContactImportRecords.h"

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

// Sets only the address and the status, the two things the cases vary. The status is given by
// hand, so a case may combine it freely with an address.
Recipient row(const QString &email, RecipientStatus status)
{
    Recipient recipient;
    recipient.email = email;
    recipient.status = status;
    return recipient;
}

TEST(ContactImportRecordsTest, TheReviewAnalysisCountsAddressesAndStatuses)
{
    using S = RecipientStatus;
    const struct
    {
        const char *name;
        QList<Recipient> rows;
        // Distinct addresses, trimmed and in lower case, not rows: one address on three rows gives
        // one entry here but 2 duplicate rows.
        QSet<QString> duplicates;
        // Counts rows, so the same invalid address twice gives 2. Such an address is not listed as
        // a duplicate.
        qint64 invalid;
        // Pending rows only. A sample row adds to none of the counts.
        qint64 imported;
        qint64 duplicateRows;
    } cases[] = {
        {"no rows", {}, {}, 0, 0, 0},
        {"case and spaces",
         {row(u"Anna@Kund.se"_s, S::pending), row(u" anna@kund.se "_s, S::duplicate)},
         {u"anna@kund.se"_s},
         0,
         1,
         1},
        {"the same invalid address twice", {row(u"anna@"_s, S::invalid), row(u"anna@"_s, S::invalid)}, {}, 2, 0, 0},
        {"one address, three rows",
         {row(u"bo@kund.se"_s, S::pending), row(u"bo@kund.se"_s, S::duplicate), row(u"bo@kund.se"_s, S::duplicate)},
         {u"bo@kund.se"_s},
         0,
         1,
         2},
        {"an example address", {row(u"anna@example.com"_s, S::sample)}, {}, 0, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ContactImportReviewAnalysis analysis = ContactImportReviewAnalysis::of(c.rows, 3, {u"E-post"_s});
        EXPECT_EQ(analysis.duplicateEmailAddresses, c.duplicates);
        EXPECT_EQ(analysis.invalidCount, c.invalid);
        EXPECT_EQ(analysis.summary.invalid, c.invalid);
        EXPECT_EQ(analysis.summary.imported, c.imported);
        EXPECT_EQ(analysis.summary.duplicates, c.duplicateRows);
        // The number of empty rows and the headers cannot be derived from the recipients; they are
        // passed in and must come out unchanged.
        EXPECT_EQ(analysis.summary.emptyRows, 3);
        EXPECT_EQ(analysis.summary.headers, QStringList{u"E-post"_s});
    }
}

TEST(ContactImportRecordsTest, RolesAndFiltersKeepTheirOrderAndExactRawValues)
{
    EXPECT_EQ(contactImportColumnRole(u"fullName"), ContactImportColumnRole::fullName);
    // Parsing is exact: a different case or an empty string gives no role instead of falling back
    // to one.
    EXPECT_EQ(contactImportColumnRole(u"FullName"), std::nullopt);
    EXPECT_EQ(contactImportColumnRole(u""), std::nullopt);
    // A new role changes this number, and has to be placed between skip, which stays first, and
    // custom, which stays last.
    EXPECT_EQ(allContactImportColumnRoles().size(), 10);
    EXPECT_EQ(allContactImportColumnRoles().constFirst(), ContactImportColumnRole::skip);
    EXPECT_EQ(allContactImportColumnRoles().constLast(), ContactImportColumnRole::custom);
    // Each role must survive the trip to its raw string and back, which also proves that no two of
    // them share a string.
    for (const ContactImportColumnRole role : allContactImportColumnRoles())
        EXPECT_EQ(contactImportColumnRole(rawValue(role)), role);
    EXPECT_EQ(title(ContactImportColumnRole::skip), u"Importera inte"_s);
    EXPECT_EQ(allContactImportReviewFilters(),
              (QList<ContactImportReviewFilter>{ContactImportReviewFilter::all, ContactImportReviewFilter::duplicates,
                                                ContactImportReviewFilter::invalid}));
    EXPECT_EQ(title(ContactImportReviewFilter::duplicates), u"Dubbletter"_s);
}

} // namespace
