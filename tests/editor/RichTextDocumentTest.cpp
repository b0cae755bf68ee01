/*
 * Checks the translation between AttributedText and QTextDocument in both directions, including
 * line breaks, foreign formats and edits made in place. Tests build runs of text with the
 * attribute helpers, load them through setText and read them back through text or positionalText.
 * Results are mostly compared as describe strings, which print a run as its quoted text followed
 * by its font, traits and colour. Table rows get a fresh document or a fresh format, so no state
 * passes from one row to the next, and SCOPED_TRACE names the row that failed.
 */
#include "editor/RichTextDocument.h"

#include "EditorTestSupport.h"
#include "richtext/RtfWriter.h"
#include "richtext/TextTestSupport.h"

#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

// Leaves the colour unset, so describe prints a run such as [Helvetica 12] with no colour after
// the size.
TextAttributes font(const QString &family, double size, bool bold = false, bool italic = false)
{
    return attributesWith(TextFont{family, size, bold, italic});
}

TextAttributes colored(const QColor &color)
{
    TextAttributes a = font(u"Helvetica"_s, 12);
    a.color = color;
    return a;
}

// Sets colour and underline explicitly beside the link, so a round trip has to return them as well
// as the target.
TextAttributes linked(const QString &link)
{
    TextAttributes a = colored(QColor(0, 0, 238));
    a.underline = true;
    a.link = link;
    return a;
}

TextAttributes decorated(bool underline, bool strikethrough)
{
    TextAttributes a = font(u"Helvetica"_s, 12);
    a.underline = underline;
    a.strikethrough = strikethrough;
    return a;
}

// Uses a new document per call, so formats left by an earlier text cannot hide a loss in this one.
AttributedText throughDocument(const AttributedText &text)
{
    QTextDocument document;
    RichTextDocument::setText(document, text);
    return RichTextDocument::text(document);
}

} // namespace

