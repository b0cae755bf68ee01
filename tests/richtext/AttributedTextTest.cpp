/*
 * Checks a text kept as one string plus runs of attributes, with positions counted in UTF-16
 * units. Edits start from greeting(), whose runs are plain 0 to 4, bold 4 to 12 and red 12 to 13,
 * and expectRuns() compares what comes out. Behind the cases stand a few rules: equal neighbouring
 * runs are merged, positions and ranges are cut to the text, and an edit returns a new text and
 * leaves the old one alone.
 */
#include "richtext/AttributedText.h"

#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

// The base for bold() and red(), which each change one attribute of it. Several expected results
// rely on that, such as a recoloured "!" becoming equal to recoloured plain text.
TextAttributes plain()
{
    TextAttributes a;
    a.font = TextFont{u"Helvetica"_s, 12, false, false};
    return a;
}

TextAttributes bold()
{
    TextAttributes a = plain();
    // The font is optional; this access relies on plain() having set it.
    a.font->bold = true;
    return a;
}

TextAttributes red()
{
    TextAttributes a = plain();
    a.color = QColor(255, 0, 0);
    return a;
}

// "Hej " plain, "{{Namn}}" bold, "!" red.
AttributedText greeting()
{
    AttributedTextBuilder b;
    b.append(u"Hej ", plain());
    b.append(u"{{Namn}}", bold());
    b.append(u"!", red());
    return b.take();
}

struct RunShape
{
    qsizetype start;
    qsizetype length;
    TextAttributes attributes;
};

// A failed assert leaves only this helper, not the calling test. It keeps the loop from reading
// past the shorter list.
void expectRuns(const AttributedText &text, const QList<RunShape> &expected)
{
    ASSERT_EQ(text.runs().size(), expected.size()) << text.text().toStdString();
    for (qsizetype i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(text.runs().at(i).start, expected.at(i).start);
        EXPECT_EQ(text.runs().at(i).length, expected.at(i).length);
        EXPECT_TRUE(text.runs().at(i).attributes == expected.at(i).attributes);
    }
}

} // namespace

TEST(AttributedTextTest, PlainTextTakesOneRunAndEmptyTextNone)
{
    const AttributedText text(u"a\r\nb"_s, bold());
    EXPECT_EQ(text.length(), 4); // CR LF stays two characters
    expectRuns(text, {{0, 4, bold()}});

    // The bold given here has no character to sit on and is dropped, so the result equals a
    // default-made text.
    const AttributedText empty(QString(), bold());
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_TRUE(empty.runs().isEmpty());
    EXPECT_EQ(empty, AttributedText());
    EXPECT_TRUE(empty.attributesAt(0) == TextAttributes{});
}

TEST(AttributedTextTest, BuilderMergesEqualNeighboursSoEqualTextsCompareEqual)
{
    AttributedTextBuilder pieces;
    pieces.append(u"Hej ", plain());
    // The token is split inside its name, with an empty red piece between the halves. All of it
    // must still come out as the single bold run 4 to 12.
    pieces.append(u"{{Na", bold());
    pieces.append(u"", red()); // nothing appended, nothing recorded
    pieces.append(u"mn}}", bold());
    pieces.append(QChar(u'!'), red());
    const AttributedText built = pieces.take();

    EXPECT_EQ(built, greeting());
    expectRuns(built, {{0, 4, plain()}, {4, 8, bold()}, {12, 1, red()}});
    // Same characters, other attributes: equality covers the runs too.
    EXPECT_NE(built, AttributedText(built.text(), plain()));
    EXPECT_EQ(pieces.length(), 0); // take() leaves the builder empty
}

TEST(AttributedTextTest, AttributesAtClampsThePosition)
{
    const AttributedText text = greeting();
    struct Case
    {
        qsizetype position;
        TextAttributes expected;
    };
    // The text has 13 units, so 12 is the last valid position. Position 13 and anything beyond
    // read the last character, and negative positions read the first.
    const Case cases[] = {{-3, plain()}, {0, plain()}, {3, plain()}, {4, bold()},
                          {11, bold()},  {12, red()},  {13, red()},  {500, red()}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_TRUE(text.attributesAt(c.position) == c.expected);
    }
}

