/*
 * Checks that announced texts are trimmed, that blank ones leave neither a history entry nor a
 * signal, and which level each priority gives.
 */
#include "platform/Announcer.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

TEST(AnnouncerTest, TrimsAndDropsBlankTexts)
{
    Announcer announcer;
    QSignalSpy spy(&announcer, &Announcer::announced);

    announcer.announce(u"  Utskicket startade\n"_s, AnnouncementPriority::high);
    announcer.announce(u""_s, AnnouncementPriority::medium);
    announcer.announce(u" \n "_s, AnnouncementPriority::medium);

    // Only the first of the three texts has anything left after trimming, so one entry and one
    // signal remain.
    ASSERT_EQ(announcer.history().size(), 1);
    EXPECT_EQ(announcer.history().first(), (Announcement{u"Utskicket startade"_s, AnnouncementPriority::high, 90}));
    EXPECT_EQ(spy.count(), 1);
}

TEST(AnnouncerTest, PriorityLevels)
{
    EXPECT_EQ(announcementLevel(AnnouncementPriority::low), 10);
    EXPECT_EQ(announcementLevel(AnnouncementPriority::medium), 50);
    EXPECT_EQ(announcementLevel(AnnouncementPriority::high), 90);
}