// Guards stored messages against drifting: opening a text in the editor and saving it without an
// edit must not change a byte of its RTF.
TEST(RichTextDocumentTest, TextThroughTheDocumentGivesTheSameRtfBytes)
{
    struct Case
    {
        const char *name;
        AttributedText text;
    };
    const Case cases[] = {
        {"traits",
         pieces({{u"plain "_s, font(u"Helvetica"_s, 12)},
                 {u"bold "_s, font(u"Helvetica"_s, 12, true)},
                 {u"italic "_s, font(u"Helvetica"_s, 12, false, true)},
                 {u"both "_s, font(u"Helvetica"_s, 12, true, true)},
                 {u"under "_s, decorated(true, false)},
                 {u"struck"_s, decorated(false, true)}})},
        {"colour and no colour", pieces({{u"red "_s, colored(QColor(255, 0, 0))}, {u"none"_s, font(u"Arial"_s, 14)}})},
        {"a family this machine does not have",
         pieces({{u"Georgia "_s, font(u"Georgia"_s, 18)}, {u"nowhere"_s, font(u"Kestrel Display"_s, 11)}})},
        {"link", pieces({{u"Läs "_s, colored(QColor(0, 0, 0))}, {u"här"_s, linked(u"https://example.com/a?b=1"_s)}})},
        {"emoji", pieces({{u"Hej 👋🏽 och 🇸🇪!"_s, font(u"Verdana"_s, 12)}})},
        {"no-break space", pieces({{u"10\u00A0kr"_s, font(u"Helvetica"_s, 12)}})},
        {"a line and two empty ones", pieces({{u"a\n\n"_s, font(u"Helvetica"_s, 12)}})},
        {"a bold line feed",
         pieces({{u"a"_s, font(u"Helvetica"_s, 12)},
                 {u"\n"_s, font(u"Helvetica"_s, 12, true)},
                 {u"b"_s, font(u"Helvetica"_s, 12)}})},
        {"a line separator inside a paragraph", pieces({{u"a\u2028b"_s, font(u"Helvetica"_s, 12)}})},
        {"empty text", AttributedText()},
        {"stored by the mail client", attributedStringFromRTF(rtfFixture("mac-styles.rtf"))},
        {"a link and text from the mail client", attributedStringFromRTF(rtfFixture("mac-link-unicode.rtf"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // As the editor gets its text: from stored RTF.
        const QByteArray bytes = RtfWriter::write(c.text);
        // The reloaded text is the baseline, not c.text, so a change made by the RTF step itself
        // is not blamed on the document.
        const AttributedText loaded = attributedStringFromRTF(bytes);
        const AttributedText read = throughDocument(loaded);
        EXPECT_EQ(describe(read), describe(loaded));
        // The describe comparison above gives a readable difference; this one is strict. It also
        // requires rtfDataFromAttributedString and RtfWriter::write to produce the same bytes for
        // the same text.
        EXPECT_EQ(rtfDataFromAttributedString(read), bytes);
    }
}

// Checks the document's blocks and the text read back separately, so a break that is stored
// wrongly but read back right still fails.
TEST(RichTextDocumentTest, LineBreaksBecomeBlocksAndNonTextIsLeftOut)
{
    struct Case
    {
        const char *name;
        QString text;
        QStringList blocks;
        QString readBack;
    };
    // CR LF counts as one break, so the first row has four breaks and five blocks, and they read
    // back as \n whatever they were. Reading puts a break between blocks and none after the last:
    // the blocks "a" and "" give "a\n". U+2028 breaks a line without ending the paragraph, so it
    // opens no block. Qt uses U+FFFC, U+FDD0 and U+FDD1 for embedded objects and frame borders, so
    // they may not enter as text.
    const Case cases[] = {
        {"every kind of break", u"a\r\nb\rc\u2029d\ne"_s, {u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s}, u"a\nb\nc\nd\ne"_s},
        {"a CR LF at the end", u"a\r\n"_s, {u"a"_s, QString()}, u"a\n"_s},
        {"a line separator stays in its block", u"a\u2028b"_s, {u"a\u2028b"_s}, u"a\u2028b"_s},
        {"object and frame characters", u"a\uFFFCb\uFDD0c\uFDD1"_s, {u"abc"_s}, u"abc"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument document;
        RichTextDocument::setText(document, AttributedText(c.text, font(u"Helvetica"_s, 12)));
        EXPECT_EQ(blockTexts(document), c.blocks);
        EXPECT_EQ(RichTextDocument::text(document).text(), c.readBack);
    }
}

// The LF that is dropped carries Helvetica 12 and the CR Arial 20 bold, so the result shows which
// of the two gave the break its format.
TEST(RichTextDocumentTest, ABreakKeepsItsOwnAttributes)
{
    // The CR of a CR LF pair is the break that stays.
    const AttributedText text = pieces({{u"a"_s, font(u"Helvetica"_s, 12)},
                                        {u"\r"_s, font(u"Arial"_s, 20, true)},
                                        {u"\nb"_s, font(u"Helvetica"_s, 12)}});
    QTextDocument document;
    RichTextDocument::setText(document, text);
    EXPECT_EQ(describe(RichTextDocument::text(document)), uR"("a"[Helvetica 12] "\n"[Arial 20 b] "b"[Helvetica 12])"_s);
    // A break has no character run of its own in the document; its attributes live in the char
    // format of the block it opens, here the last one.
    EXPECT_EQ(RichTextDocument::attributes(document.lastBlock().charFormat()).font,
              (TextFont{u"Arial"_s, 20, true, false}));
}

// Start and length count a break as one character, in step with cursor positions in the document.
TEST(RichTextDocumentTest, ReadsARangeWithItsBreaks)
{
    const AttributedText text = pieces({{u"ab"_s, font(u"Helvetica"_s, 12)},
                                        {u"\n"_s, font(u"Helvetica"_s, 12, true)},
                                        {u"cd\nef"_s, font(u"Georgia"_s, 14)}});
    QTextDocument document;
    RichTextDocument::setText(document, text);
    struct Case
    {
        const char *name;
        int start;
        int length;
        QString expected;
    };
    // The positions are a 0, b 1, break 2, c 3, d 4, break 5, e 6, f 7. Start 1 with length 3 thus
    // gives b, the break and c, while start 6 with length 50 stops after f. An empty range
    // describes as an empty string.
    const Case cases[] = {
        {"across a break", 1, 3, uR"("b"[Helvetica 12] "\n"[Helvetica 12 b] "c"[Georgia 14])"_s},
        {"the break alone", 2, 1, uR"("\n"[Helvetica 12 b])"_s},
        {"from the start of a block", 3, 4, uR"("cd\ne"[Georgia 14])"_s},
        {"past the end is clamped", 6, 50, uR"("ef"[Georgia 14])"_s},
        {"an empty range", 4, 0, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(describe(RichTextDocument::text(document, c.start, c.length)), c.expected);
    }
}

// The image between y and z disappears without leaving a gap, and table cells come out as lines of
// their own. The no-break space must stay U+00A0, which rules out QTextDocument::toPlainText as
// the source, since that turns it into an ordinary space.
TEST(RichTextDocumentTest, ReadingLeavesOutImagesAndTableMarkersButNotNoBreakSpaces)
{
    QTextDocument document;
    document.setHtml(u"<p>x&nbsp;y<img src='q.png'>z</p><table><tr><td>t</td><td>u</td></tr></table><p>w</p>"_s);
    EXPECT_EQ(RichTextDocument::text(document).text(), u"x\u00A0yz\nt\nu\n\nw"_s);
    // For editing formats in place, every position of the document is a character.
    const int length = document.characterCount() - 1;
    // Equal lengths let an index into this text serve directly as a cursor position. The text read
    // above is shorter than the document because it drops the image and the markers.
    EXPECT_EQ(RichTextDocument::positionalText(document, 0, length).length(), length);
}

// Covers formats that setText did not make, where a property may be missing altogether. A missing
// font or colour must stay missing, printed as a dash or left out, and not turn into a default.
TEST(RichTextDocumentTest, ReadsFormatsFromOtherSources)
{
    const auto format = [](const std::function<void(QTextCharFormat &)> &set) {
        QTextCharFormat f;
        set(f);
        return f;
    };
    struct Case
    {
        const char *name;
        QTextCharFormat format;
        QString expected;
    };
    // Once one font property is set, the missing ones are filled from Helvetica 12: a family alone
    // gets size 12, a weight alone gets both family and size. DemiBold counts as bold and Medium
    // does not, so the limit lies between them.
    const Case cases[] = {
        {"nothing set has no font and no colour", QTextCharFormat(), uR"("x"[-])"_s},
        {"a wavy underline is an underline",
         format([](QTextCharFormat &f) { f.setUnderlineStyle(QTextCharFormat::WaveUnderline); }), uR"("x"[- u])"_s},
        {"a dotted underline too", format([](QTextCharFormat &f) { f.setUnderlineStyle(QTextCharFormat::DotLine); }),
         uR"("x"[- u])"_s},
        {"an explicit no underline",
         format([](QTextCharFormat &f) { f.setUnderlineStyle(QTextCharFormat::NoUnderline); }), uR"("x"[-])"_s},
        {"a foreground without a brush is no colour", format([](QTextCharFormat &f) { f.setForeground(QBrush()); }),
         uR"("x"[-])"_s},
        {"a family list gives its first family", format([](QTextCharFormat &f) {
             f.setFontFamilies(QStringList{u"Arial"_s, u"sans-serif"_s});
         }),
         uR"("x"[Arial 12])"_s},
        {"only a weight is Helvetica 12 in that weight",
         format([](QTextCharFormat &f) { f.setFontWeight(QFont::DemiBold); }), uR"("x"[Helvetica 12 b])"_s},
        {"a medium weight is not bold", format([](QTextCharFormat &f) { f.setFontWeight(QFont::Medium); }),
         uR"("x"[Helvetica 12])"_s},
        {"an anchor without a target is no link", format([](QTextCharFormat &f) { f.setAnchor(true); }),
         uR"("x"[-])"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(describe(AttributedText(u"x"_s, RichTextDocument::attributes(c.format))), c.expected);
    }
}

// Compares two versions of the same range and touches the characters that differ, so properties
// AttributedText cannot express are kept on the others.
TEST(RichTextDocumentTest, WritesOnlyTheAttributesThatChanged)
{
    QTextDocument document;
    RichTextDocument::setText(document, AttributedText(u"abcdef"_s, font(u"Helvetica"_s, 12)));
    // A highlight the text model does not know must survive on the characters left alone.
    QTextCursor cursor(&document);
    cursor.setPosition(0);
    cursor.setPosition(6, QTextCursor::KeepAnchor);
    QTextCharFormat highlight;
    highlight.setBackground(Qt::yellow);
    cursor.mergeCharFormat(highlight);

    // Taken with positionalText so that index 2 here is position 2 in the document when the change
    // is written back.
    const AttributedText before = RichTextDocument::positionalText(document, 0, 6);
    const AttributedText after = before.withFont(2, 2, TextFont{u"Verdana"_s, 16, false, false});
    RichTextDocument::writeChangedAttributes(document, 0, before, after);

    EXPECT_EQ(describe(RichTextDocument::text(document)),
              uR"("ab"[Helvetica 12] "cd"[Verdana 16] "ef"[Helvetica 12])"_s);
    // A cursor reports the format of the character before it, so 1 and 5 look at a and e, one on
    // either side of the rewritten cd.
    for (int position : {1, 5}) {
        cursor.setPosition(position);
        EXPECT_EQ(cursor.charFormat().background().color(), QColor(Qt::yellow)) << position;
    }
    EXPECT_TRUE(document.isUndoAvailable());
    // A single undo has to bring back one Helvetica 12 run, so the format change must not be split
    // over several undo steps.
    document.undo();
    EXPECT_EQ(describe(RichTextDocument::text(document)), uR"("abcdef"[Helvetica 12])"_s);
}
