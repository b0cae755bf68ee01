/*
 * Checks the two halves of a paste: working out which range of the text is new from the lengths
 * before and after, and choosing what to read from clipboard data. Reading tries RTF first, then
 * HTML, then plain text, and gives no value when the data holds none of them.
 */
#include "editor/PastedText.h"

#include "richtext/RtfWriter.h"
#include "richtext/TextTestSupport.h"

#include <QImage>
#include <QMimeData>

#include <gtest/gtest.h>

#include <functional>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

TEST(PastedTextTest, ThePastedRangeIsWhatCameOnTopOfTheKeptText)
{
    struct Case
    {
        const char *name;
        int selectionStart, selectionLength, lengthBefore, lengthAfter;
        PastedText::Range expected;
    };
    // The kept text is lengthBefore less selectionLength, and the rest of lengthAfter is new. Over
    // a selection, 10 - 2 = 8 is kept and 12 - 8 = 4 came in, giving {3, 4}. A negative result
    // counts as 0, and a start beyond the new end moves back to it, as 9 does to 4.
    const Case cases[] = {
        {"at a caret", 3, 0, 10, 14, {3, 4}},
        {"over a selection", 3, 2, 10, 12, {3, 4}},
        {"over everything", 0, 10, 10, 5, {0, 5}},
        {"at the end", 10, 0, 10, 13, {10, 3}},
        {"into an empty text", 0, 0, 0, 7, {0, 7}},
        {"shorter than the selection", 3, 5, 10, 6, {3, 1}},
        {"nothing came, the selection went", 3, 2, 10, 8, {3, 0}},
        {"the text lost more than the selection", 3, 2, 10, 6, {3, 0}},
        {"a selection past the new end is clamped to it", 9, 1, 10, 4, {4, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PastedText::range(c.selectionStart, c.selectionLength, c.lengthBefore, c.lengthAfter), c.expected);
    }
}

TEST(PastedTextTest, TakesTheRichestTextTheDataHolds)
{
    TextAttributes bold;
    bold.font = TextFont{u"Georgia"_s, 14, true, false};
    // Real RTF bytes from the writer, so these cases also cover reading back what it produces.
    const QByteArray rtf = RtfWriter::write(AttributedText(u"från RTF"_s, bold));

    struct Case
    {
        const char *name;
        std::function<void(QMimeData &)> fill;
        // No value means there is nothing to paste, while an empty string means a readable format
        // was found but held no text, as with HTML that has only an image.
        std::optional<QString> expected;
    };
    // Each source carries different words or attributes, so the description reveals which one was
    // read.
    const Case cases[] = {
        {"RTF before HTML and text",
         [&](QMimeData &m) {
             m.setData(u"text/rtf"_s, rtf);
             m.setHtml(u"<b>från HTML</b>"_s);
             m.setText(u"från text"_s);
         },
         uR"("från RTF"[Georgia 14 b])"_s},
        {"RTF under its other type", [&](QMimeData &m) { m.setData(u"application/rtf"_s, rtf); },
         uR"("från RTF"[Georgia 14 b])"_s},
        {"unreadable RTF is passed over",
         [](QMimeData &m) {
             m.setData(u"text/rtf"_s, "not rtf at all");
             m.setText(u"från text"_s);
         },
         uR"("från text"[- no-para])"_s},
        {"HTML through the document, its link kept",
         [](QMimeData &m) {
             // The plain text is set too and must lose to the HTML. The 20 pt run names no family
             // and comes out as Helvetica.
             m.setHtml(u"<b style='font-size:20pt'>Hej</b> <a href='https://x.se'>x</a>"_s);
             m.setText(u"Hej x"_s);
         },
         uR"("Hej"[Helvetica 20 b] " "[-] "x"[- u #0000FF ->https://x.se])"_s},
        {"plain text has no attributes", [](QMimeData &m) { m.setText(u"a\nb"_s); }, uR"("a\nb"[- no-para])"_s},
        {"an image alone is nothing", [](QMimeData &m) { m.setImageData(QImage(4, 4, QImage::Format_RGB32)); },
         std::nullopt},
        {"HTML holding only an image gives no text", [](QMimeData &m) { m.setHtml(u"<img src='a.png'>"_s); },
         QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QMimeData data;
        c.fill(data);
        const std::optional<AttributedText> text = PastedText::read(data);
        // Stops here on a mismatch, so the dereference of c.expected below always has a value.
        ASSERT_EQ(text.has_value(), c.expected.has_value());
        if (text) {
            EXPECT_EQ(describe(*text), *c.expected);
        }
    }
}
