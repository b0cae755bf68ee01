/*
 * Feeds the same seeded random texts to RtfWriter::write and test::referenceRtfWrite and demands
 * equal bytes. RandomText draws each text, run by run, from one generator; the test then reads the
 * bytes with RtfReader and compares both writers again on what comes back. A draw that is added,
 * removed or moved shifts those after it, so a seed then stands for another text.
 */
#include "ReferenceRtfWriter.h"

#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

// Random rich text made of what bodies hold and what the writer must escape: ASCII runs, braces
// and backslashes, letters beyond ASCII, characters beyond the BMP and halves of them, line
// feeds, CR, tabs and other control characters, over runs of fonts (with a semicolon in a name),
// sizes, traits, colours, links with quotes and control characters, and paragraph styles.
class RandomText
{
public:
    explicit RandomText(quint32 seed)
        : m_random(seed)
    {}

    AttributedText text()
    {
        AttributedTextBuilder builder;
        // The upper bound is exclusive, so there are 0 to 39 runs and a seed can give the empty
        // text.
        for (int runs = int(m_random.bounded(40)); runs > 0; --runs)
            builder.append(piece(), attributes());
        return builder.take();
    }

private:
    QString piece()
    {
        static const QStringList pieces{u"Hej "_s,
                                        u"tack för allt"_s,
                                        u"{{Förnamn}}"_s,
                                        u"\\"_s,
                                        u"{"_s,
                                        u"}"_s,
                                        u"\n"_s,
                                        u"\n\n"_s,
                                        u"\r\n"_s,
                                        u"\t"_s,
                                        u"\u0001"_s,
                                        u"\u007F"_s,
                                        u"åäö"_s,
                                        u"€–”"_s,
                                        u"😀"_s,
                                        QString(QChar(0xD83D)),
                                        QString(QChar(0xDE00)),
                                        u"日本語"_s,
                                        u"\u00A0"_s,
                                        u"x"_s,
                                        u" "_s,
                                        u"?"_s,
                                        u";"_s};
        QString text;
        // One to four fragments, so a backslash can land right before a brace, or a CR before a
        // line feed.
        for (int n = 1 + int(m_random.bounded(4)); n > 0; --n)
            text += pieces.at(qsizetype(m_random.bounded(quint32(pieces.size()))));
        return text;
    }

    bool chance(quint32 oneIn) { return m_random.bounded(oneIn) == 0; }

    TextAttributes attributes()
    {
        static const QStringList families{u"Helvetica"_s, u"Georgia"_s, u"Odd;Name"_s, u"Times New Roman"_s};
        TextAttributes a;
        // Sizes run from 4 to 14.5 in steps of 0.5, each a whole number of the half points that
        // \fs counts.
        if (!chance(6))
            a.font = TextFont{families.at(qsizetype(m_random.bounded(4u))), double(m_random.bounded(8u, 30u)) / 2,
                              chance(3), chance(4)};
        if (chance(3))
            a.color = QColor(int(m_random.bounded(256u)), 0x40, chance(2) ? 0 : 255);
        a.underline = chance(5);
        a.strikethrough = chance(9);
        if (chance(6))
            a.link = chance(2) ? u"https://example.com/?q=\"x\"\t"_s : u"https://example.com/å"_s;
        // On average a quarter of the runs get no paragraph style, half the default one and a
        // quarter a changed one.
        if (!chance(4)) {
            ParagraphStyle p;
            if (chance(3)) {
                p.alignment = TextAlignment(m_random.bounded(5u));
                p.headIndent = double(m_random.bounded(40u));
                // RTF indents are whole twentieths of a point, so steps of 0.01 give fractions
                // that both writers must treat alike; the 0.02 spacing below is 0.4 of a unit.
                p.firstLineHeadIndent = p.headIndent + 0.01 * m_random.bounded(100u);
                p.paragraphSpacing = chance(2) ? 6 : 0.02;
                p.lineHeightMultiple = chance(2) ? 1.5 : -1;
            }
            a.paragraphStyle = p;
        }
        return a;
    }

    QRandomGenerator m_random;
};

} // namespace

TEST(RtfWriterDifferentialTest, WritesTheBytesItAlwaysWrote)
{
    for (quint32 seed = 1; seed <= 2000; ++seed) {
        SCOPED_TRACE(seed);
        const AttributedText text = RandomText(seed).text();
        const QByteArray written = RtfWriter::write(text);
        // Fatal, so the test ends at the first seed that differs and the trace names it.
        ASSERT_EQ(written, test::referenceRtfWrite(text));
        // Written again from what it reads back, it gives the same bytes.
        const auto read = RtfReader::read(written);
        ASSERT_TRUE(read.has_value());
        ASSERT_EQ(RtfWriter::write(*read), test::referenceRtfWrite(*read));
    }
}
