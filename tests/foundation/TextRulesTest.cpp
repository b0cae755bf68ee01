/*
 * Checks the text rules for trimming, repairing, folding, comparing and counting. The rules work
 * on whole characters, not on UTF-16 units: composed and decomposed letters compare as equal, and
 * a surrogate pair counts as one character. One test changes the default locale of the whole
 * process and has to put it back.
 */
#include "foundation/TextRules.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

TEST(TextRulesTest, TrimsTheWhiteSpaceAndNewLineSet)
{
    EXPECT_EQ(trimmed(u"\u00a0\u2003\t\r\n\u0085 text \u2028\u2029\u000b\u000c"), u"text"_s);
    EXPECT_EQ(trimmed(u"  inner  space  "), u"inner  space"_s);
    // Zero-width space is a format character, not white space.
    EXPECT_EQ(trimmed(u"\u200bx"), u"\u200bx"_s);
    EXPECT_TRUE(isBlank(u" \u00a0\n"));
    EXPECT_FALSE(isBlank(u" a "));
    EXPECT_TRUE(isBlank(u""));
}

// The set is the Unicode spacing categories, the C0 line and tab controls and NEL, for every
// character, the ASCII ones answered without the tables included.
TEST(TextRulesTest, TrimmableIsTheSetForEveryCharacter)
{
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        const QChar::Category category = QChar::category(c);
        const bool expected = (c >= 0x09 && c <= 0x0D) || c == 0x85 || category == QChar::Separator_Space
            || category == QChar::Separator_Line || category == QChar::Separator_Paragraph;
        // ASSERT stops at the first wrong character; EXPECT could report over a million of them.
        ASSERT_EQ(isTrimmable(c), expected) << std::hex << uint(c);
    }
}

TEST(TextRulesTest, RepairsUnpairedSurrogatesInPlace)
{
    const QChar high(0xD83D);
    const QChar low(0xDE00);
    const QChar replacement = QChar::ReplacementCharacter;
    struct Case
    {
        const char *name;
        QString text;
        QString repaired;
        qsizetype firstUnpaired;
    };
    // The index counts UTF-16 units, with -1 when nothing is unpaired. With two high halves before
    // a low one, the first high half is alone at index 0 and the second pairs with the low one.
    // Each lone half is replaced by one unit, so the length stays the same.
    const Case cases[] = {
        {"no surrogates", u"abc"_s, u"abc"_s, -1},
        {"a pair is one character", QString(high) + low, QString(high) + low, -1},
        {"a high half at the end", u"a"_s + high, u"a"_s + replacement, 1},
        {"a low half at the start", low + u"a"_s, replacement + u"a"_s, 0},
        {"halves in the wrong order", QString(low) + high, QString(replacement) + replacement, 0},
        {"two high halves before a low one", QString(high) + high + low, replacement + QString(high) + low, 0},
        {"a high half before a letter", QString(high) + u"x"_s + high + low, replacement + u"x"_s + high + low, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(unpairedSurrogateAt(c.text), c.firstUnpaired);
        EXPECT_EQ(withUnpairedSurrogatesReplaced(c.text), c.repaired);
    }
}

TEST(TextRulesTest, FoldsCaseDiacriticsAndBlanksAlike)
{
    const QString expected = u"fornamn"_s;
    for (const QString &text : {u"FÖRNAMN"_s, u" förnamn "_s, u"Fornamn"_s, u"Fo\u0308rnamn"_s}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(fold(text), expected);
    }
    // Folding can lengthen a text: ß becomes two letters.
    EXPECT_EQ(fold(u"Straße"), u"strasse"_s);
}

TEST(TextRulesTest, FoldingIgnoresTheLocale)
{
    // A default-constructed QLocale copies the current default, which is kept here to be restored
    // at the end.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    EXPECT_EQ(fold(u"TITEL"), u"titel"_s);
    EXPECT_EQ(fold(u"{{TITEL}}"), u"{{titel}}"_s);
    QLocale::setDefault(previous);
}

TEST(TextRulesTest, ComparesNfcForms)
{
    EXPECT_TRUE(nfcEqual(u"Åsa", u"A\u030asa"));
    EXPECT_FALSE(nfcEqual(u"Åsa", u"Asa"));
    EXPECT_EQ(nfc(u"A\u030asa"), u"Åsa"_s);
}

TEST(TextRulesTest, SortsByCodePointNotUtf16Unit)
{
    // U+1F600 (a surrogate pair in UTF-16) sorts after U+FF21 by code point, before it by unit.
    QStringList list{u"\U0001F600"_s, u"\uFF21"_s, u"b"_s, u"B"_s, u"A\u030a"_s};
    sortByCodePoints(list);
    EXPECT_EQ(list, (QStringList{u"B"_s, u"b"_s, u"A\u030a"_s, u"\uFF21"_s, u"\U0001F600"_s}));
    EXPECT_TRUE(codePointLess(u"\uFF21", u"\U0001F600"));
    EXPECT_EQ(compareCodePoints(u"Å", u"A\u030a"), 0);
}

TEST(TextRulesTest, CountsGraphemeClusters)
{
    EXPECT_EQ(graphemeCount(u"e\u0301e\u0301"), 2);
    // Two surrogate pairs and a zero-width joiner, five UTF-16 units, make up one cluster.
    EXPECT_EQ(graphemeCount(u"\U0001F469\u200D\U0001F4BB"), 1);
    EXPECT_EQ(graphemeCount(u""), 0);
    // Two clusters are three units here, since the accent stays with its letter.
    EXPECT_EQ(graphemePrefix(u"e\u0301xyz", 2), u"e\u0301x"_s);
    EXPECT_EQ(graphemePrefix(u"ab", 5), u"ab"_s);
}
