/*
 * Checks the texts of the hint card, the names its close button gives to tooltips and screen
 * readers, and the callback behind that button.
 */
#include "views/components/FirstUseHintCard.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

TEST(FirstUseHintCardTest, CloseButtonNamesTheHintAndDismissesOnce)
{
    int dismissals = 0;
    FirstUseHintCard card(u"Flera avsändare"_s, u"Mottagarna fördelas jämnt."_s, [&dismissals] { ++dismissals; });
    card.resize(320, 100);
    card.show();
    EXPECT_EQ(card.findChild<QLabel *>(u"hint-title"_s)->text(), u"Flera avsändare"_s);
    EXPECT_EQ(card.findChild<QLabel *>(u"hint-message"_s)->text(), u"Mottagarna fördelas jämnt."_s);
    QToolButton *close = card.findChild<QToolButton *>(u"hint-close"_s);
    ASSERT_EQ(close, card.closeButton());
    EXPECT_EQ(close->toolTip(), u"Stäng förklaringen"_s);
    EXPECT_EQ(close->accessibleName(), u"Stäng förklaringen om Flera avsändare"_s);
    // Building and showing the card must not count as a dismissal; the click that follows is the
    // first event that may.
    EXPECT_EQ(dismissals, 0);
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_EQ(dismissals, 1);
}

TEST(FirstUseHintCardTest, ATitleWithAPlaceholderIsNamedAsWritten)
{
    // The title goes into a longer sentence, so a %@ inside it must come out as plain text and not
    // be taken for a place to fill in.
    const FirstUseHintCard card(u"100 %@ nöjd"_s, QString(), {});
    EXPECT_EQ(card.closeButton()->accessibleName(), u"Stäng förklaringen om 100 %@ nöjd"_s);
}
