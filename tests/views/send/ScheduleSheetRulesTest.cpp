/*
 * Pins down the arithmetic behind the schedule sheet: the start it proposes, what a change of time
 * zone does to a chosen time, how long a run takes and when it ends. Instants are built from a
 * zone's wall clock, and the current moment goes in as an argument, so the results do not depend
 * on when the tests run. The last test puts one campaign through sheetInput and expects the 10:20
 * start and 968 seconds that the separate functions give.
 */
#include "views/send/ScheduleSheetRules.h"

#include "ScheduleTestSupport.h"
#include "model/Campaign.h"
#include "model/CampaignSchedule.h"
#include "support/RecordBuilders.h"
#include "views/send/TimeZoneCatalog.h"

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

// The text stops at whole seconds, so instants a fraction apart look alike. Tests that need the
// exact moment compare the Timestamps as well.
QString wallClockText(Timestamp instant, const QTimeZone &zone)
{
    return ScheduleSheetRules::wallClock(instant, zone).toString(u"yyyy-MM-dd HH:mm:ss"_s);
}

class ScheduleSheetRulesTest : public ::testing::Test
{
protected:
    // Stockholm, the second argument, is the current zone, the one used when an identifier names
    // no zone. Fixing it here keeps the machine's own zone out.
    TimeZoneCatalog catalog{{u"Europe/Stockholm"_s, u"America/New_York"_s, u"Asia/Tokyo"_s}, u"Europe/Stockholm"_s};
};

