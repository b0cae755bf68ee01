/*
 * Checks the output of RtfWriter against exact bytes, by reading it back with RtfReader, and by
 * writing what was read once more. Small helpers build the input as runs of text with attributes.
 * Where the format cannot hold a value exactly, the tests compare the bytes of two saves instead
 * of the attributes.
 */
#include "richtext/RtfWriter.h"
#include "richtext/RtfReader.h"

#include "TextTestSupport.h"

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

// The default paragraph style is set because text read from RTF carries one; without it, the tests
// that compare whole texts would find a difference.
TextAttributes font(const QString &family, double size, bool bold = false, bool italic = false)
{
    TextAttributes a;
    a.font = TextFont{family, size, bold, italic};
    a.paragraphStyle = ParagraphStyle{};
    return a;
}

// Takes the attributes by value, so a shared base such as `georgia` stays unchanged for the next
// run.
TextAttributes with(TextAttributes a, const std::function<void(TextAttributes &)> &change)
{
    change(a);
    return a;
}

AttributedText build(std::initializer_list<std::pair<QString, TextAttributes>> pieces)
{
    AttributedTextBuilder b;
    for (const auto &[text, attributes] : pieces)
        b.append(text, attributes);
    return b.take();
}

} // namespace

TEST(RtfWriterTest, WritesTablesThenOnlyTheControlWordsThatChange)
{
    const TextAttributes georgia = font(u"Georgia"_s, 14);
    const AttributedText text = build({
        {u"Hej {{Förnamn}}!\r\nTab\there "_s, georgia},
        {u"fet \U0001F600"_s,
         with(georgia,
              [](TextAttributes &a) {
                  a.font->bold = true;
                  a.color = QColor(255, 136, 0);
              })},
        {u"länk"_s,
         with(georgia,
              [](TextAttributes &a) {
                  a.link = u"https://example.com/?q=\"x\""_s;
                  a.underline = true;
              })},
        {u" slut\n"_s, font(u"Times New Roman"_s, 12.25, false, true)},
    });
    const QByteArray expected =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\n"
        "{\\fonttbl\\f0\\fnil\\fcharset0 Georgia;\\f1\\fnil\\fcharset0 Times New Roman;}\n"
        "{\\colortbl;\\red255\\green136\\blue0;}\n"
        "\\pard\\f0\\fs28 Hej \\{\\{F\\u246?rnamn\\}\\}!\\u13?\\par\n"
        "Tab\\tab here \\b\\cf1 fet \\u-10179?\\u-8704?"
        "{\\field{\\*\\fldinst{HYPERLINK \"https://example.com/?q=%22x%22\"}}{\\fldrslt \\b0\\ul\\cf0 l\\u228?nk}}"
        "\\f1\\fs25\\b0\\i\\cf0  slut\\par\n"
        "}";
    EXPECT_EQ(RtfWriter::write(text), expected);
}

TEST(RtfWriterTest, ValuesNeverBecomeControlWordsOrLinks)
{
    // Left unescaped, these would switch formatting, open a field, or open and close groups in the
    // wrong place.
    const QStringList hostile = {
        u"\\par\\b {\\field{\\*\\fldinst{HYPERLINK \"https://evil.example\"}}{\\fldrslt klick}}"_s,
        u"}{\\rtf1 \\'41\\u65?"_s,
        u"\\"_s,
        u"{"_s,
        u"end}"_s,
    };
    for (const QString &value : hostile) {
        SCOPED_TRACE(value.toStdString());
        const AttributedText text =
            build({{u"Hej "_s, font(u"Helvetica"_s, 12)}, {value, font(u"Helvetica"_s, 12, true)}});
        const std::optional<AttributedText> back = RtfReader::read(RtfWriter::write(text));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, text);
        for (const AttributeRun &run : back->runs())
            EXPECT_TRUE(run.attributes.link.isEmpty());
    }
}

