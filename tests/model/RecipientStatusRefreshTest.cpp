/*
 * Checks how a refresh recomputes each recipient's status from its address, the suppression list
 * and the other rows. Tables of short rows are turned into recipients, refreshed in place and
 * compared by position with the expected outcome. One test covers the rules and their precedence,
 * another the rows that already have a delivery outcome, and the last what is cleared when a row
 * becomes pending.
 */
#include "model/RecipientStatusRefresh.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

struct Row
{
    QString email;
    RecipientStatus status = RecipientStatus::pending;
};

// An absent message means the refresh must leave no message at all; an empty text would not match.
struct Expected
{
    RecipientStatus status;
    std::optional<QString> message;
};

// The message texts are compared in full, so a change of wording in the model has to be made here
// as well.
const Expected pending{RecipientStatus::pending, std::nullopt};
const Expected sample{RecipientStatus::sample, u"Exempelmottagare – ersätt adressen före utskick"_s};
const Expected missing{RecipientStatus::invalid, u"Mejladress saknas"_s};
const Expected malformed{RecipientStatus::invalid, u"Kontrollera mejladressen"_s};
const Expected suppressed{RecipientStatus::suppressed, u"Adressen finns i listan Skicka inte"_s};
const Expected duplicate{RecipientStatus::duplicate, u"Adressen finns redan i utskicket"_s};

struct RefreshCase
{
    const char *name;
    QList<Row> rows;
    QSet<QString> suppressedEmails;
    QList<Expected> expected;
};

// Turns rows into recipients in the same order, which lets the tests compare by index. The
// callback runs after email and status are set, so a test can add the message or times that a row
// does not carry.
QList<Recipient> build(const QList<Row> &rows, const std::function<void(Recipient &)> &complete)
{
    QList<Recipient> recipients;
    for (const Row &row : rows) {
        Recipient r;
        r.email = row.email;
        r.status = row.status;
        complete(r);
        recipients.append(r);
    }
    return recipients;
}

// Delivered rows keep their own status and message; marked with this.
Expected kept(RecipientStatus status)
{
    return {status, u"kept"_s};
}

} // namespace

TEST(RecipientStatusRefreshTest, AppliesTheAddressRulesInOrder)
{
    const RefreshCase cases[] = {
        {"repeat in other capitals and blanks",
         {{u"anna@firma.se"_s}, {u" ANNA@Firma.se\n"_s}},
         {},
         {pending, duplicate}},
        {"repeat in capitals beyond ASCII", {{u"ÅSA@FIRMA.SE"_s}, {u"åsa@firma.se"_s}}, {}, {pending, duplicate}},
        {"example domains are samples, never duplicates",
         {{u"a@example.com"_s}, {u"a@example.com"_s}, {u"b@EXAMPLE.ORG"_s}, {u"c@example.net@"_s}},
         {},
         {sample, sample, sample, sample}},
        {"the domain is the last text between at signs",
         {{u"a@firma.se@example.org"_s}, {u"example.com"_s}, {u"a@example.com@@"_s}, {u"@@"_s}, {u"a@example.comm"_s}},
         {},
         {sample, sample, sample, malformed, pending}},
        {"subdomains and other top-level domains are real",
         {{u"a@mail.example.com"_s}, {u"a@example.se"_s}},
         {},
         {pending, pending}},
        {"missing and malformed", {{QString()}, {u"   "_s}, {u"anna.firma.se"_s}}, {}, {missing, missing, malformed}},
        {"twin malformed addresses are both invalid",
         {{u"anna@firma"_s}, {u"anna@firma"_s}},
         {},
         {malformed, malformed}},
        {"suppressed twice, neither a duplicate",
         {{u"anna@firma.se"_s}, {u"Anna@firma.se"_s}},
         {u"anna@firma.se"_s},
         {suppressed, suppressed}},
        {"suppressed does not count as an occurrence",
         {{u"anna@firma.se"_s}, {u"kim@firma.se"_s}},
         {u"anna@firma.se"_s},
         {suppressed, pending}},
        {"a duplicate whose twin is gone returns to pending",
         {{u"anna@firma.se"_s, RecipientStatus::duplicate}},
         {},
         {pending}},
        {"delivery outcomes are kept",
         {{u"a@firma.se"_s, RecipientStatus::sentViaMail},
          {u"b@firma.se"_s, RecipientStatus::failed},
          {u"c@firma.se"_s, RecipientStatus::uncertain},
          {u"d@firma.se"_s, RecipientStatus::preparing}},
         {},
         {kept(RecipientStatus::sentViaMail), kept(RecipientStatus::failed), kept(RecipientStatus::uncertain),
          kept(RecipientStatus::preparing)}},
    };
    for (const RefreshCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts with the message "kept", so the result shows whether the refresh touched
        // it: a recomputed row must replace or clear the text, and a row with a delivery outcome
        // must still have it.
        QList<Recipient> recipients = build(c.rows, [](Recipient &r) { r.statusMessage = u"kept"_s; });
        const QList<Recipient> before = recipients;
        refreshRecipientStatuses(recipients, c.suppressedEmails);
        // Stops the test on a size mismatch, because the loop below indexes the expected list by
        // the recipients' positions.
        ASSERT_EQ(recipients.size(), c.expected.size());
        for (qsizetype i = 0; i < recipients.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(rawValue(recipients[i].status), rawValue(c.expected[i].status));
            EXPECT_EQ(recipients[i].statusMessage, c.expected[i].message);
            // The refresh may change the status but not the identity or the address as typed, even
            // where the address was compared without its blanks and capitals.
            EXPECT_EQ(recipients[i].id, before[i].id);
            EXPECT_EQ(recipients[i].email, before[i].email);
        }
    }
}

