/*
 * Checks a small toolbar button that shows a symbol and runs a given action. Its help text serves
 * as both tooltip and accessible name, and a click must leave keyboard focus and selection in the
 * text editor, since formatting applies to what is selected there.
 */
#include "views/settings/FormatButton.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QTest>
#include <QTextEdit>
#include <QWidget>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

// Converts to a format with an alpha channel and stops at the first pixel that is not fully
// transparent. An empty icon gives an image without rows, so the result is false.
bool hasVisiblePixel(const QIcon &icon)
{
    const QImage image = icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0)
                return true;
        }
    }
    return false;
}

} // namespace

TEST(FormatButtonTest, ShowsItsSymbolEighteenPointsWideWithTheHelpAsTooltipAndName)
{
    struct Case
    {
        const char *symbol;
        const char16_t *help;
    };
    const Case cases[] = {
        {"bold", u"Fetstil (Ctrl+B)"},
        {"italic", u"Kursiv"},
        {"underline", u"Understruken (Ctrl+U)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.symbol);
        const FormatButton button(QString::fromLatin1(c.symbol), QString::fromUtf16(c.help), {});
        EXPECT_EQ(button.symbol(), QString::fromLatin1(c.symbol));
        EXPECT_EQ(button.toolTip(), QString::fromUtf16(c.help));
        EXPECT_EQ(button.accessibleName(), QString::fromUtf16(c.help));
        EXPECT_EQ(button.minimumWidth(), 18);
        EXPECT_EQ(button.maximumWidth(), 18);
        EXPECT_TRUE(hasVisiblePixel(button.icon()));
        // The keys named in the help are text alone; the button registers no shortcut of its own.
        EXPECT_TRUE(button.shortcut().isEmpty());
    }
}

TEST(FormatButtonTest, AClickRunsTheActionOnceAndLeavesTheEditorFocusedWithItsSelection)
{
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    int runs = 0;
    auto *button = new FormatButton(u"bold"_s, u"Fetstil"_s, [&runs] { ++runs; });
    auto *editor = new QTextEdit;
    // Adding the widgets to the layout makes the window their parent, so they are deleted with it.
    layout->addWidget(button);
    layout->addWidget(editor);
    window.show();
    window.activateWindow();
    // Without an active window the application has no focus widget, and the focus check below
    // would fail.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    editor->setPlainText(u"Hej världen"_s);
    editor->setFocus();
    editor->selectAll();

    QTest::mouseClick(button, Qt::LeftButton);

    EXPECT_EQ(runs, 1);
    EXPECT_EQ(QApplication::focusWidget(), editor);
    EXPECT_EQ(editor->textCursor().selectedText(), u"Hej världen"_s);
    EXPECT_EQ(button->focusPolicy(), Qt::TabFocus) << "reached by Tab, never by a click";
}

TEST(FormatButtonTest, WithoutAnActionAClickDoesNothing)
{
    // The action is empty, so the button must not try to call it. Getting past the click is the
    // whole check.
    FormatButton button(u"italic"_s, u"Kursiv"_s, {});
    QTest::mouseClick(&button, Qt::LeftButton);
    SUCCEED();
}
