/*
 * Drives a real window with key presses and clicks to check when a link-style button shows its
 * focus ring. The ring is a child widget of the button, found by object name, and its visibility
 * is compared with the way the focus arrived.
 */
#include "views/components/ButtonStyles.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

using namespace kestrelay;
using namespace Qt::StringLiterals;

// A link-style button is flat, so the style draws no focus frame for it: its own ring shows where
// Tab went, and only then.
TEST(ButtonStylesTest, ALinkShowsARingWhileTheKeyboardHasPutTheFocusOnIt)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *field = new QLineEdit(&window);
    auto *link = new QPushButton(u"Läs mer"_s, &window);
    ButtonStyles::makeLink(*link);
    layout->addWidget(field);
    layout->addWidget(link);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The walk starts in the field, so the first Tab has the link as its next stop.
    field->setFocus(Qt::OtherFocusReason);
    const QWidget *ring = link->findChild<QWidget *>(u"link-focus-ring"_s);
    ASSERT_NE(ring, nullptr);

    struct Step
    {
        const char *name;
        std::function<void()> act;
        QWidget *focused;
        bool ringShown;
    };
    // The steps form one sequence: each starts from the focus the one before it left. The last
    // click gives the link the focus without a ring, which separates having the focus from having
    // got it by keyboard.
    const Step steps[] = {
        {"Tab onto the link", [&] { QTest::keyClick(field, Qt::Key_Tab); }, link, true},
        {"Tab on to the field", [&] { QTest::keyClick(link, Qt::Key_Tab); }, field, false},
        {"Shift+Tab back onto the link", [&] { QTest::keyClick(field, Qt::Key_Backtab, Qt::ShiftModifier); }, link,
         true},
        {"a click on the field", [&] { QTest::mouseClick(field, Qt::LeftButton); }, field, false},
        {"a click on the link", [&] { QTest::mouseClick(link, Qt::LeftButton); }, link, false},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        // A later step sends its key to the widget focused here, so a wrong focus ends the test.
        ASSERT_EQ(QApplication::focusWidget(), step.focused);
        EXPECT_EQ(ring->isVisible(), step.ringShown);
        if (step.ringShown) {
            EXPECT_EQ(ring->geometry(), link->rect()) << "the ring goes round the whole button";
        }
    }
}
