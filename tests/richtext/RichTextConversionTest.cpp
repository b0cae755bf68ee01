/*
 * Checks the conversions between RTF, plain text and styled text that sit on top of RtfReader, and
 * the choice of fonts they depend on. Results are mostly compared through test::describe, which
 * shows each run's text with its font, traits and colour in brackets, so one string covers text,
 * run borders and formatting. The font tests replace the catalogue by a fake one, which makes
 * every step of the fallback reachable whatever fonts are installed. Most tests loop over a table
 * of cases, with SCOPED_TRACE naming the case that fails.
 */
#include "richtext/RichTextConversion.h"

#include "richtext/RtfReader.h"

#include "TextTestSupport.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

// A catalogue that knows only the families and face names it is given.
class FakeFontCatalogue : public FontCatalogue
{
public:
    QSet<QString> families;
    QSet<QString> names;

    // Hands back the traits it was asked for, so a result that kept bold and italic shows that the
    // family lookup succeeded.
    std::optional<TextFont> font(const QString &family, bool bold, bool italic, double size) const override
    {
        return families.contains(family) ? std::optional(TextFont{family, size, bold, italic}) : std::nullopt;
    }
    // Takes the traits from the name alone, so asking for "Georgia" gives the regular face
    // whatever the caller wanted.
    std::optional<TextFont> fontNamed(const QString &name, double size) const override
    {
        if (!names.contains(name))
            return std::nullopt;
        const FontFace face = fontFaceFromName(name);
        return TextFont{face.family, size, face.bold, face.italic};
    }
    // Has an answer for any size, under a family name no other path gives, so the last step of the
    // fallback can be told apart.
    TextFont systemFont(double size) const override { return TextFont{u"System"_s, size, false, false}; }
};

TextAttributes styled(const QString &family, double size, const QColor &color, bool bold = false, bool italic = false)
{
    TextAttributes a;
    a.font = TextFont{family, size, bold, italic};
    a.color = color;
    a.paragraphStyle = defaultMailParagraphStyle();
    return a;
}

} // namespace

TEST(RichTextConversionTest, SharedDefaultsAreHelvetica12AndTheZeroParagraphStyle)
{
    EXPECT_EQ(defaultMailFont(), (TextFont{u"Helvetica"_s, 12, false, false}));
    EXPECT_EQ(defaultMailParagraphStyle(), ParagraphStyle{});
    // Equal addresses show that both calls refer to one shared object rather than to a value built
    // for each call.
    EXPECT_EQ(&defaultMailFont(), &defaultMailFont());
}

TEST(RichTextConversionTest, UnreadableOrEmptyRtfGivesEmptyText)
{
    // The explicit length 3 is needed because the data starts with a NUL, at which a plain C
    // string would end. The last input is proper RTF holding only a font table, and so no text.
    for (const QByteArray &data : {QByteArray(), QByteArray("not rtf at all"), QByteArray("\x00\x01\x02", 3),
                                   QByteArray("{\\rtf1\\ansi{\\fonttbl\\f0 Helvetica;}}")}) {
        SCOPED_TRACE(data.toStdString());
        EXPECT_TRUE(attributedStringFromRTF(data).isEmpty());
        EXPECT_TRUE(plainTextFromRTF(data).isEmpty());
    }
}