TEST(AttributedTextTest, ReplacementTakesTheAttributesOfTheGivenPosition)
{
    // `attributesFrom` is a position in the text before the replacement, so 4 means the token's
    // bold even when the token itself is being replaced.
    struct Case
    {
        const char *name;
        qsizetype start, length;
        QString replacement;
        qsizetype attributesFrom;
        QString text;
        QList<RunShape> runs;
    };
    // The runs after the replaced range move by the difference in length: "Åsa" for the 8 units of
    // "{{Namn}}" takes "!" from 12 to 7. The emoji is a surrogate pair, two units, so there "!"
    // lands at 6. In the last case 12 + 99 is cut to 13, and the bold "?" joins the token's run,
    // giving 8 + 1 = 9.
    const Case cases[] = {
        {"token value takes the token's attributes",
         4,
         8,
         u"Åsa"_s,
         4,
         u"Hej Åsa!"_s,
         {{0, 4, plain()}, {4, 3, bold()}, {7, 1, red()}}},
        {"empty value removes the token", 4, 8, QString(), 4, u"Hej !"_s, {{0, 4, plain()}, {4, 1, red()}}},
        {"value with the attributes of a neighbour merges into it",
         4,
         8,
         u"du"_s,
         0,
         u"Hej du!"_s,
         {{0, 6, plain()}, {6, 1, red()}}},
        {"non-BMP value counts two units per character",
         4,
         8,
         u"\U0001F600"_s,
         4,
         u"Hej \U0001F600!"_s,
         {{0, 4, plain()}, {4, 2, bold()}, {6, 1, red()}}},
        {"CR LF value stays two characters",
         12,
         1,
         u"\r\n"_s,
         12,
         u"Hej {{Namn}}\r\n"_s,
         {{0, 4, plain()}, {4, 8, bold()}, {12, 2, red()}}},
        {"range past the end is clamped", 12, 99, u"?"_s, 4, u"Hej {{Namn}}?"_s, {{0, 4, plain()}, {4, 9, bold()}}},
    };
    const AttributedText original = greeting();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const AttributedText result = original.replaced(c.start, c.length, c.replacement, c.attributesFrom);
        EXPECT_EQ(result.text(), c.text);
        expectRuns(result, c.runs);
    }
    EXPECT_EQ(original, greeting()); // a value: editing made new texts
}

TEST(AttributedTextTest, EditorReplacementTakesTheFirstReplacedOrPrecedingCharacter)
{
    const AttributedText text = greeting();
    // Replacing "{{" takes the token's bold; typing at 12 (after the token) continues the bold;
    // typing at 0 takes the first character's attributes.
    EXPECT_TRUE(text.replaced(4, 2, u"X"_s).attributesAt(4) == bold());
    // Length 0 makes this an insertion. Position 12 holds the red "!", yet the X takes its
    // attributes from character 11 before it.
    EXPECT_TRUE(text.replaced(12, 0, u"X"_s).attributesAt(12) == bold());
    // Nothing comes before position 0, so the character that stands there is used instead.
    EXPECT_TRUE(text.replaced(0, 0, u"X"_s).attributesAt(0) == plain());
    EXPECT_EQ(AttributedText().replaced(0, 0, u"X"_s), AttributedText(u"X"_s));
}

TEST(AttributedTextTest, RichReplacementAndAppendKeepTheirOwnAttributes)
{
    const AttributedText value(u"Åsa"_s, red());
    // No position for the attributes is given, as the value brings its own. The red "Åsa" at 4 to
    // 7 then meets the red "!" at 7, and the two become one run of 4.
    const AttributedText result = greeting().replaced(4, 8, value);
    EXPECT_EQ(result.text(), u"Hej Åsa!"_s);
    expectRuns(result, {{0, 4, plain()}, {4, 4, red()}}); // "Åsa" and "!" are both red

    const AttributedText joined = AttributedText(u"a"_s, plain()).appended(u"b"_s, plain());
    expectRuns(joined, {{0, 2, plain()}});
    EXPECT_EQ(greeting().appended(AttributedText()), greeting());
    EXPECT_EQ(AttributedText().appended(greeting()), greeting());
}

