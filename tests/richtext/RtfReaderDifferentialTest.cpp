/*
 * Compares RtfReader with the reference reader on thousands of generated documents. RandomRtf
 * strings together fragments picked by a seeded generator, with little regard for whether they fit
 * together, so the documents range from well formed to broken. The test feeds each one to both
 * readers and requires the same verdict on whether it is RTF at all, then the same text and the
 * same attributes. It has no expected values of its own: agreement is all it checks.
 */
#include "ReferenceRtfReader.h"

#include "richtext/RtfReader.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace kestrelay;

namespace {

// Random documents made of what writers put into RTF: tables of fonts and colours (plain and
// expanded), formatting words that switch back and forth, groups, fields with links, escapes in
// code page 1252 and \u with and without fallbacks, halves of surrogate pairs, skipped and
// unknown destinations, binary data, and now and then a document cut short or unbalanced.
class RandomRtf
{
public:
    // The seed alone decides the document, so a failing seed can be run again. Adding, removing or
    // reordering draws changes what every seed stands for.
    explicit RandomRtf(quint32 seed)
        : m_random(seed)
    {}

    QByteArray document()
    {
        // The third opening puts white space before the brace and names default font 1 before any
        // font table has been seen.
        QByteArray rtf = pick({"{\\rtf1", "{\\rtf1\\ansi\\ansicpg1252\\cocoartf2709", " \r\n{\\rtf1\\deff1"});
        if (chance(4))
            rtf += "{\\fonttbl\\f0\\fswiss\\fcharset0 Helvetica;\\f1\\fnil Georgia-BoldItalic;"
                   "\\f2\\froman Times New Roman;\\f3 Odd\\'3bName;}";
        if (chance(3))
            rtf += "{\\colortbl;\\red51\\green102\\blue153;\\red255\\green0\\blue0;}";
        if (chance(3))
            rtf += "{\\*\\expandedcolortbl;;\\cssrgb\\c20000\\c40000\\c60000;\\csgray\\c50000;}";
        const int pieces = int(m_random.bounded(80));
        for (int i = 0; i < pieces; ++i)
            rtf += piece();
        rtf += "}";
        // The bound is one more than the size, so the cut can fall anywhere from an empty document
        // to the whole one, final brace included.
        if (chance(8))
            rtf.truncate(qsizetype(m_random.bounded(quint32(rtf.size()) + 1)));
        return rtf;
    }

private:
    QByteArray piece()
    {
        // Twelve equally likely values: 0 and 1 share the plain text, which makes it twice as
        // frequent as the other kinds, and 11 falls to the default.
        switch (m_random.bounded(12)) {
        case 0:
        case 1:
            return pick({"Hej ", "tack f", "r allt", "Kundnummer 42; ", "{{F\\'f6rnamn}}", "a", " "});
        case 2:
            return pick({"\\'e5", "\\'f6", "\\'96", "\\'80", "\\'3b", "\xe5", "\\\\", "\\{", "\\}", "\\~", "\\-", "\\_",
                         "\\\n", "\r\n"});
        case 3:
            return pick({"\\u246?", "\\u8364 ", "\\u-10179?", "\\u-8704?", "\\u-10179?\\u-8704?", "\\u55357\\u56832",
                         "\\uc0\\u246 ", "\\uc2\\u246 xy", "\\u70000?", "\\u-40000?"});
        case 4:
            return pick({"\\b ", "\\b0 ", "\\i ", "\\i0 ", "\\ul ", "\\ulnone ", "\\uldb ", "\\strike ", "\\strike0 ",
                         "\\plain "});
        case 5:
            return pick({"\\f0 ", "\\f1 ", "\\f2 ", "\\f3 ", "\\f9 ", "\\fs20 ", "\\fs28 ", "\\fs0 ", "\\cf0 ",
                         "\\cf1 ", "\\cf2 ", "\\cf3 ", "\\deff2 ", "\\deff0 "});
        case 6:
            return pick({"\\pard ", "\\qc ", "\\qr ", "\\qj ", "\\ql ", "\\li720 ", "\\fi-360 ", "\\ri100 ", "\\sb120 ",
                         "\\sa240 ", "\\sl-300 ", "\\sl360\\slmult1 ", "\\slleading40 ", "\\slminimum200 "});
        case 7:
            return pick({"\\par\n", "\\par ", "\\tab ", "\\line ", "\\emdash ", "\\bullet ", "\\rquote ", "\\page ",
                         "\\cell ", "\\row "});
        case 8:
            // The lone braces unbalance the document: an extra closing one can end it while more
            // pieces follow.
            return pick({"{", "}", "{\\b fet}", "{\\i\\fs32 stor}", "{{{\\ul djup}}}", "{\\cf1 f\\'e4rg}"});
        case 9:
            return pick({"{\\field{\\*\\fldinst{HYPERLINK \"https://example.com/a\"}}{\\fldrslt{\\ul l\\'e4nk}}}",
                         "{\\field{\\fldinst HYPERLINK \\\\l \"x\" \"https://example.com/b\"}{\\fldrslt text}}",
                         "{\\field{\\*\\fldinst{PAGE}}{\\fldrslt 1}}", "{\\fldrslt lost}",
                         "{\\field{\\*\\fldinst{ hyperLink \"https://example.com/c\"}}{\\fldrslt c}}",
                         "{\\field{\\*\\fldinst{HYPERLIN\\u8490 ? \"https://example.com/k\"}}{\\fldrslt k}}",
                         "{\\field{\\*\\fldinst{HYPERLIN}}{\\fldrslt short}}",
                         "{\\field{\\*\\fldinst{HYPERLINK https://x.se}}{\\*\\fldrslt a}{\\fldrslt b}}"});
        case 10:
            // The four bytes after "\bin4 " are {}\}, which must be passed over as data; read as
            // markup, they would upset the count of groups.
            return pick({"{\\*\\unknown hidden}", "{\\info{\\title Titel}}", "{\\stylesheet{\\s0 Normal;}}",
                         "{\\pict\\bin4 {}\\}x}", "\\bin2 ab", "\\unknownword12 ", "\\*", "{\\*\\fldrslt ok}",
                         "{\\header sidhuvud}"});
        default:
            // The unfinished escapes at the end of this list join with whatever the next piece
            // begins with, or with the closing brace.
            return pick({"{\\fonttbl\\f4 Late;}", "{\\colortbl;\\red1\\green2\\blue3;}", "\\f4 ", "\\uc1 ", "\\b2 ",
                         "\\fs99999999999 ", "\\u", "\\", "\\'", "\\'4"});
        }
    }

    QByteArray pick(std::initializer_list<const char *> options)
    {
        return QByteArray(*(options.begin() + m_random.bounded(int(options.size()))));
    }

    bool chance(int oneIn) { return m_random.bounded(oneIn) == 0; }

    QRandomGenerator m_random;
};

TEST(RtfReaderDifferentialTest, ReadsRandomDocumentsLikeTheReferenceReader)
{
    for (quint32 seed = 1; seed <= 3000; ++seed) {
        const QByteArray rtf = RandomRtf(seed).document();
        // Puts the seed and the full document into any failure message below.
        SCOPED_TRACE(testing::Message() << "seed " << seed << ": " << rtf.toStdString());
        const std::optional<AttributedText> expected = test::referenceRtfRead(rtf);
        const std::optional<AttributedText> read = RtfReader::read(rtf);
        // Checked before the values are used: once both agree, a null result in one means null in
        // the other, and the loop moves on.
        ASSERT_EQ(read.has_value(), expected.has_value());
        if (!read)
            continue;
        // The text is compared on its own first, so a failure tells wrong characters from wrong
        // formatting.
        ASSERT_EQ(read->text(), expected->text());
        ASSERT_EQ(*read, *expected);
    }
}

} // namespace