TEST(RtfWriterTest, WritingReadingAndWritingAgainGivesTheSameBytes)
{
    const TextAttributes helvetica = font(u"Helvetica"_s, 12);
    struct Case
    {
        const char *name;
        AttributedText text;
    };
    // Some values cannot come back exactly: 12.3 points is no whole number of half points, and
    // fromRgbF keeps finer steps than the 0 to 255 of \red. The _s literals carry their length, so
    // U+0000 stays inside the text instead of ending it.
    const Case cases[] = {
        {"empty", AttributedText()},
        {"plain", AttributedText(u"Hej"_s, helvetica)},
        {"bold, italic, underline, strikethrough",
         build({{u"b"_s, font(u"Arial"_s, 12, true)},
                {u"i"_s, font(u"Arial"_s, 12, false, true)},
                {u"bi"_s, font(u"Arial"_s, 12, true, true)},
                {u"u"_s, with(helvetica, [](TextAttributes &a) { a.underline = true; })},
                {u"s"_s, with(helvetica, [](TextAttributes &a) { a.strikethrough = true; })}})},
        {"colours, repeated and back to none",
         build({{u"r"_s, with(helvetica, [](TextAttributes &a) { a.color = QColor(200, 0, 0); })},
                {u"g"_s, with(helvetica, [](TextAttributes &a) { a.color = QColor(0, 128, 0); })},
                {u"r"_s, with(helvetica, [](TextAttributes &a) { a.color = QColor(200, 0, 0); })},
                {u"none"_s, helvetica}})},
        {"colour with more precision than the format keeps",
         AttributedText(
             u"x"_s, with(helvetica, [](TextAttributes &a) { a.color = QColor::fromRgbF(0.1234f, 0.5f, 0.9999f); }))},
        {"links side by side and inside formatting",
         build({{u"a"_s, with(helvetica, [](TextAttributes &a) { a.link = u"https://a.se"_s; })},
                {u"b"_s, with(font(u"Helvetica"_s, 12, true), [](TextAttributes &a) { a.link = u"https://a.se"_s; })},
                {u"c"_s, with(helvetica, [](TextAttributes &a) { a.link = u"mailto:x@b.se"_s; })},
                {u"\n"_s, helvetica}})},
        {"link target with quotes and non-ASCII",
         AttributedText(u"l"_s, with(helvetica, [](TextAttributes &a) { a.link = u"https://ö.se/\"q\" {x}\\"_s; }))},
        {"non-BMP text and controls", AttributedText(u"\U0001F44B\u0000\u0007\u007F\u00A0\u2028\uFFFF"_s, helvetica)},
        {"CR LF stays two characters", AttributedText(u"a\r\nb\rc\n\r\n"_s, helvetica)},
        {"text without font or paragraph style", AttributedText(u"bare"_s)},
        {"family names with markup characters", AttributedText(u"x"_s, font(u"Fancy;{Font}\\ Ä"_s, 13))},
        {"odd sizes",
         build(
             {{u"a"_s, font(u"Verdana"_s, 12.3)}, {u"b"_s, font(u"Verdana"_s, 0)}, {u"c"_s, font(u"Verdana"_s, 1e9)}})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray first = RtfWriter::write(c.text);
        const std::optional<AttributedText> read = RtfReader::read(first);
        ASSERT_TRUE(read.has_value());
        // The text must come back whole. Attributes are not compared, since the first save may
        // round them; equal bytes show that the rounding settles after one pass.
        EXPECT_EQ(read->text(), c.text.text());
        EXPECT_EQ(RtfWriter::write(*read), first);
    }
}

// A body read from elsewhere may change on its first save, never on the next: reading what the
// writer wrote gives text that the writer writes to the same bytes.
TEST(RtfWriterTest, ASecondSaveOfReadTextGivesTheSameBytes)
{
    struct Case
    {
        const char *name;
        QByteArray rtf;
    };
    // With \slmult1, \sl counts 240 to a line, so -240 stands for a multiple of -1.
    const Case cases[] = {
        {"font name with a line break before a style suffix", "{\\rtf1{\\fonttbl\\f0 Foo\\par -Bold;}\\f0 x}"},
        {"font name with white space before a style suffix", "{\\rtf1{\\fonttbl\\f0 Foo\\tab-Bold;}\\f0 x}"},
        {"PostScript name whose base still looks like one", "{\\rtf1{\\fonttbl\\f0 FooMTMT;}\\f0 x}"},
        {"style suffix inside the family part", "{\\rtf1{\\fonttbl\\f0 Foo-Bold-Italic;}\\f0 x}"},
        {"negative line height multiple", "{\\rtf1\\pard\\sl-240\\slmult1 x\\par y}"},
        {"paragraph controls the writer cannot express", "{\\rtf1\\pard\\sl-999999999\\slmult1\\qc x}"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<AttributedText> read = RtfReader::read(c.rtf);
        ASSERT_TRUE(read.has_value());
        // The input bytes stay out of the comparison; only the two saves have to match.
        const QByteArray first = RtfWriter::write(*read);
        const std::optional<AttributedText> again = RtfReader::read(first);
        ASSERT_TRUE(again.has_value());
        EXPECT_EQ(RtfWriter::write(*again).toStdString(), first.toStdString());
    }
}

// Field instructions are read up to a cap: a link at it survives, one past it is neither read nor
// written, so a second save gives the bytes of the first whichever way the link came in.
TEST(RtfWriterTest, ALinkPastTheFieldInstructionCapIsStableAcrossSaves)
{
    const TextAttributes helvetica = font(u"Helvetica"_s, 12);
    const qsizetype cap = RtfReader::maxFieldInstructionLength;
    // The cap counts the whole instruction: HYPERLINK, a space and two quotes take 9 + 1 + 2 = 12
    // characters of it.
    const qsizetype around = 12; // HYPERLINK "…"
    // The address before the padding is 19 characters, so 12 + 19 + (cap - 31) is exactly `cap`.
    // If the address changes, the 19 must follow.
    const QString atCap = u"https://exempel.se/"_s + QString(cap - around - 19, u'a');
    struct Case
    {
        const char *name;
        QString link;
        bool kept;
    };
    // A quote grows from one character to three as %22: the third link has atCap.size() - 1
    // characters but takes atCap.size() + 1 when written, one past the cap.
    const Case cases[] = {
        {"exactly at the cap", atCap, true},
        {"one past the cap", atCap + u'a', false},
        {"at the cap once its quote is percent-encoded", atCap.left(atCap.size() - 2) + u'"', false},
        {"far past the cap", QString(3 * cap, u'b'), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const AttributedText text =
            build({{u"Läs "_s, helvetica}, {u"mer"_s, with(helvetica, [&](auto &a) { a.link = c.link; })}});
        const QByteArray first = RtfWriter::write(text);
        const std::optional<AttributedText> read = RtfReader::read(first);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->text(), u"Läs mer"_s);
        EXPECT_EQ(read->attributesAt(5).link, c.kept ? c.link : QString());
        // When the link is dropped, `*read` has none, so equal bytes mean that the first save
        // already left the field out.
        EXPECT_EQ(RtfWriter::write(*read), first);

        // The same link from another program's document, with the instruction as it wrote it.
        QString escaped = c.link;
        escaped.replace(u'"', u"%22"_s);
        // "Las " is as long as "Läs ", four characters, so position 5 lies inside the linked "mer"
        // in both documents.
        const QByteArray foreign =
            "{\\rtf1 Las {\\field{\\*\\fldinst{HYPERLINK \"" + escaped.toUtf8() + "\"}}{\\fldrslt mer}}}";
        const std::optional<AttributedText> foreignRead = RtfReader::read(foreign);
        ASSERT_TRUE(foreignRead.has_value());
        const QByteArray saved = RtfWriter::write(*foreignRead);
        const std::optional<AttributedText> savedRead = RtfReader::read(saved);
        ASSERT_TRUE(savedRead.has_value());
        // Compared with its own save and not with `first`, as this document has other text and
        // names no font.
        EXPECT_EQ(RtfWriter::write(*savedRead), saved);
        EXPECT_EQ(savedRead->attributesAt(5).link.isEmpty(), !c.kept);
    }
}

TEST(RtfWriterTest, ReadsBackWhatItWrote)
{
    const TextAttributes helvetica = font(u"Helvetica"_s, 12);
    // Whole texts can be compared because the format holds these values exactly: 12 and 15 points
    // are 24 and 30 half points, and the colour parts are whole numbers up to 255.
    const AttributedText text = build({
        {u"Hej "_s, helvetica},
        {u"Åsa"_s,
         with(font(u"Georgia"_s, 15, true, true),
              [](TextAttributes &a) {
                  a.color = QColor(1, 2, 3);
                  a.underline = true;
              })},
        {u"\t"_s, helvetica},
        {u"länk"_s,
         with(helvetica,
              [](TextAttributes &a) {
                  a.link = u"https://a.se/ä"_s;
                  a.strikethrough = true;
              })},
        {u"\r\n"_s, helvetica},
    });
    const std::optional<AttributedText> back = RtfReader::read(RtfWriter::write(text));
    ASSERT_TRUE(back.has_value());
    // Gives a readable difference first. It shortens a changed paragraph style to "para", so the
    // full comparison below covers what it leaves out.
    EXPECT_EQ(test::describe(*back), test::describe(text));
    EXPECT_EQ(*back, text);
}

TEST(RtfWriterTest, WritesParagraphStylesAtParagraphStarts)
{
    ParagraphStyle centred;
    centred.alignment = TextAlignment::Center;
    centred.paragraphSpacing = 12;
    centred.lineHeightMultiple = 1.5;
    centred.headIndent = 10;
    centred.firstLineHeadIndent = 20;
    const TextAttributes plain = font(u"Helvetica"_s, 12);
    const AttributedText text = build({{u"a\n"_s, plain},
                                       {u"b\n"_s, with(plain, [&](TextAttributes &a) { a.paragraphStyle = centred; })},
                                       {u"c"_s, plain}});
    const QByteArray rtf = RtfWriter::write(text);
    // Lengths are in twentieths of a point: a spacing of 12 becomes \sa240 and an indent of 10
    // \li200. \fi is relative to \li, so a first line at 20 gives (20 - 10) * 20 = 200. A line
    // height of 1.5 is 1.5 * 240 = 360. For "c" a bare \pard is enough, since it resets the style.
    EXPECT_TRUE(rtf.contains("a\\par\n\\pard\\qc\\li200\\fi200\\sa240\\sl360\\slmult1 b\\par\n\\pard c}"))
        << rtf.constData();
    const std::optional<AttributedText> back = RtfReader::read(rtf);
    ASSERT_TRUE(back.has_value());
    // Position 2 is "b" and position 4 is "c"; the second check fails if the centred style runs on
    // into the next paragraph.
    EXPECT_EQ(back->attributesAt(2).paragraphStyle, centred);
    EXPECT_EQ(back->attributesAt(4).paragraphStyle, ParagraphStyle{});
}