TEST(RichTextConversionTest, ReadingGivesTheDefaultParagraphStyleEverywhere)
{
    struct Case
    {
        const char *file;
        QString expected;
    };
    const Case cases[] = {
        // One centred paragraph with spacing: every paragraph gets the default, fonts stay.
        {"mac-paragraphs.rtf", uR"("First paragraph\nCentred, with space after"[Verdana 11])"_s},
        {"wordpad.rtf", u"\"Hej\\n\"[Calibri 11] \"Blå text\"[Arial 11 #0000FF] \"\u2028rad\\n\\n\"[Calibri 11]"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(test::describe(attributedStringFromRTF(test::rtfFixture(c.file))), c.expected);
    }
    // Already the default everywhere: what was read comes back as it is.
    const QByteArray plain = test::rtfFixture("mac-plain.rtf");
    EXPECT_EQ(attributedStringFromRTF(plain), *RtfReader::read(plain));
    EXPECT_EQ(plainTextFromRTF(plain), u"Hej {{Förnamn}},\n\nVälkommen till vår träff!"_s);
}

TEST(RichTextConversionTest, PlainTextIsWrittenInTheNormalisedStyle)
{
    struct Case
    {
        const char *name;
        QString text;
        MailTextStyle style;
        QString expected;
    };
    // In the second case the unlisted family falls back to Helvetica, size 100 is brought down to
    // 36 and the unreadable colour becomes black. Empty text must still give a readable document,
    // as the checks on the RTF itself run for that case too.
    const Case cases[] = {
        {"style as given", u"Hej\nDå"_s, MailTextStyle{u"Georgia"_s, 14, u"#336699"_s},
         uR"("Hej\nDå"[Georgia 14 #336699])"_s},
        {"style normalised first", u"x"_s, MailTextStyle{u"Comic Sans MS"_s, 100, u"bad"_s},
         uR"("x"[Helvetica 36 #000000])"_s},
        {"empty text", QString(), MailTextStyle{}, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray rtf = rtfDataFromPlainText(c.text, c.style);
        ASSERT_TRUE(rtf.startsWith("{\\rtf1"));
        ASSERT_TRUE(RtfReader::read(rtf).has_value());
        EXPECT_EQ(test::describe(attributedStringFromRTF(rtf)), c.expected);
    }
}

TEST(RichTextConversionTest, FontResolutionFallsBackFamilyThenHelveticaThenSystem)
{
    FakeFontCatalogue catalogue;
    struct Case
    {
        const char *name;
        QSet<QString> families;
        QSet<QString> names;
        TextFont expected;
    };
    // Every case asks for Georgia, bold and italic, at 14 points; only the contents of the
    // catalogue differ. The traits survive just in the first, where the family itself is known.
    const Case cases[] = {
        {"family with traits", {u"Georgia"_s}, {}, TextFont{u"Georgia"_s, 14, true, true}},
        {"font named by the family text drops the traits",
         {},
         {u"Georgia"_s},
         TextFont{u"Georgia"_s, 14, false, false}},
        {"then Helvetica", {}, {u"Helvetica"_s}, TextFont{u"Helvetica"_s, 14, false, false}},
        {"then the system font", {}, {}, TextFont{u"System"_s, 14, false, false}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        catalogue.families = c.families;
        catalogue.names = c.names;
        EXPECT_EQ(resolvedMailFont(u"Georgia"_s, true, true, 14, catalogue), c.expected);
    }
    // The standard catalogue knows the five choices and nothing this machine may have installed.
    EXPECT_EQ(resolvedMailFont(u"Verdana"_s, true, false, 9), (TextFont{u"Verdana"_s, 9, true, false}));
    // Verdana keeps its bold, but the unlisted family ends up as regular Helvetica: the size is
    // carried over and the trait is not.
    EXPECT_EQ(resolvedMailFont(u"DejaVu Sans"_s, true, false, 9), (TextFont{u"Helvetica"_s, 9, false, false}));
}

TEST(RichTextConversionTest, RestylingKeepsTraitsAndReplacesColourAndParagraphWholesale)
{
    const QColor black(0, 0, 0);
    const QColor red(255, 0, 0);
    const MailTextStyle helvetica12{u"Helvetica"_s, 12, u"#000000"_s};
    // The text "Hej fet du" is 10 units long, in runs of 4, 3 and 3, so "fet" covers positions 4
    // to 6 and the case that colours position 5 changes only its middle letter.
    AttributedTextBuilder b;
    b.append(u"Hej ", styled(u"Helvetica"_s, 12, black));
    b.append(u"fet", styled(u"Helvetica"_s, 12, black, true));
    b.append(u" du", styled(u"Helvetica"_s, 12, black));
    const AttributedText matching = b.take();

    struct Case
    {
        const char *name;
        AttributedText text;
        MailTextStyle style;
        qsizetype location, length;
        bool changed;
        QString expected;
    };
    // In the normalising case Courier becomes Helvetica, 11.6 becomes 12 and " 000000" becomes
    // #000000, which the text already has, so no change is reported. A range from -5 with length
    // 10 ends at 5 and so covers all three letters of "abc", while one starting at 3 covers none.
    const Case cases[] = {
        {"everything already matches", matching, helvetica12, 0, 10, false,
         uR"("Hej "[Helvetica 12 #000000] "fet"[Helvetica 12 b #000000] " du"[Helvetica 12 #000000])"_s},
        {"one coloured run recolours the whole range", matching.withColor(5, 1, red), helvetica12, 0, 10, true,
         uR"("Hej "[Helvetica 12 #000000] "fet"[Helvetica 12 b #000000] " du"[Helvetica 12 #000000])"_s},
        {"a bold italic run keeps its traits in the new family and size",
         AttributedText(u"ab"_s, styled(u"Arial"_s, 20, black, true, true)),
         MailTextStyle{u"Georgia"_s, 14, u"#000000"_s}, 0, 2, true, uR"("ab"[Georgia 14 b i #000000])"_s},
        {"the style is normalised first", matching, MailTextStyle{u"Courier"_s, 11.6, u" 000000"_s}, 0, 10, false,
         uR"("Hej "[Helvetica 12 #000000] "fet"[Helvetica 12 b #000000] " du"[Helvetica 12 #000000])"_s},
        {"range starting before the text is clamped", AttributedText(u"abc"_s), helvetica12, -5, 10, true,
         uR"("abc"[Helvetica 12 #000000])"_s},
        {"range at the end changes nothing", AttributedText(u"abc"_s), helvetica12, 3, 5, false,
         uR"("abc"[- no-para])"_s},
        {"only the range is restyled", AttributedText(u"abcd"_s), MailTextStyle{u"Verdana"_s, 10, u"#00FF00"_s}, 1, 2,
         true, uR"("a"[- no-para] "bc"[Verdana 10 #00FF00] "d"[- no-para])"_s},
        {"a deviating paragraph style re-paragraphs the range",
         matching.withParagraphStyle(1, 1, ParagraphStyle{TextAlignment::Center}), helvetica12, 0, 10, true,
         uR"("Hej "[Helvetica 12 #000000] "fet"[Helvetica 12 b #000000] " du"[Helvetica 12 #000000])"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The style is applied in place, so a copy is changed and the case's own text stays for
        // the comparison below.
        AttributedText text = c.text;
        EXPECT_EQ(applyMailTextStyle(c.style, text, c.location, c.length), c.changed);
        EXPECT_EQ(test::describe(text), c.expected);
        if (!c.changed) {
            // A reported "no change" must mean that the whole value is equal, not only its
            // description.
            EXPECT_EQ(text, c.text);
        }
    }
}

TEST(RichTextConversionTest, RestylingFallsBackWhenTheCatalogueLacksTheFamily)
{
    FakeFontCatalogue catalogue;
    // Helvetica is known only as a font name, not as a family, so the bold of the original run is
    // lost on this path.
    catalogue.names = {u"Helvetica"_s};
    AttributedText text(u"x"_s, styled(u"Arial"_s, 12, QColor(0, 0, 0), true));
    EXPECT_TRUE(applyMailTextStyle(MailTextStyle{u"Georgia"_s, 14, u"#000000"_s}, text, 0, 1, catalogue));
    EXPECT_EQ(test::describe(text), uR"("x"[Helvetica 14 #000000])"_s);
}
