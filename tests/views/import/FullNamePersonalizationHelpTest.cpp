/*
 * Checks the help that explains how a full name is split into a first and a last name. The first
 * test compares the example sentence with what the split should give, and the second drives the
 * button and its popover. The example is handed to the button before the click, and the popover
 * opened by that click shows it or leaves it out.
 */
#include "views/import/FullNamePersonalizationHelpButton.h"

#include "foundation/OutsideText.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

// The parts come from the real splitting code, so the expected sentence also pins that "Anna Maria
// Berg" becomes "Anna" and "Maria Berg".
std::optional<FullNameExample> exampleOf(const QString &fullName)
{
    return FullNameExample{fullName, ContactNameComponents::fromFullName(fullName)};
}

TEST(FullNamePersonalizationHelpTest, TheExampleLineOnlyForANameThatSplits)
{
    const struct
    {
        const char *name;
        std::optional<FullNameExample> example;
        std::optional<QString> text;
    } cases[] = {
        {"no example", std::nullopt, std::nullopt},
        {"a split name", exampleOf(u"Anna Maria Berg"_s),
         u"Exempel: “%1” blir förnamn “%2” och efternamn “%3”."_s.arg(
             outsideText(u"Anna Maria Berg"), outsideText(u"Anna"), outsideText(u"Maria Berg"))},
        {"a Han name", FullNameExample{u"山田 太郎"_s, {u"山田"_s, u"太郎"_s}}, std::nullopt},
        {"a Hangul name", FullNameExample{u"Kim 민준"_s, {u"Kim"_s, u"민준"_s}}, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The Han and Hangul cases do carry two parts, yet they must give no sentence, just like a
        // missing example.
        EXPECT_EQ(FullNamePersonalizationHelpPopover::exampleText(c.example), c.text);
    }
}

TEST(FullNamePersonalizationHelpTest, TheButtonOpensThePopoverAndEscapeClosesIt)
{
    QWidget window;
    // The window owns the button as its parent and deletes it at the end of the test.
    auto *button = new FullNamePersonalizationHelpButton(&window);
    window.show();
    EXPECT_EQ(button->size(), QSize(28, 28));
    EXPECT_EQ(button->accessibleName(), u"Personalisera från ett fullständigt namn"_s);
    EXPECT_EQ(button->toolTip(), button->accessibleName());

    // A one-word name gives the sheet no example: texts 1 to 4 only.
    button->setExample(std::nullopt);
    QTest::mouseClick(button, Qt::LeftButton);
    // A QPointer turns null when its object is destroyed, which is how the test sees below that
    // Escape removed the popover.
    QPointer<FullNamePersonalizationHelpPopover> popover = button->popover();
    ASSERT_TRUE(popover);
    EXPECT_TRUE(popover->isVisible());
    EXPECT_EQ(popover->width(), FullNamePersonalizationHelpPopover::popoverWidth);
    EXPECT_TRUE(popover->findChild<QWidget *>(u"contact-import-full-name-help-content"_s));
    EXPECT_FALSE(popover->findChild<QLabel *>(u"contact-import-full-name-help-example"_s));
    auto *close = popover->findChild<QToolButton *>(u"contact-import-full-name-help-close"_s);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->accessibleName(), u"Stäng förklaringen"_s);
    QTest::keyClick(popover, Qt::Key_Escape);
    // Deferred deletions wait for an event loop, and none is running here, so they are carried out
    // by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(popover);

    // The next click opens a popover that has the example line, so the new example is picked up
    // after the first popover is gone.
    button->setExample(exampleOf(u"Anna Berg"_s));
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(button->popover());
    EXPECT_TRUE(button->popover()->findChild<QLabel *>(u"contact-import-full-name-help-example"_s));
    button->popover()->close();
}

} // namespace
