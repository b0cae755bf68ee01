/*
 * Opens real popovers and checks them through Qt's own geometry, key and mouse handling: the rows
 * and their names, the fixed width, and how the popover closes. Each test shows an anchor widget,
 * builds the popover on it and calls openAt before it measures or sends input. Actions that record
 * a choice capture local variables by reference, so those are declared before the popover and
 * outlive it.
 */
#include "views/workspace/WorkflowRequirementsPopover.h"

#include <QLabel>
#include <QLayout>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

TEST(WorkflowRequirementsPopoverTest, ShowsTheHeadingAndOneNamedRowPerItemInOrder)
{
    QStringList chosen;
    const QList<WorkflowRequirementRow> rows{
        {u"available-senders"_s, u"Kontrollera valda avsändare"_s, u"person.crop.circle.badge.exclamationmark"_s,
         [&] { chosen.append(u"available-senders"_s); }},
        {u"signatures"_s, u"Lägg till signaturer"_s, u"signature"_s, [&] { chosen.append(u"signatures"_s); }},
        {u"tests"_s, u"Testa varje avsändare"_s, u"paperplane"_s, [&] { chosen.append(u"tests"_s); }},
    };
    QWidget anchor;
    anchor.resize(120, 30);
    anchor.show();
    WorkflowRequirementsPopover popover(u"send"_s, rows, &anchor);
    QSignalSpy closed(&popover, &WorkflowRequirementsPopover::closed);
    popover.openAt(&anchor);

    EXPECT_EQ(popover.objectName(), u"send-requirements-popover"_s);
    EXPECT_TRUE(popover.windowFlags().testFlag(Qt::Popup));
    EXPECT_EQ(popover.width(), 360);
    EXPECT_EQ(popover.layout()->contentsMargins(), QMargins(16, 16, 16, 16));
    EXPECT_EQ(popover.layout()->spacing(), 10);
    auto *title = popover.findChild<QLabel *>(u"requirements-title"_s);
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), u"Kvar att göra"_s);

    const QList<QToolButton *> buttons = popover.rowButtons();
    // An ASSERT, since the loop below indexes three buttons and a shorter list would be read out
    // of range.
    ASSERT_EQ(buttons.size(), 3);
    // Each name joins the popover's prefix, "-requirement-" and the row's key: "send" and
    // "signatures" give "send-requirement-signatures".
    const QStringList names{u"send-requirement-available-senders"_s, u"send-requirement-signatures"_s,
                            u"send-requirement-tests"_s};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(buttons[i]->objectName(), names[i]);
        EXPECT_EQ(buttons[i]->accessibleName(), rows[i].title);
        EXPECT_EQ(buttons[i]->accessibleDescription(), u"Visar var uppgiften kan åtgärdas"_s);
        EXPECT_TRUE(buttons[i]->autoRaise());
        // A margin of 16 on either side leaves 328 for the row.
        EXPECT_EQ(buttons[i]->width(), 360 - 2 * 16);
        if (i > 0) {
            // QRect's bottom() is top + height - 1, hence the extra 1: a row at y 50 with height
            // 40 has bottom 89, and a next row at 94 gives 94 - 89 - 1 = 4.
            EXPECT_EQ(buttons[i]->y() - buttons[i - 1]->geometry().bottom() - 1, 4);
        }
    }
    // The row's padding: 10 beside, 8 above and below.
    EXPECT_EQ(buttons[0]->layout()->contentsMargins(), QMargins(10, 8, 10, 8));

    // Clicking the middle row shows that a row runs its own action and no other.
    QTest::mouseClick(buttons[1], Qt::LeftButton);
    EXPECT_EQ(chosen, QStringList{u"signatures"_s});
    EXPECT_FALSE(popover.isVisible());
    EXPECT_EQ(closed.size(), 1);
}

TEST(WorkflowRequirementsPopoverTest, EscapeClosesWithoutChoosing)
{
    bool chosen = false;
    QWidget anchor;
    anchor.show();
    WorkflowRequirementsPopover popover(
        u"review"_s,
        {{u"recipients"_s, u"Lägg till en giltig mottagare"_s, u"person.3.sequence"_s, [&] { chosen = true; }}},
        &anchor);
    QSignalSpy closed(&popover, &WorkflowRequirementsPopover::closed);
    popover.openAt(&anchor);
    ASSERT_TRUE(popover.findChild<QToolButton *>(u"review-requirement-recipients"_s));

    QTest::keyClick(&popover, Qt::Key_Escape);
    EXPECT_FALSE(popover.isVisible());
    EXPECT_EQ(closed.size(), 1);
    EXPECT_FALSE(chosen);
}

TEST(WorkflowRequirementsPopoverTest, ALongItemWrapsInsteadOfWideningThePopover)
{
    QWidget anchor;
    anchor.show();
    const QString longText =
        u"Lägg till en ämnesrad i Variant med ett mycket långt namn som inte får plats på en rad"_s;
    WorkflowRequirementsPopover popover(u"review"_s, {{u"subject-X"_s, longText, u"textformat"_s, {}}}, &anchor);
    popover.openAt(&anchor);
    // value(0) gives a null pointer for an empty list, which the ASSERT then catches.
    QToolButton *row = popover.rowButtons().value(0);
    ASSERT_TRUE(row);
    EXPECT_EQ(popover.width(), 360);
    auto *text = row->findChild<QLabel *>(u"requirement-text"_s);
    ASSERT_TRUE(text);
    // One line takes about the font's height, so passing one and a half times that needs a second
    // line: with a font height of 16 the label must exceed 24.
    EXPECT_GT(text->height(), text->fontMetrics().height() * 3 / 2);
    EXPECT_LE(text->geometry().right(), row->width() - 10);
}

} // namespace
