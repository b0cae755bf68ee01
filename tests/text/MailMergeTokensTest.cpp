/*
 * Checks how mail-merge tokens are found in a text and how their keys are folded for comparison.
 * Tables pair an input with the matches it must give, and the same texts go through tokenMatches,
 * tokenStrings and tokenRanges, so the three must agree on where a token starts and ends.
 * Positions and lengths are UTF-16 units throughout. The folding tests then compare foldedTokenKey
 * with literals and with the general fold.
 */
#include "text/MailMergeTokens.h"

#include "foundation/TextRules.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

// An empty expected list means that the text holds no token. Each match is written as {{location,
// length}, key}, with the braces inside the range and the key already trimmed.
struct MatchCase
{
    const char *name;
    QString text;
    QList<TokenMatch> expected;
};

} // namespace

TEST(MailMergeTokensTest, FindsTokensAndTheirKeys)
{
    // Ranges can be counted by hand: in the case with 😀 the emoji takes units 0 and 1, {{X}} takes
    // 2 to 6, the space is 7, and {{Y}} therefore starts at 8.
    const MatchCase cases[] = {
        {"braces without a key are no token", u"a {{}} b"_s, {}},
        {"a lone space is a key that trims to nothing", u"{{ }}"_s, {{{0, 5}, u""_s}}},
        {"triple braces hold one token from the second brace", u"{{{Name}}}"_s, {{{1, 8}, u"Name"_s}}},
        {"inner spaces belong to the key, outer ones do not", u"{{ First name }}"_s, {{{0, 16}, u"First name"_s}}},
        {"a new line inside the key stays", u"{{First\nname}}"_s, {{{0, 14}, u"First\nname"_s}}},
        {"no-break and em spaces around the key are trimmed", u"{{\u00a0Förnamn\u2003}}"_s, {{{0, 13}, u"Förnamn"_s}}},
        {"case and accents are kept as written", u"Hej {{FÖRNAMN}}!"_s, {{{4, 11}, u"FÖRNAMN"_s}}},
        {"a brace inside breaks the token", u"{{Na{me}}"_s, {}},
        {"single braces are text", u"{Name} {{Name}"_s, {}},
        {"positions count UTF-16 units", u"\U0001F600{{X}} {{Y}}"_s, {{{2, 5}, u"X"_s}, {{8, 5}, u"Y"_s}}},
        {"the first closing pair ends the token", u"{{A}}}}{{B}}"_s, {{{0, 5}, u"A"_s}, {{7, 5}, u"B"_s}}},
    };
    for (const MatchCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tokenMatches(c.text), c.expected);
        QStringList strings;
        // The expected strings are cut from the text by the expected ranges, so tokenStrings must
        // return tokens as written, with braces and outer spaces, while the keys are trimmed.
        for (const TokenMatch &match : c.expected)
            strings.append(c.text.mid(match.range.location, match.range.length));
        EXPECT_EQ(tokenStrings(c.text), strings);
    }
}

TEST(MailMergeTokensTest, FindsTokensBesideAnUnpairedSurrogate)
{
    // Half a surrogate pair anywhere in the text must not hide its tokens: it counts as one
    // character, at the same position, and a key holding one reads with U+FFFD in its place.
    const QString text = u"Hej {{Namn}} "_s + QChar(0xD800) + u" {{Ort"_s + QChar(0xDC00) + u"}}"_s;
    // "Hej {{Namn}} " is 13 units, the half pair is unit 13 and a space is 14, so the second token
    // starts at 15. Its length is 8: two braces, three letters, one half pair, two braces.
    EXPECT_EQ(tokenMatches(text),
              (QList<TokenMatch>{{{4, 8}, u"Namn"_s}, {{15, 8}, u"Ort"_s + QChar(QChar::ReplacementCharacter)}}));
    // An assertion that stops the test, because first() below must not be called on an empty list.
    ASSERT_EQ(tokenStrings(text).size(), 2);
    EXPECT_EQ(tokenStrings(text).first(), u"{{Namn}}"_s);
    EXPECT_EQ(tokenRanges(text, {0, text.size()}), (QList<TokenRange>{{4, 8}, {15, 8}}));
}

TEST(MailMergeTokensTest, ListsEveryRepeatedTokenInOrder)
{
    QString text;
    for (int i = 0; i < 200; ++i)
        text += u"{{ Förnamn }} "_s;
    const QStringList strings = tokenStrings(text);
    const QList<TokenMatch> matches = tokenMatches(text);
    ASSERT_EQ(strings.size(), 200);
    ASSERT_EQ(matches.size(), 200);
    EXPECT_EQ(strings.first(), u"{{ Förnamn }}"_s);
    // One repeat is a token of 13 units and a space, 14 in all, so the last of the 200 starts at
    // 199 * 14 = 2786.
    EXPECT_EQ(matches.last().range, (TokenRange{199 * 14, 13}));
    EXPECT_EQ(matches.last().key, u"Förnamn"_s);
}

TEST(MailMergeTokensTest, KeepsOnlyRangesThatOverlapBySomeUnits)
{
    // The first token covers units 4 to 14, " och " covers 15 to 19 and the second token covers 20
    // to 27.
    const QString text = u"Hej {{Förnamn}} och {{Name}}"_s;
    const TokenRange first{4, 11};
    const TokenRange second{20, 8};
    struct Case
    {
        const char *name;
        TokenRange given;
        QList<TokenRange> expected;
    };
    // The range {14, 7} covers units 14 to 20, which is just the last brace of the first token and
    // the first brace of the second. One shared unit is enough, and whole tokens come back, not
    // the overlap.
    const Case cases[] = {
        {"the middle of a token gives the whole token", {8, 2}, {first}},
        {"a range ending where a token begins gives nothing", {0, 4}, {}},
        {"a range beginning where a token ends gives nothing", {15, 5}, {}},
        {"an empty range inside a token gives nothing", {8, 0}, {}},
        {"a range over both tokens gives both", {14, 7}, {first, second}},
        {"the whole text gives every token", {0, text.size()}, {first, second}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tokenRanges(text, c.given), c.expected);
    }
}

TEST(MailMergeTokensTest, FoldsKeysWithoutCaseAccentsOrOuterSpace)
{
    // The last key writes ö as o followed by a combining diaeresis, so composed and decomposed
    // spellings must fold alike.
    for (const QString &key : {u" förnamn "_s, u"FÖRNAMN"_s, u"Fornamn"_s, u"Fo\u0308rnamn"_s}) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_EQ(foldedTokenKey(key), u"fornamn"_s);
    }
    // Trimming touches the ends only: a new line inside does not become a space.
    EXPECT_NE(foldedTokenKey(u"First\nname"), foldedTokenKey(u"First name"));
}

TEST(MailMergeTokensTest, FoldsAsciiKeysExactlyAsTheGeneralFolding)
{
    // The ASCII shortcut must give what the full folding gives, whatever the interface locale.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    QString everyAscii;
    for (char16_t c = 0; c < 0x80; ++c)
        everyAscii.append(QChar(c));
    // The first key holds the 128 ASCII characters, NUL included; the others put white space and
    // control characters at the ends, where trimming could differ.
    for (const QString &key : {everyAscii, u"\t TITEL \r\n"_s, u"\x1c Kund ID \x1f"_s, u"IJ"_s}) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_EQ(foldedTokenKey(key), fold(key));
    }
    // A literal result, since the loop above would also pass if both functions made the same
    // locale mistake.
    EXPECT_EQ(foldedTokenKey(u"TITEL"), u"titel"_s);
    QLocale::setDefault(previous);
}
