/*
 * Checks how names and addresses are read from address lists and sender menu titles, and how a
 * mailbox is written from them. Reading is cautious: a text that is malformed or ambiguous gives
 * no name rather than a guess. Addresses are matched without regard to case. In the other
 * direction, senderMailbox quotes and escapes a usable name, and falls back to the address alone
 * when there is none.
 */
#include "mail/AddressLists.h"

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

TEST(AddressListsTest, SplitsOutsideQuotesOnly)
{
    struct Case
    {
        const char *name;
        QString text;
        // Entries come back untrimmed. An empty list means the quotes were left open, which
        // differs from the single empty entry that empty text gives.
        QStringList entries;
    };
    // A lone CR or LF separates, but the two together do not. Inside quotes a backslash takes the
    // next character with it, so in "a\"b,c" the middle quote does not close the text and the
    // comma stays. Outside quotes it has no such effect.
    const Case cases[] = {
        {"quoted comma stays inside its entry",
         u"Ann <ann@x.se>, \"Berg, Bo\" <bo@x.se>"_s,
         {u"Ann <ann@x.se>"_s, u" \"Berg, Bo\" <bo@x.se>"_s}},
        {"all four separators", u"a;b\nc\rd,e"_s, {u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s}},
        {"trailing semicolon gives an empty entry", u"ann@x.se;"_s, {u"ann@x.se"_s, u""_s}},
        {"empty text is one empty entry", u""_s, {u""_s}},
        {"CR LF is one character and no separator", u"a\r\nb"_s, {u"a\r\nb"_s}},
        {"escaped quote inside quotes", u"\"a\\\"b,c\" <x@y.se>"_s, {u"\"a\\\"b,c\" <x@y.se>"_s}},
        {"backslash outside quotes is ordinary", u"a\\,b"_s, {u"a\\"_s, u"b"_s}},
        {"unclosed quote", u"\"Ann <ann@x.se>"_s, {}},
        {"ends inside a quoted escape", u"\"Ann\\"_s, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(splitAddressList(c.text), c.entries);
    }
}

TEST(AddressListsTest, ParsesDisplayNames)
{
    struct Case
    {
        const char *name;
        QString text;
        std::optional<QString> displayName;
    };
    // Padding is removed before control characters are looked for, so a plain name may end in a
    // line break. In "ab\" the last quote is taken as the closing one, which leaves a backslash
    // with nothing to escape, and the name is refused.
    const Case cases[] = {
        {"quoted with escaped quotes", u"\"Ann \\\"Bo\\\" Ek\""_s, u"Ann \"Bo\" Ek"_s},
        {"quoted with escaped backslash", u"\"A\\\\B\""_s, u"A\\B"_s},
        {"quoted and padded inside", u" \"  Ann  \" "_s, u"Ann"_s},
        {"backslash with another letter", u"\"\\a\""_s, std::nullopt},
        {"unescaped inner quote", u"\"a\"b\""_s, std::nullopt},
        {"backslash as last inner character", u"\"ab\\\""_s, std::nullopt},
        {"empty quotes", u"\"\""_s, std::nullopt},
        {"single quote character", u"\""_s, std::nullopt},
        {"plain name trimmed", u"  Ann Ek \n"_s, u"Ann Ek"_s},
        {"plain with angle bracket", u"Ann <"_s, std::nullopt},
        {"plain with at sign", u"ann@x.se"_s, std::nullopt},
        {"plain with control character", u"Ann\u0007"_s, std::nullopt},
        {"quoted with format character", u"\"Ann\u200E\""_s, std::nullopt},
        {"blank", u"   "_s, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parseDisplayName(c.text), c.displayName);
    }
}

TEST(AddressListsTest, MapsAddressesToTheirOneName)
{
    struct Case
    {
        const char *name;
        QString list;
        // Keys are addresses in lower case.
        QHash<QString, QString> names;
    };
    const Case cases[] = {
        {"two entries, one quoted",
         u"Ann Ek <Ann@X.se>, \"Berg, Bo\" <bo@x.se>"_s,
         {{u"ann@x.se"_s, u"Ann Ek"_s}, {u"bo@x.se"_s, u"Berg, Bo"_s}}},
        {"different names for one address in other case", u"Ann <ann@x.se>; Anna <ANN@x.se>"_s, {}},
        {"same name twice", u"Ann <ann@x.se>; Ann <ANN@x.se>"_s, {{u"ann@x.se"_s, u"Ann"_s}}},
        {"bare address gives nothing", u"ann@x.se"_s, {}},
        {"invalid address skipped", u"Ann <ann@x>"_s, {}},
        {"last angle bracket counts", u"A<b <ann@x.se>"_s, {}},
        {"address trimmed inside brackets", u"Ann < ann@x.se >"_s, {{u"ann@x.se"_s, u"Ann"_s}}},
        {"unbalanced list", u"\"Ann <ann@x.se>"_s, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(displayNamesByAddress(c.list), c.names);
    }
}

TEST(AddressListsTest, ReadsTheNameFromSenderMenuTitles)
{
    struct Case
    {
        const char *name;
        QString title;
        QString address;
        std::optional<QString> displayName;
    };
    const Case cases[] = {
        {"dash form with address in upper case", u"Ann Ek – ANN@X.SE"_s, u"ann@x.se"_s, u"Ann Ek"_s},
        {"dash form padded with spaces", u"\u00A0 Ann Ek – ann@x.se  "_s, u"ann@x.se"_s, u"Ann Ek"_s},
        {"tab is a control character", u"\tAnn Ek – ann@x.se"_s, u"ann@x.se"_s, std::nullopt},
        {"mailbox form", u"\"Ann Ek\" <ann@x.se>"_s, u"ann@x.se"_s, u"Ann Ek"_s},
        {"mailbox form for another address", u"Ann Ek <bo@x.se>"_s, u"ann@x.se"_s, std::nullopt},
        {"two mailboxes", u"Ann <ann@x.se>, Bo <ann@x.se>"_s, u"ann@x.se"_s, std::nullopt},
        {"elided with ellipsis character", u"Ann E… – ann@x.se"_s, u"ann@x.se"_s, std::nullopt},
        {"elided with three dots", u"Ann E... – ann@x.se"_s, u"ann@x.se"_s, std::nullopt},
        {"hyphen instead of en dash", u"Ann - ann@x.se"_s, u"ann@x.se"_s, std::nullopt},
        {"another address", u"Ann – joann@x.se"_s, u"ann@x.se"_s, std::nullopt},
        {"no name before the dash", u" – ann@x.se"_s, u"ann@x.se"_s, std::nullopt},
        {"line break in title", u"Ann\n – ann@x.se"_s, u"ann@x.se"_s, std::nullopt},
        {"invalid sender address", u"Ann – ann"_s, u"ann"_s, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(displayNameFromSenderMenuTitle(c.title, c.address), c.displayName);
    }
}

TEST(AddressListsTest, BuildsSenderMailboxes)
{
    struct Case
    {
        const char *name;
        QString address;
        std::optional<QString> displayName;
        QString mailbox;
    };
    // Backslashes have to be doubled before quotes are escaped. The name A\"B first becomes A\\"B
    // and then A\\\"B. The other way round, the backslash added for the quote would be doubled as
    // well, and the bare quote would end the name early.
    const Case cases[] = {
        {"quote in name is escaped", u"ann@x.se"_s, u"Ann \"Q\" Ek"_s, u"\"Ann \\\"Q\\\" Ek\" <ann@x.se>"_s},
        {"backslashes doubled before quotes escaped", u"ann@x.se"_s, u"A\\\"B"_s, u"\"A\\\\\\\"B\" <ann@x.se>"_s},
        {"name trimmed of spaces", u"ann@x.se"_s, u"  Ann "_s, u"\"Ann\" <ann@x.se>"_s},
        {"address kept as given", u"Ann@X.se"_s, u"Ann"_s, u"\"Ann\" <Ann@X.se>"_s},
        {"only spaces", u"ann@x.se"_s, u"   "_s, u"ann@x.se"_s},
        {"no name", u"ann@x.se"_s, std::nullopt, u"ann@x.se"_s},
        {"invalid address", u"ann"_s, u"Ann"_s, u"ann"_s},
        {"control character in name", u"ann@x.se"_s, u"Ann\u0001"_s, u"ann@x.se"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(senderMailbox(c.address, c.displayName), c.mailbox);
    }
}