// A recipient the mail client may already have must never be queued again, nor may a twin of it,
// wherever the twin stands in the list and whatever happened to the address since.
TEST(RecipientStatusRefreshTest, NeverQueuesAnAddressThatWasAlreadyHandedOver)
{
    struct OutcomeCase
    {
        const char *name;
        QList<Row> rows;
        QSet<QString> suppressedEmails;
        QList<RecipientStatus> expected;
    };
    // The first case needs knowledge of later rows: Anna at index 0 is pending, but her address
    // was handed over at index 1. A single forward pass that only remembers earlier rows would
    // leave index 0 pending and queue the address again.
    const OutcomeCase cases[] = {
        {"earlier pending twin of a delivered recipient",
         {{u"anna@firma.se"_s}, {u"Anna@firma.se"_s, RecipientStatus::sentViaMail}},
         {},
         {RecipientStatus::duplicate, RecipientStatus::sentViaMail}},
        {"later pending twin of an uncertain recipient",
         {{u"anna@firma.se"_s, RecipientStatus::uncertain}, {u"anna@firma.se"_s}},
         {},
         {RecipientStatus::uncertain, RecipientStatus::duplicate}},
        {"delivered twins both keep their outcome",
         {{u"anna@firma.se"_s, RecipientStatus::sentViaMail}, {u"anna@firma.se"_s, RecipientStatus::failed}},
         {},
         {RecipientStatus::sentViaMail, RecipientStatus::failed}},
        {"delivered address now suppressed",
         {{u"anna@firma.se"_s, RecipientStatus::sentViaMail}},
         {u"anna@firma.se"_s},
         {RecipientStatus::sentViaMail}},
        {"delivered address now malformed",
         {{u"anna@firma"_s, RecipientStatus::failed}},
         {},
         {RecipientStatus::failed}},
    };
    for (const OutcomeCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Both times are set on each row, so the comparison of whole recipients below also catches
        // a refresh that clears or rounds them on a delivered row.
        QList<Recipient> recipients = build(c.rows, [](Recipient &r) {
            r.attemptedAt = Timestamp(787000000.12345684);
            r.handedToMailAt = Timestamp(787000001.5);
        });
        const QList<Recipient> before = recipients;
        // A second refresh must not undo what the first decided.
        for (int pass = 0; pass < 2; ++pass) {
            // The second pass starts from the statuses the first one wrote. The twin is then
            // already a duplicate instead of pending, and must be judged a duplicate again because
            // the delivered row still holds the address.
            refreshRecipientStatuses(recipients, c.suppressedEmails);
            for (qsizetype i = 0; i < recipients.size(); ++i) {
                SCOPED_TRACE(i);
                EXPECT_EQ(rawValue(recipients[i].status), rawValue(c.expected[i]));
                // Only rows with a delivery outcome must stay equal in every compared field. The
                // other rows may lose their times and get a new message, so just their status is
                // checked.
                if (hasDeliveryOutcome(recipients[i].status)) {
                    EXPECT_EQ(recipients[i], before[i]);
                }
            }
        }
    }
}

TEST(RecipientStatusRefreshTest, PendingClearsTimesAndAnEmptyListStaysEmpty)
{
    Recipient r;
    r.email = u"anna@firma.se"_s;
    r.status = RecipientStatus::invalid;
    r.statusMessage = u"Kontrollera mejladressen"_s;
    r.attemptedAt = Timestamp(1);
    r.handedToMailAt = Timestamp(2);
    QList<Recipient> list{r};
    refreshRecipientStatuses(list, {});
    EXPECT_EQ(list[0].status, RecipientStatus::pending);
    // One value left in any of the three optionals makes the condition true and fails the test. An
    // old message or time on a pending row would describe an attempt that no longer counts.
    EXPECT_FALSE(list[0].statusMessage || list[0].attemptedAt || list[0].handedToMailAt);

    QList<Recipient> empty;
    // The suppression set is not empty here, to show that its addresses do not add rows to the
    // list.
    refreshRecipientStatuses(empty, {u"anna@firma.se"_s});
    EXPECT_TRUE(empty.isEmpty());
}
