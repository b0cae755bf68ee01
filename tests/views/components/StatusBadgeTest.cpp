/*
 * Checks the colour and the text of the recipient status badge. The static color function is
 * tested first, against a light and a dark palette, by grouping the statuses into kinds that must
 * share a colour. A real badge is then built and switched to another status, and its palette has
 * to agree with what that same function gives.
 */
#include "views/components/StatusBadge.h"

#include <QApplication>
#include <QPalette>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

// A light or a dark desktop: its views and windows alike.
QPalette paletteWithBase(const QColor &base)
{
    // Starting from the application's palette keeps the roles not set here at their usual colours.
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::Window, base);
    // A fixed grey for the secondary text, the same on both backgrounds, so the expected colour is
    // known exactly.
    palette.setColor(QPalette::PlaceholderText, QColor(0x80, 0x80, 0x80));
    return palette;
}

TEST(StatusBadgeTest, StatusesOfOneKindShareAColourAndKindsDiffer)
{
    // Statuses on one line share a colour; "secondary" is the palette's secondary text.
    const QList<QList<RecipientStatus>> kinds = {
        {RecipientStatus::sample},
        {RecipientStatus::sentViaMail},
        {RecipientStatus::failed, RecipientStatus::invalid},
        {RecipientStatus::uncertain},
        {RecipientStatus::duplicate, RecipientStatus::suppressed},
        {RecipientStatus::pending, RecipientStatus::preparing},
    };
    for (const QColor &base : {QColor(Qt::white), QColor(0x1E, 0x1E, 0x1E)}) {
        SCOPED_TRACE(base.name().toStdString());
        const QPalette palette = paletteWithBase(base);
        // Holds the colour of each kind already seen, so a kind that repeats an earlier kind's
        // colour fails on its own line.
        QList<QColor> kindColours;
        for (const QList<RecipientStatus> &kind : kinds) {
            const QColor colour = StatusBadge::color(kind.first(), palette);
            // The first status of the kind sets the colour that the rest must match: invalid has
            // to equal failed, for instance.
            for (RecipientStatus status : kind)
                EXPECT_EQ(StatusBadge::color(status, palette), colour) << rawValue(status).toStdString();
            EXPECT_FALSE(kindColours.contains(colour)) << rawValue(kind.first()).toStdString();
            kindColours.append(colour);
        }
        // Ties the last but one kind to the palette itself, since the loop above proves only that
        // its colour is shared and distinct.
        EXPECT_EQ(StatusBadge::color(RecipientStatus::suppressed, palette), QColor(0x80, 0x80, 0x80));
    }
    // The light and the dark background take different shades of the same tint.
    EXPECT_NE(StatusBadge::color(RecipientStatus::failed, paletteWithBase(Qt::white)),
              StatusBadge::color(RecipientStatus::failed, paletteWithBase(QColor(0x1E, 0x1E, 0x1E))));
}

TEST(StatusBadgeTest, ShowsTheStatusTitleInTheBadgeFont)
{
    StatusBadge badge(RecipientStatus::failed);
    EXPECT_EQ(badge.text(), u"Misslyckat"_s);
    EXPECT_EQ(badge.font().weight(), QFont::Medium);
    // Relative to the application's font, because the default size differs between desktops.
    EXPECT_LT(badge.font().pointSizeF(), QApplication::font().pointSizeF());
    EXPECT_EQ(badge.palette().color(QPalette::WindowText),
              StatusBadge::color(RecipientStatus::failed, badge.palette()));

    // Changing the status of a living badge has to renew both the text and the colour, not the
    // text alone.
    badge.setStatus(RecipientStatus::uncertain);
    EXPECT_EQ(badge.text(), u"Osäker status"_s);
    EXPECT_EQ(badge.palette().color(QPalette::WindowText),
              StatusBadge::color(RecipientStatus::uncertain, badge.palette()));
}

} // namespace
