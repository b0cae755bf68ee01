/*
 * Checks RichTextPreview as a widget: it keeps the reader's selection when given an equal value,
 * refuses typing, reports its content height and stays white with black text under a dark palette.
 * Values go in through setValue() and are read back from the widget's document, cursor, signals or
 * painted pixels. Height reports are queued, so a test has to deliver posted calls before it can
 * expect one. The palette test puts RichTextEditor through the same checks.
 */
#include "editor/RichTextPreview.h"

#include "editor/EditorBus.h"
#include "editor/RichTextDocument.h"
#include "editor/RichTextEditor.h"
#include "platform/Clock.h"
#include "richtext/RichTextConversion.h"
#include "richtext/TextTestSupport.h"

#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

AttributedText message(const QString &text)
{
    return attributedTextFromPlainText(text, MailTextStyle());
}

// Backgrounds are near black and text roles near white, so a view that followed this palette would
// differ clearly from a white page.
QPalette darkPalette()
{
    QPalette dark;
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::AlternateBase})
        dark.setColor(role, QColor(0x1e, 0x1e, 0x1e));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(role, QColor(0xee, 0xee, 0xee));
    return dark;
}

// The darkest pixel of the picture, by lightness.
int darkest(const QImage &image)
{
    // Starts at the highest lightness, so any darker pixel replaces it and an all-white picture
    // gives 255.
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            darkest = std::min(darkest, QColor(image.pixel(x, y)).lightness());
    }
    return darkest;
}

} // namespace

TEST(RichTextPreviewTest, AnEqualValueKeepsTheSelection)
{
    RichTextPreview preview;
    preview.setValue(message(u"Hej Anna, välkommen"_s));
    QTextCursor selection = preview.textCursor();
    // Positions 4 to 8 hold "Anna" in "Hej Anna, välkommen".
    selection.setPosition(4);
    selection.setPosition(8, QTextCursor::KeepAnchor);
    preview.setTextCursor(selection);

    // The owner redraws with a value built again, equal to the one shown.
    preview.setValue(message(u"Hej Anna, välkommen"_s));
    // Setting the text again would have collapsed the selection, so its survival shows that the
    // equal value was left out.
    EXPECT_EQ(preview.textCursor().selectedText(), u"Anna"_s);

    preview.setValue(message(u"Hej Bo, välkommen"_s));
    EXPECT_EQ(RichTextDocument::text(*preview.document()).text(), u"Hej Bo, välkommen"_s);
    EXPECT_FALSE(preview.textCursor().hasSelection());
}

TEST(RichTextPreviewTest, CanBeSelectedButNotEdited)
{
    RichTextPreview preview;
    preview.setValue(message(u"Hej"_s));
    // The key goes straight to the widget, which needs no focus or window for this.
    QTest::keyClicks(&preview, u"x"_s);
    EXPECT_EQ(RichTextDocument::text(*preview.document()).text(), u"Hej"_s);
    EXPECT_TRUE(preview.textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
    EXPECT_TRUE(preview.textInteractionFlags().testFlag(Qt::TextSelectableByKeyboard));
    EXPECT_EQ(preview.cursorWidth(), 0) << "no caret in a text that cannot be edited";

    EXPECT_TRUE(preview.showsVerticalScroller());
    preview.setShowsVerticalScroller(false);
    EXPECT_EQ(preview.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST(RichTextPreviewTest, ReportsItsHeightQueuedWhenItChanges)
{
    RichTextPreview preview;
    preview.resize(300, 200);
    preview.show();
    QSignalSpy reports(&preview, &RichTextPreview::contentHeightChanged);
    EXPECT_TRUE(reports.isEmpty()) << "reports arrive queued";
    // Delivers just the queued calls, without running the whole event loop, so the test controls
    // when a report can arrive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    ASSERT_EQ(reports.size(), 1);
    // The height of the empty preview, kept as the measure that four lines must exceed.
    const int empty = reports[0][0].toInt();
    EXPECT_GT(empty, 2 * RichTextPreview::documentMargin) << "the margins and one empty line";

    preview.setValue(message(u"1\n2\n3\n4"_s));
    EXPECT_EQ(reports.size(), 1) << "reports arrive queued";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    // At least one more, since laying out the new text may report more than once; the last report
    // is the one that counts.
    ASSERT_GE(reports.size(), 2);
    EXPECT_GT(reports.last()[0].toInt(), empty);
    EXPECT_EQ(reports.last()[0].toInt(), preview.lastReportedContentHeight());

    // The same text again changes nothing and reports nothing.
    const qsizetype count = reports.size();
    // Equal again, though built anew. Once the pending calls are delivered, the count must stand
    // still.
    preview.setValue(message(u"1\n2\n3\n4"_s));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    EXPECT_EQ(reports.size(), count);
}

TEST(RichTextPreviewTest, ShowsAWhitePageWithBlackTextInADarkPalette)
{
    // The editor is given the clock and the bus, so both are declared outside the loop and outlive
    // each window made in it.
    VirtualClock clock;
    EditorBus bus;
    struct Case
    {
        const char *name;
        // Makes the view as a child of the given window, which then owns it and deletes it.
        std::function<QWidget *(QWidget &parent)> make;
    };
    const Case cases[] = {
        {"the preview",
         [](QWidget &parent) {
             auto *preview = new RichTextPreview(&parent);
             preview->setValue(message(u"Hej Anna"_s));
             return preview;
         }},
        {"the editor",
         [&](QWidget &parent) {
             return new RichTextEditor({clock, bus},
                                       {rtfDataFromAttributedString(message(u"Hej Anna"_s)),
                                        {},
                                        QUuid::createUuid(),
                                        MailTextStyle(),
                                        u"Signatur"_s,
                                        0.35},
                                       &parent);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        // Set before the view is made, so the view is born into a dark window; the application
        // palette follows further down, when it already exists.
        window.setPalette(darkPalette());
        auto *layout = new QVBoxLayout(&window);
        QWidget *view = c.make(window);
        layout->addWidget(view);
        window.resize(300, 120);
        window.show();
        // The desktop may turn dark after the view was made, too.
        QApplication::setPalette(darkPalette());
        const QImage picture = view->grab().toImage();
        // Put back before the checks, so that the dark palette does not outlast the grab.
        QApplication::setPalette(QPalette());

        // Two pixels in from the bottom right and top left corners, where page shows instead of
        // text.
        EXPECT_EQ(QColor(picture.pixel(picture.width() - 2, picture.height() - 2)), QColor(Qt::white));
        EXPECT_EQ(QColor(picture.pixel(2, 2)), QColor(Qt::white));
        // The text has no colour of its own: it is drawn black, not in the palette's light text.
        EXPECT_LT(darkest(picture), 60);
    }
}