TEST(AttributedTextTest, RangesAndSlicesAreCutToTheText)
{
    const AttributedText text = greeting();
    // Covers 2 to 6 and cuts both runs at its edges. The starts still count from the beginning of
    // the whole text, unlike those of mid() below.
    const QList<AttributeRun> runs = text.runs(2, 4);
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs.at(0), (AttributeRun{2, 2, plain()}));
    EXPECT_EQ(runs.at(1), (AttributeRun{4, 2, bold()}));
    EXPECT_TRUE(text.runs(13, 5).isEmpty());
    EXPECT_EQ(text.runs(-5, 100), text.runs());

    // Only 13 - 10 = 3 units are left to take, and in the slice they count from 0.
    const AttributedText slice = text.mid(10, 50);
    EXPECT_EQ(slice.text(), u"}}!"_s);
    expectRuns(slice, {{0, 2, bold()}, {2, 1, red()}});
}

TEST(AttributedTextTest, SettingOneAttributeOverARangeKeepsTheOthers)
{
    const QColor blue(0, 0, 255);
    // 2 + 11 reaches the end at 13, so the plain run is split at 2 and the red "!" turns blue as
    // well.
    const AttributedText result = greeting().withColor(2, 11, blue);
    TextAttributes plainBlue = plain();
    plainBlue.color = blue;
    TextAttributes boldBlue = bold();
    boldBlue.color = blue;
    // The two plainBlue runs stay apart because the bold one lies between them; only direct
    // neighbours merge.
    expectRuns(result, {{0, 2, plain()}, {2, 2, plainBlue}, {4, 8, boldBlue}, {12, 1, plainBlue}});

    // Setting back what was there merges the runs again.
    EXPECT_EQ(result.withColor(2, 2, std::nullopt)
                  .withAttributes(12, 1, red())
                  .withChangedAttributes(4, 8, [](TextAttributes &a) { a.color.reset(); }),
              greeting());
    // An empty range changes nothing and must not leave a split at 3 behind.
    EXPECT_EQ(greeting().withFont(3, 0, std::nullopt), greeting());
    EXPECT_EQ(greeting().withParagraphStyle(0, 13, ParagraphStyle{}).attributesAt(5).paragraphStyle, ParagraphStyle{});
}

TEST(AttributedTextTest, TrimmingDropsBlanksAndKeepsTheRestsAttributes)
{
    AttributedTextBuilder b;
    // U+00A0 is a no-break space and U+2028, below, a line separator: both count as blanks here,
    // not just the ASCII ones.
    b.append(u"\n \u00a0", red());
    b.append(u"Med vänlig hälsning", bold());
    b.append(u" \r\n\u2028", plain());
    const AttributedText trimmed = b.take().trimmed();
    EXPECT_EQ(trimmed.text(), u"Med vänlig hälsning"_s);
    // The run starts at 0 again once the three leading blanks are gone, and 19 is the length of
    // the words with their two inner spaces.
    expectRuns(trimmed, {{0, 19, bold()}});
    EXPECT_TRUE(AttributedText(u" \t\n"_s).trimmed().isEmpty());
    EXPECT_EQ(greeting().trimmed(), greeting());
}

TEST(AttributedTextTest, CopiesCanBeReadOnOtherThreads)
{
    const AttributedText original = greeting();
    QList<QFuture<QString>> futures;
    for (int i = 0; i < 8; ++i) {
        // Each task owns its copy and replaces the token in it with its own number, so a mix-up
        // between threads would show in the text.
        futures.append(
            QtConcurrent::run([copy = original, i] { return copy.replaced(4, 8, QString::number(i), 4).text(); }));
    }
    // result() blocks until its task has finished, so all eight are done before the original is
    // compared.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(futures[i].result(), u"Hej "_s + QString::number(i) + u"!"_s);
    EXPECT_EQ(original, greeting());
}
