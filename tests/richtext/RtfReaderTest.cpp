/*
 * Checks RtfReader::read against expected results written out by hand, from whole fixture
 * documents down to single escapes. Where formatting matters, test::describe turns the result into
 * one string with every run's text and attributes; where it does not, only the text or the link is
 * compared. A null result stands for data that is not RTF at all, whereas a damaged document with
 * a proper opening must still give the text that can be had from it. The tests share no state.
 */
#include "richtext/RtfReader.h"

#include "TextTestSupport.h"

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

TEST(RtfReaderTest, ReadsDocumentsAsOtherProgramsWriteThem)
{
    struct Case
    {
        const char *file;
        QString expected;
    };
    // In the descriptions b, i, u and s are the traits, -> leads to the link and "para" marks a
    // paragraph style other than the default. A run without a colour shows none, which differs
    // from one with an explicit #000000.
    const Case cases[] = {
        {"mac-plain.rtf", uR"("Hej {{Förnamn}},\n\nVälkommen till vår träff!"[Helvetica 12])"_s},
        // PostScript face names give family and traits; \expandedcolortbl wins over \colortbl.
        {"mac-styles.rtf",
         uR"("Plain "[Helvetica 12] "bold"[Helvetica 12 b] " "[Helvetica 12] "italic"[Helvetica 12 i] )"
         uR"(" "[Helvetica 12] "underline"[Helvetica 12 u] " "[Helvetica 12] "gone"[Helvetica 12 s] " "[Helvetica 12] )"
         uR"("Times"[Times New Roman 18 b i #FF0000] " Georgia "[Georgia 14 #000000] "Arial"[Arial 12])"_s},
        {"mac-link-unicode.rtf",
         uR"("Läs mer på "[Helvetica 12] "vår sida"[Helvetica 12 u #0066B3 ->https://example.com/kampanj?id=7] )"
         u"\".\\nRing \u201Coss\u201D \u2013 tack\u2026\U0001F600\\n\"[Helvetica 12]"_s},
        {"mac-paragraphs.rtf", uR"("First paragraph\n"[Verdana 11] "Centred, with space after"[Verdana 11 para])"_s},
        // Style sheet, generator, document information and picture (binary data with braces
        // included) are skipped; the alternative font name is not part of the family.
        {"wordpad.rtf",
         u"\"Hej\\n\"[Calibri 11 para] \"Blå text\"[Arial 11 #0000FF para] \"\u2028rad\\n\\n\"[Calibri 11 para]"_s},
        // A word processor's letter: links written as fields, the instruction split over groups
        // with a data field beside it, the second result marked ignorable; every text and link
        // is kept, the style sheet, revision table and document information are not.
        {"word-link-field.rtf",
         uR"("Hej {{Förnamn}},\nLäs mer på "[Calibri 11 para] )"
         uR"("vår sida"[Calibri 11 u #0563C1 ->https://example.com/kampanj?id=7 para] ".\nAnmäl dig "[Calibri 11 para] )"
         uR"("här"[Calibri 11 u #0563C1 ->mailto:info@example.com para] ".\n"[Calibri 11 para])"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const std::optional<AttributedText> text = RtfReader::read(test::rtfFixture(c.file));
        ASSERT_TRUE(text.has_value());
        // Compared as standard strings so that a mismatch is printed as readable text.
        EXPECT_EQ(test::describe(*text).toStdString(), c.expected.toStdString());
    }
}

TEST(RtfReaderTest, ReadsEscapesSymbolsAndUnicodeSkipCounts)
{
    struct Case
    {
        const char *name;
        QByteArray rtf;
        QString text;
    };
    const Case cases[] = {
        {"escaped markup characters", R"({\rtf1 a\\b\{c\}d})", u"a\\b{c}d"_s},
        {"code page 1252 bytes", R"({\rtf1 \'80\'e5\'9f\'a0})", u"\u20AC\u00E5\u0178\u00A0"_s},
        {"unescaped high byte is 1252 too", "{\\rtf1 \x93x\x94}", u"\u201Cx\u201D"_s},
        {"non-breaking space, optional and non-breaking hyphen", R"({\rtf1 a\~b\-c\_d})", u"a\u00A0b\u00ADc\u2011d"_s},
        {"line, tab and paragraph", "{\\rtf1 a\\line b\\tab c\\par d\\\ne}", u"a\u2028b\tc\nd\ne"_s},
        {"raw line breaks are not text", "{\\rtf1 a\r\nb\n}", u"ab"_s},
        {"\\u with the default skip of one", R"({\rtf1 \u246?r})", u"\u00F6r"_s},
        {"\\uc2 skips two fallback characters, \\'hh counting as one", R"({\rtf1\uc2 \u246\'f6xr})", u"\u00F6r"_s},
        {"\\uc0 skips nothing", R"({\rtf1\uc0 \u246 r})", u"\u00F6r"_s},
        {"the skip count belongs to its group", R"({\rtf1{\uc0 \u246 }\u246?r})", u"\u00F6\u00F6r"_s},
        {"negative \\u and surrogate pairs", R"({\rtf1 \u-10179?\u-8704?})", u"\U0001F600"_s},
        {"unknown \\* destination is skipped", R"({\rtf1 a{\*\unknownthing b{c}}d})", u"ad"_s},
        {"unknown plain control words are ignored", R"({\rtf1 a\madeup12 b})", u"ab"_s},
        {"field without a hyperlink keeps its result text", R"({\rtf1{\field{\*\fldinst{PAGE}}{\fldrslt 3}}})", u"3"_s},
        {"a result marked ignorable is still the text", R"({\rtf1{\field{\*\fldinst{PAGE}}{\*\fldrslt 3}}})", u"3"_s},
        {"listtext is part of the text", R"({\rtf1{\listtext \uc0\u8226 \tab}Punkt})", u"\u2022\tPunkt"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<AttributedText> text = RtfReader::read(c.rtf);
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(text->text(), c.text);
    }
}

TEST(RtfReaderTest, ReadsHyperlinkFieldsWithSwitches)
{
    struct Case
    {
        const char *name;
        QByteArray rtf;
        QString link;
    };
    // The raw strings keep both backslashes, so \\o is an escaped backslash in RTF and the field's
    // instruction reads \o "tip". The quoted tooltip has to be passed over to reach the target. In
    // the last case no \field group ties the instruction to the result, so the text gets no link.
    const Case cases[] = {
        {"quoted target", R"({\rtf1{\field{\*\fldinst{HYPERLINK "https://a.se/x y"}}{\fldrslt t}}})",
         u"https://a.se/x y"_s},
        {"bare target", R"({\rtf1{\field{\*\fldinst HYPERLINK https://a.se}{\fldrslt t}}})", u"https://a.se"_s},
        {"tooltip switch first", R"({\rtf1{\field{\*\fldinst{HYPERLINK \\o "tip" "mailto:a@b.se"}}{\fldrslt t}}})",
         u"mailto:a@b.se"_s},
        {"lower-case word", R"({\rtf1{\field{\*\fldinst{hyperlink "https://a.se"}}{\fldrslt t}}})", u"https://a.se"_s},
        {"result marked ignorable", R"({\rtf1{\field{\*\fldinst{HYPERLINK "https://a.se"}}{\*\fldrslt t}}})",
         u"https://a.se"_s},
        {"no target", R"({\rtf1{\field{\*\fldinst{HYPERLINK }}{\fldrslt t}}})", QString()},
        {"result outside a field", R"({\rtf1{\*\fldinst{HYPERLINK "https://a.se"}}{\fldrslt t}})", QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<AttributedText> text = RtfReader::read(c.rtf);
        ASSERT_TRUE(text.has_value());
        // Whatever becomes of the link, the result text must come through.
        EXPECT_EQ(text->text(), u"t"_s);
        EXPECT_EQ(text->attributesAt(0).link, c.link);
    }
}

TEST(RtfReaderTest, HostileInputGivesTextOrNothing)
{
    // The b lies 200000 groups deep and is dropped, but the c after them is kept. Groups beyond
    // the depth limit must therefore still be counted, or their closing braces would end the
    // document early.
    const QByteArray deep = "{\\rtf1 a" + QByteArray(200000, '{') + "b" + QByteArray(200000, '}') + "c}";
    struct Case
    {
        const char *name;
        QByteArray rtf;
        std::optional<QString> text; // nullopt: not RTF at all
    };
    const Case cases[] = {
        {"empty", QByteArray(), std::nullopt},
        {"plain text", "Hej {{Namn}}", std::nullopt},
        {"cut before the version", "{\\rt", std::nullopt},
        {"binary noise", QByteArray("\xff\xfe\x00{\\rtf1", 9), std::nullopt},
        {"unclosed document", "{\\rtf1 abc", u"abc"_s},
        {"extra closing braces end the document", "{\\rtf1 a}}}}b", u"a"_s},
        {"text after the document", "{\\rtf1 a}b{c}", u"a"_s},
        {"truncated \\u", "{\\rtf1 a\\u", u"a"_s},
        {"truncated \\u parameter", "{\\rtf1 a\\u-", u"a-"_s},
        {"truncated hex escape", "{\\rtf1 a\\'4", u"a4"_s},
        {"backslash at the very end", "{\\rtf1 a\\", u"a"_s},
        {"huge parameters saturate", "{\\rtf1\\fs99999999999999999999999\\uc99999999999 a\\u99999999999 bcd}", u"a"_s},
        {"binary length past the end", "{\\rtf1 a\\bin999999999 }}}}", u"a"_s},
        {"nesting deeper than any document", deep, u"ac"_s},
        {"colour and font numbers out of range", "{\\rtf1\\cf99999\\f-7\\f77 x}", u"x"_s},
        {"NUL bytes are ignored", QByteArray("{\\rtf1 a\0b}", 11), u"ab"_s},
        {"half a surrogate pair becomes U+FFFD", "{\\rtf1 a\\u-10179?b}", u"a\uFFFDb"_s},
        {"a low half alone at the end", "{\\rtf1 a\\u-8704?}", u"a\uFFFD"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<AttributedText> text = RtfReader::read(c.rtf);
        // Both sides must agree on being RTF before either value is read.
        ASSERT_EQ(text.has_value(), c.text.has_value());
        if (text) {
            EXPECT_EQ(text->text(), *c.text);
        }
    }

    // Absurd sizes are clamped, not trusted.
    const std::optional<AttributedText> big = RtfReader::read("{\\rtf1\\fs99999999999 x\\fs0 y\\fs-4 z}");
    ASSERT_TRUE(big.has_value());
    // \fs counts half points, so the largest size, 32767, is 16383.5 points.
    EXPECT_EQ(big->attributesAt(0).font->pointSize, 32767 / 2.0);
    // Position 2 is the z, after \fs0 and \fs-4: sizes of zero or less are ignored and the earlier
    // one stays in force.
    EXPECT_EQ(big->attributesAt(2).font->pointSize, 32767 / 2.0);
}

TEST(RtfReaderTest, AHalfSurrogateGetsTheReplacementWithTheFormattingOfItsPlace)
{
    // Halves in three runs, and a pair whose halves were written under different formatting: the
    // pair is one character of the text and stays as written.
    const std::optional<AttributedText> text =
        RtfReader::read(R"({\rtf1 a\u-10179?{\b b\u-8704?}{\i \u-10179?}{\b \u-8704?}c\u-10179?})");
    ASSERT_TRUE(text.has_value());
    // The first high half is followed by b and the last by the end of the text, so each is alone
    // and becomes U+FFFD, in the run where it stood. The italic and the bold half are neighbours
    // in the text, although a group ends between them, and so form a pair.
    EXPECT_EQ(test::describe(*text),
              u"\"a\uFFFD\"[Helvetica 12] \"b\uFFFD\"[Helvetica 12 b] \"\xD83D\"[Helvetica 12 i] "
              u"\"\xDE00\"[Helvetica 12 b] \"c\uFFFD\"[Helvetica 12]"_s);
}

// Names and instructions of hostile length are cut to what no real document exceeds, so that
// nothing done with them again and again grows with the input.
TEST(RtfReaderTest, CutsFontNamesAndFieldInstructionsOfAnyLength)
{
    // The name is cut to 256 characters. The repeated \deff words make the reader go back to that
    // font several times, and both letters must still get the same shortened name.
    const QByteArray longName = QByteArray(100000, 'N');
    const std::optional<AttributedText> named =
        RtfReader::read("{\\rtf1{\\fonttbl\\f0 " + longName + ";}\\deff0\\deff0\\f0 x\\deff1\\deff0 y}");
    ASSERT_TRUE(named.has_value());
    EXPECT_EQ(named->text(), u"xy"_s);
    EXPECT_EQ(named->attributesAt(0).font->family, QString(256, u'N'));
    EXPECT_EQ(named->attributesAt(1).font->family, QString(256, u'N'));

    // The field has two results, so the test also shows that both are kept as text and that
    // neither gets a link.
    const QByteArray longTarget = "https://example.com/" + QByteArray(100000, 'a');
    const std::optional<AttributedText> linked =
        RtfReader::read("{\\rtf1{\\field{\\*\\fldinst{HYPERLINK \"" + longTarget + "\"}}{\\fldrslt a}{\\fldrslt b}}}");
    ASSERT_TRUE(linked.has_value());
    EXPECT_EQ(linked->text(), u"ab"_s);
    // A cut target would be another address: the field's text is kept, as no link.
    EXPECT_EQ(linked->attributesAt(0).link, QString());
    EXPECT_EQ(linked->attributesAt(1).link, QString());
}

TEST(RtfReaderTest, FormattingEndsWithItsGroupAndPlainResetsIt)
{
    // \fs40 is 20 points. The c after the group is back to Helvetica 12 with no traits, and \plain
    // takes both the bold and the Georgia away from e without any group ending.
    const std::optional<AttributedText> text = RtfReader::read(
        R"({\rtf1{\fonttbl\f0 Helvetica;\f1 Georgia;}{\colortbl;\red1\green2\blue3;}a{\f1\b\i\ul\strike\cf1\fs40 b}c\b\f1 d\plain e})");
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(
        test::describe(*text),
        uR"("a"[Helvetica 12] "b"[Georgia 20 b i u s #010203] "c"[Helvetica 12] "d"[Georgia 12 b] "e"[Helvetica 12])"_s);
}