// The later of now plus 900 s and the proposal is rounded up to a five-minute step. At 10:02:10
// the lead gives 10:17:10, hence 10:20; a proposal of 10:10 loses to the lead, while 11:01:30 wins
// and becomes 11:05.
TEST_F(ScheduleSheetRulesTest, DefaultStartIsAQuarterAheadOnAFiveMinuteStep)
{
    struct Case
    {
        const char *name;
        Timestamp now;
        std::optional<Timestamp> proposed;
        Timestamp expected;
    };
    const Case cases[] = {
        {"new-schedule-rounds-up", tuesdayInStockholm(10, 2, 10), std::nullopt, tuesdayInStockholm(10, 20)},
        {"already-on-a-step", tuesdayInStockholm(10, 5), std::nullopt, tuesdayInStockholm(10, 20)},
        // 10:20 minus 900 s and a fraction of a millisecond: rounding whole seconds would give
        // 10:20, a moment before now plus the lead.
        {"a-fraction-past-the-step-is-the-next-step", tuesdayInStockholm(10, 5, 0.0004), std::nullopt,
         tuesdayInStockholm(10, 25)},
        {"proposal-too-soon", tuesdayInStockholm(10, 2), tuesdayInStockholm(10, 10), tuesdayInStockholm(10, 20)},
        {"proposal-tomorrow-kept", tuesdayInStockholm(10, 2), wallTime(stockholmZone, 2026, 3, 11, 14, 35),
         wallTime(stockholmZone, 2026, 3, 11, 14, 35)},
        {"proposal-exactly-a-quarter-ahead", tuesdayInStockholm(10, 5), tuesdayInStockholm(10, 20),
         tuesdayInStockholm(10, 20)},
        {"proposal-off-the-step-rounds-up", tuesdayInStockholm(10, 2), tuesdayInStockholm(11, 1, 30),
         tuesdayInStockholm(11, 5)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Timestamp start = ScheduleSheetRules::defaultStart(c.now, c.proposed);
        EXPECT_EQ(wallClockText(start, stockholmZone), wallClockText(c.expected, stockholmZone));
        EXPECT_EQ(start, c.expected);
        EXPECT_GE(start, c.now.addingSeconds(ScheduleSheetRules::defaultLeadSeconds));
    }
}

// The clock reading stays, so the instant has to move: on this date 09:00 is 08:00 UTC in
// Stockholm and 13:00 UTC in New York, five hours later.
TEST_F(ScheduleSheetRulesTest, ChangingTheZoneKeepsTheWallClock)
{
    const ScheduleChoice nineInStockholm{tuesdayInStockholm(9, 0), u"Europe/Stockholm"_s};
    const ScheduleChoice moved = ScheduleSheetRules::selectTimeZone(nineInStockholm, u"America/New_York"_s, catalog);
    EXPECT_EQ(moved.timeZoneIdentifier, u"America/New_York"_s);
    EXPECT_EQ(wallClockText(moved.scheduledAt, newYorkZone), u"2026-03-10 09:00:00"_s);
    // New York keeps summer time from 8 March, Stockholm from 29 March.
    EXPECT_EQ(moved.scheduledAt.secondsSince(nineInStockholm.scheduledAt), 5 * 3600.0);

    // In January both zones keep winter time and 09:00 in New York is 14:00 UTC, so the offsets
    // must be those of the chosen date.
    const ScheduleChoice winterNine{wallTime(stockholmZone, 2026, 1, 20, 9, 0), u"Europe/Stockholm"_s};
    EXPECT_EQ(ScheduleSheetRules::selectTimeZone(winterNine, u"America/New_York"_s, catalog)
                  .scheduledAt.secondsSince(winterNine.scheduledAt),
              6 * 3600.0);
}

TEST_F(ScheduleSheetRulesTest, TheSameZoneChangesNothing)
{
    // Not even the fraction of a second the wall clock leaves out.
    const ScheduleChoice choice{tuesdayInStockholm(9, 0, 12.25), u"Europe/Stockholm"_s};
    EXPECT_EQ(ScheduleSheetRules::selectTimeZone(choice, u"Europe/Stockholm"_s, catalog), choice);
    // An identifier that names no zone means the current one, here the same.
    EXPECT_EQ(ScheduleSheetRules::selectTimeZone(choice, u"Nowhere/At_All"_s, catalog), choice);
}

TEST_F(ScheduleSheetRulesTest, AnUnknownZoneMovesToTheCurrentOne)
{
    // 09:00 is 00:00 UTC in Tokyo and 08:00 UTC in Stockholm, so falling back to the current zone
    // still moves the instant, here by eight hours.
    const ScheduleChoice inTokyo{wallTime(QTimeZone("Asia/Tokyo"), 2026, 3, 10, 9, 0), u"Asia/Tokyo"_s};
    const ScheduleChoice moved = ScheduleSheetRules::selectTimeZone(inTokyo, u"Nowhere/At_All"_s, catalog);
    EXPECT_EQ(moved.timeZoneIdentifier, u"Europe/Stockholm"_s);
    EXPECT_EQ(wallClockText(moved.scheduledAt, stockholmZone), u"2026-03-10 09:00:00"_s);
}

TEST_F(ScheduleSheetRulesTest, ATimeTheNewZoneSkipsKeepsTheInstant)
{
    // Stockholm's clocks go from 02:00 to 03:00 on 29 March 2026.
    const ScheduleChoice halfPastTwo{wallTime(newYorkZone, 2026, 3, 29, 2, 30), u"America/New_York"_s};
    const ScheduleChoice moved = ScheduleSheetRules::selectTimeZone(halfPastTwo, u"Europe/Stockholm"_s, catalog);
    EXPECT_EQ(moved.timeZoneIdentifier, u"Europe/Stockholm"_s);
    // Stockholm has no 02:30 that day, so there is no reading to keep. The instant, 06:30 UTC,
    // stays and reads 08:30 there.
    EXPECT_EQ(moved.scheduledAt, halfPastTwo.scheduledAt);
}

TEST_F(ScheduleSheetRulesTest, ATimeTheNewZoneReadsTwiceGivesOneOfThem)
{
    // Stockholm's clocks go from 03:00 back to 02:00 on 25 October 2026.
    const ScheduleChoice halfPastTwo{wallTime(newYorkZone, 2026, 10, 25, 2, 30), u"America/New_York"_s};
    const ScheduleChoice moved = ScheduleSheetRules::selectTimeZone(halfPastTwo, u"Europe/Stockholm"_s, catalog);
    EXPECT_EQ(wallClockText(moved.scheduledAt, stockholmZone), u"2026-10-25 02:30:00"_s);
    // 02:30 comes first at 00:30 UTC, in summer time, and again at 01:30 UTC, in winter time.
    // Either is accepted.
    const Timestamp firstReading =
        Timestamp::fromUnixSeconds(QDateTime(QDate(2026, 10, 25), QTime(0, 30), QTimeZone::utc()).toSecsSinceEpoch());
    EXPECT_TRUE(moved.scheduledAt == firstReading || moved.scheduledAt == firstReading.addingSeconds(3600));
}

TEST_F(ScheduleSheetRulesTest, EstimateCountsThePausesBetweenMessages)
{
    const auto settings = [](qint64 minimum, qint64 maximum, qint64 every, qint64 longPause) {
        SendingSettings s = SendingSettings::newCampaignDefaults();
        s.minimumDelay = minimum;
        s.maximumDelay = maximum;
        s.longPauseEvery = every;
        s.longPauseSeconds = longPause;
        return s;
    };
    struct Case
    {
        const char *name;
        qint64 queued;
        SendingSettings settings;
        double expected;
    };
    // A run of n messages has n - 1 gaps. A minimum above the maximum counts as the maximum, so 30
    // and 10 give two gaps of 10 s; a negative one counts as 0, so -5 and 8 give two of 4 s. An
    // interval of 0 makes each of three gaps a long pause, 3 * 180 = 540. One message has no gap
    // yet is put at 60 s.
    const Case cases[] = {
        // Two long pauses, 38 short ones of 16 s on average.
        {"long-run", 41, settings(12, 20, 20, 180), 968.0},
        {"two-messages-one-gap", 2, settings(12, 20, 20, 180), 16.0},
        {"nobody", 0, settings(12, 20, 20, 180), 0.0},
        {"fewer-than-nobody", -3, settings(12, 20, 20, 180), 0.0},
        {"one-message", 1, settings(12, 20, 20, 180), 60.0},
        {"minimum-above-maximum", 3, settings(30, 10, 20, 180), 20.0},
        {"negative-minimum", 3, settings(-5, 8, 20, 180), 8.0},
        {"long-pause-every-zero-is-every-gap", 4, settings(12, 20, 0, 180), 540.0},
        {"long-pause-every-one", 4, settings(12, 20, 1, 100), 300.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(ScheduleSheetRules::estimatedRunDuration(c.queued, c.settings), c.expected);
    }
}

// A run of 16 s or of no length still ends 60 s after its start; 968 s passes through unchanged.
TEST_F(ScheduleSheetRulesTest, EndIsAtLeastAMinuteAfterTheStart)
{
    const Timestamp start = tuesdayInStockholm(10, 20);
    EXPECT_EQ(ScheduleSheetRules::endTime(start, 16.0), start.addingSeconds(60));
    EXPECT_EQ(ScheduleSheetRules::endTime(start, 0.0), start.addingSeconds(60));
    EXPECT_EQ(ScheduleSheetRules::endTime(start, 968.0), start.addingSeconds(968));
}

TEST_F(ScheduleSheetRulesTest, EndTimeTextIsTheWeekdayAndTimeInTheZone)
{
    const QLocale swedish(QLocale::Swedish, QLocale::Sweden);
    const Timestamp end = tuesdayInStockholm(10, 36);
    // Qt numbers weekdays from Monday as 1, so 2 is Tuesday. The abbreviation is asked of QLocale
    // because its form comes from the locale data.
    EXPECT_EQ(ScheduleSheetRules::endTimeText(end, stockholmZone, swedish),
              swedish.dayName(2, QLocale::ShortFormat) + u" 10:36"_s);
    EXPECT_EQ(ScheduleSheetRules::endTimeText(end, newYorkZone, swedish),
              swedish.dayName(2, QLocale::ShortFormat) + u" 05:36"_s);
    const QLocale american(QLocale::English, QLocale::UnitedStates);
    // Only the beginning is compared, because the space before AM differs between releases of the
    // locale data.
    EXPECT_TRUE(ScheduleSheetRules::endTimeText(end, newYorkZone, american).startsWith(u"Tue 5:36"_s));
}

// The limit is inclusive: 120 s passes, 119.999 s does not. It is far below the 900 s lead of
// defaultStart, so a proposed start stays valid for at least 13 minutes.
TEST_F(ScheduleSheetRulesTest, AStartMustBeTwoMinutesAhead)
{
    const Timestamp now = tuesdayInStockholm(10, 2, 10);
    EXPECT_TRUE(ScheduleSheetRules::canSchedule(now.addingSeconds(120), now));
    EXPECT_TRUE(ScheduleSheetRules::canSchedule(now.addingSeconds(3600), now));
    EXPECT_FALSE(ScheduleSheetRules::canSchedule(now.addingSeconds(119.999), now));
    EXPECT_FALSE(ScheduleSheetRules::canSchedule(now, now));
}

TEST_F(ScheduleSheetRulesTest, SheetOpensWithTheCampaignsFigures)
{
    Campaign campaign = titledCampaign(u"Vårens nyheter"_s);
    // The blank address in the middle is not a sender, so three entries count as two.
    campaign.senderPlan = QList<CampaignSender>{{u"a@example.se"_s}, {u" "_s}, {u"b@example.se"_s}};
    campaign.settings.minimumDelay = 12;
    campaign.settings.maximumDelay = 20;
    campaign.settings.longPauseEvery = 20;
    campaign.settings.longPauseSeconds = 180;

    const Timestamp now = tuesdayInStockholm(10, 2, 10);
    ScheduleSheetInput input = ScheduleSheetRules::sheetInput(campaign, 41, now, catalog);
    EXPECT_EQ(input.campaignTitle, u"Vårens nyheter"_s);
    EXPECT_EQ(input.recipientCount, 41);
    EXPECT_EQ(input.senderCount, 2);
    EXPECT_DOUBLE_EQ(input.estimatedDuration, 968.0);
    EXPECT_EQ(input.scheduledAt, tuesdayInStockholm(10, 20));
    EXPECT_EQ(input.timeZoneIdentifier, u"Europe/Stockholm"_s);

    CampaignSchedule schedule;
    schedule.scheduledAt = wallTime(stockholmZone, 2026, 3, 11, 14, 35);
    schedule.timeZoneIdentifier = u"Asia/Tokyo"_s;
    campaign.schedule = schedule;
    input = ScheduleSheetRules::sheetInput(campaign, 41, now, catalog);
    // The saved start is kept as an instant: it is not moved to 14:35 in Tokyo, where it reads
    // 22:35.
    EXPECT_EQ(input.scheduledAt, schedule.scheduledAt);
    EXPECT_EQ(input.timeZoneIdentifier, u"Asia/Tokyo"_s);

    campaign.schedule->timeZoneIdentifier = u"Atlantis/Capital"_s;
    input = ScheduleSheetRules::sheetInput(campaign, 41, now, catalog);
    EXPECT_EQ(input.timeZoneIdentifier, u"Europe/Stockholm"_s);
}

} // namespace
