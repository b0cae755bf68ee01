/*
 * Turns the account text reported by a mail client into sender profiles and narrows them down for
 * use. senderProfilesFromAccountRows parses the rows, mergedSenderProfiles adds aliases that
 * belong to a discovered account, and senderAccounts reduces the result to one profile per
 * account. emailAddressesIn is tested on its own for finding addresses in free text. Addresses are
 * compared without regard to case, but keep the spelling in which they were first found.
 */
#include "mail/SenderDiscovery.h"

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

// ASCII's record and unit separators: RS stands between accounts and US between the fields of one
// account, so commas and blanks can appear inside a field.
const QString RS = QString(QChar(0x1E));
const QString US = QString(QChar(0x1F));

QString row(const QStringList &fields)
{
    return fields.join(US);
}

MailSenderProfile profile(const QString &account, const QString &name, const QString &address, const QString &id)
{
    return MailSenderProfile{account, name, address, id};
}

} // namespace

TEST(SenderDiscoveryTest, ReadsProfilesFromAccountRows)
{
    struct Case
    {
        const char *name;
        QString rows;
        QList<MailSenderProfile> expected;
    };
    // Fields come as account name, full name, addresses and identifier. In the first row "Full
    // Name" is given, yet the expected display name is empty, since a name is taken only from the
    // mailbox form. Three separators alone make four empty rows, which are too short to yield a
    // profile.
    const Case cases[] = {
        {"four fields, bare address, sorted by address",
         row({u"Work"_s, u"Full Name"_s, u"zed@work.example"_s, u"ID-W"_s}) + RS
             + row({u"Home"_s, u""_s, u"anna@home.example"_s, u"ID-H"_s}),
         {profile(u"Home"_s, u""_s, u"anna@home.example"_s, u"ID-H"_s),
          profile(u"Work"_s, u""_s, u"zed@work.example"_s, u"ID-W"_s)}},
        {"mailbox form gives its display name; full name field is not read",
         row({u"Work"_s, u"Ignored"_s, u"Anna Berg <Anna@Work.example>"_s, u"ID-W"_s}),
         {profile(u"Work"_s, u"Anna Berg"_s, u"Anna@Work.example"_s, u"ID-W"_s)}},
        {"three fields use the account name as identifier",
         row({u"Home"_s, u""_s, u"me@home.example"_s}),
         {profile(u"Home"_s, u""_s, u"me@home.example"_s, u"Home"_s)}},
        {"first account listing an address wins, with its case",
         row({u"First"_s, u""_s, u"Same@Example.com"_s, u"1"_s}) + RS
             + row({u"Second"_s, u""_s, u"same@example.com"_s, u"2"_s}),
         {profile(u"First"_s, u""_s, u"Same@Example.com"_s, u"1"_s)}},
        {"short rows and texts without address give nothing",
         row({u"Work"_s, u"x@y.example"_s}) + RS + row({u"Work"_s, u""_s, u"not an address"_s, u"W"_s}),
         {}},
        {"only separators", RS + RS + RS, {}},
        {"empty text", u""_s, {}},
        {"rows are not trimmed: blank row is short",
         u" "_s + RS + row({u"W"_s, u""_s, u"a@b.example"_s, u"W"_s}),
         {profile(u"W"_s, u""_s, u"a@b.example"_s, u"W"_s)}},
        {"several addresses in one field, each once",
         row({u"W"_s, u""_s, u"a@b.example, B <b@b.example>, A@B.example"_s, u"W"_s}),
         {profile(u"W"_s, u""_s, u"a@b.example"_s, u"W"_s), profile(u"W"_s, u"B"_s, u"b@b.example"_s, u"W"_s)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(senderProfilesFromAccountRows(c.rows), c.expected);
    }
}

TEST(SenderDiscoveryTest, FindsAddressesInText)
{
    struct Case
    {
        const char *name;
        QString text;
        QStringList expected;
    };
    // The domain must contain a dot and the local part must not be empty, so user@localhost and
    // @example.com are passed over. The text is not normalised either: "a" followed by U+0308
    // comes back as the same two code points.
    const Case cases[] = {
        {"each address once, in the case first found",
         u"x <First.Last+tag@Sub.Example.org>; first.last+TAG@sub.example.ORG, other@a.bc"_s,
         {u"First.Last+tag@Sub.Example.org"_s, u"other@a.bc"_s}},
        {"no domain dot, no local part, no address", u"user@localhost, @example.com, plain text"_s, {}},
        // Found whole, not as the "lj@firma.se" at its end.
        {"letters beyond ASCII in the local part", u"Sälj <sälj@firma.se>"_s, {u"sälj@firma.se"_s}},
        {"an internationalised domain", u"info@blåbär.se, ÅSA@Blåbär.se"_s, {u"info@blåbär.se"_s, u"ÅSA@Blåbär.se"_s}},
        {"a decomposed letter keeps its mark", u"sa\u0308lj@firma.se"_s, {u"sa\u0308lj@firma.se"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(emailAddressesIn(c.text), c.expected);
    }
}

TEST(SenderDiscoveryTest, MergesAliasesOfDiscoveredAccountsOnly)
{
    // Home deliberately has no identifier, so that an alias carrying one must be matched to it by
    // account name.
    const QList<MailSenderProfile> discovered{
        profile(u"Work"_s, u""_s, u"me@work.example"_s, u"ID-W"_s),
        profile(u"Home"_s, u""_s, u"me@home.example"_s, u""_s),
    };
    struct Case
    {
        const char *name;
        MailSenderProfile alias;
        bool kept;
    };
    // Identifiers decide alone when both sides have one: ID-X against ID-W is refused although
    // both accounts are called Work. If either side lacks one, the account names are compared
    // ignoring case.
    const Case cases[] = {
        {"same identifier", profile(u"Renamed"_s, u""_s, u"b@work.example"_s, u"ID-W"_s), true},
        {"both identifiers, different: names not consulted", profile(u"Work"_s, u""_s, u"c@work.example"_s, u"ID-X"_s),
         false},
        {"alias without identifier matches the name ignoring case",
         profile(u"WORK"_s, u""_s, u"d@work.example"_s, u""_s), true},
        {"discovered without identifier matches the name", profile(u"home"_s, u""_s, u"e@home.example"_s, u"ID-H"_s),
         true},
        {"unknown account", profile(u"Gone"_s, u""_s, u"f@gone.example"_s, u"ID-G"_s), false},
        {"same address as discovered: discovered wins", profile(u"Work"_s, u"Alias"_s, u"ME@work.example"_s, u"ID-W"_s),
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QList<MailSenderProfile> merged = mergedSenderProfiles(discovered, {c.alias});
        // contains compares whole profiles. In the last row the address is already present, but
        // under the discovered profile and not the alias, so this is false and the size stays 2.
        EXPECT_EQ(merged.contains(c.alias), c.kept);
        EXPECT_EQ(merged.size(), c.kept ? 3 : 2);
    }
    const QList<MailSenderProfile> merged =
        mergedSenderProfiles(discovered, {profile(u"Work"_s, u""_s, u"a@work.example"_s, u"ID-W"_s)});
    EXPECT_EQ(merged.first().address, u"a@work.example"_s) << "an alias takes its place in address order";
}

TEST(SenderDiscoveryTest, ListsOneProfilePerAccountSortedByName)
{
    // The archive row has three fields, so its name doubles as its identifier. Work lists three
    // addresses and must still become a single account.
    const QList<MailSenderProfile> discovered = senderProfilesFromAccountRows(
        row({u"Work"_s, u""_s, u"a@work.example, b@work.example, c@work.example"_s, u"ID-W"_s}) + RS
        + row({u"archive"_s, u""_s, u"z@old.example"_s}) + RS
        + row({u"Beta"_s, u""_s, u"y@beta.example"_s, u"ID-B"_s}));
    const QList<MailSenderProfile> accounts = senderAccounts(discovered);
    ASSERT_EQ(accounts.size(), 3);
    // Lower-case "archive" ahead of "Beta" shows that case is ignored; ordering by character code
    // would put the capital B first.
    EXPECT_EQ(accounts.at(0).accountName, u"archive"_s);
    EXPECT_EQ(accounts.at(1).accountName, u"Beta"_s);
    EXPECT_EQ(accounts.at(2).address, u"a@work.example"_s) << "the account's first address in address order";
    EXPECT_TRUE(senderAccounts({}).isEmpty());
}
