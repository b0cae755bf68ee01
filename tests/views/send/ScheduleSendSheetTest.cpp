/*
 * Drives the schedule sheet as a user would, with clicks and keys, against a virtual clock and a
 * small catalog of time zones. Each test makes figures with input(), shows a sheet with
 * makeSheet() and then reads its labels, its current choice or the calls it made on acceptance.
 * The date editor holds the wall-clock time of the selected zone labelled as UTC, while the
 * sheet's choice is a real instant, so many checks compare one with the other.
 */
#include "views/send/ScheduleSendSheet.h"

#include "ScheduleTestSupport.h"
#include "model/Campaign.h"
#include "model/CampaignSchedule.h"
#include "platform/Clock.h"
#include "support/HostileTexts.h"
#include "support/RecordBuilders.h"
#include "support/SwedishLocale.h"
#include "views/send/TimeZoneCatalog.h"
#include "views/send/TimeZoneListModel.h"
#include "views/send/TimeZonePickerPopup.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

// What the sheet handed over when it was accepted, kept so that tests can check both the values
// and how often it happened.
struct ScheduleCall
{
    Timestamp scheduledAt;
    QString timeZoneIdentifier;
};

class ScheduleSendSheetTest : public ::testing::Test
{
protected:
    // Time must move only when a test advances it, as the limits below are checked to the second.
    ScheduleSendSheetTest() { clock.setAutoAdvance(false); }

    ScheduleSheetInput input(Timestamp start, const QString &zone = u"Europe/Stockholm"_s) const
    {
        ScheduleSheetInput made;
        made.campaignTitle = u"Vårens nyheter"_s;
        made.recipientCount = 41;
        made.senderCount = 2;
        // 968 s is 16 min 8 s, so a start at 10:20 gives an end shown as 10:36.
        made.estimatedDuration = 968.0;
        made.scheduledAt = start;
        made.timeZoneIdentifier = zone;
        return made;
    }

    // The sheet is given the fixture's clock and catalog, and its callback writes to calls, so it
    // must not outlive the fixture. Tests keep it in a local variable, which is gone before the
    // fixture is.
    std::unique_ptr<ScheduleSendSheet> makeSheet(const ScheduleSheetInput &figures)
    {
        auto sheet = std::make_unique<ScheduleSendSheet>(
            figures,
            [this](Timestamp scheduledAt, const QString &zone) {
                calls.append({scheduledAt, zone});
            },
            clock, catalog);
        // Shown at once, because the tests send it keys and clicks and later check that it has
        // closed itself.
        sheet->show();
        return sheet;
    }

    // Finds a widget by its object name. A name that matches nothing is reported before null is
    // returned, so the output says which widget was sought.
    template<typename T>
    static T *child(const QWidget &sheet, const QString &name)
    {
        T *found = sheet.findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    static QString text(const QWidget &sheet, const QString &name) { return child<QLabel>(sheet, name)->text(); }
    static QPushButton *scheduleButton(const QWidget &sheet)
    {
        return child<QPushButton>(sheet, u"schedule-confirm"_s);
    }

    // Declared first, so the locale is in place before the members below are made and lasts until
    // they are gone.
    SwedishLocale swedish;
    // Starts at 10:02:10 on Tuesday 10 March 2026, so the usual start of 10:20 is well over two
    // minutes ahead.
    VirtualClock clock{tuesdayInStockholm(10, 2, 10)};
    // Besides the four zones, the catalog is given Stockholm as the current zone, which is what a
    // stored but unknown zone falls back to in the last test.
    TimeZoneCatalog catalog{{u"Europe/Stockholm"_s, u"America/New_York"_s, u"Asia/Tokyo"_s, u"UTC"_s},
                            u"Europe/Stockholm"_s,
                            QLocale(QLocale::Swedish, QLocale::Sweden)};
    QList<ScheduleCall> calls;
};

TEST_F(ScheduleSendSheetTest, ShowsTheRunsFiguresInTheSelectedZone)
{
    const auto sheet = makeSheet(input(tuesdayInStockholm(10, 20)));
    EXPECT_EQ(sheet->width(), ScheduleSendSheet::sheetWidth);
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_EQ(text(*sheet, u"schedule-title"_s), u"Schemalägg utskicket"_s);
    // The title stands between U+2068 and U+2069, which keep its writing direction from affecting
    // the text around it.
    EXPECT_EQ(text(*sheet, u"schedule-campaign-title"_s), u"\u2068Vårens nyheter\u2069"_s);
    EXPECT_EQ(text(*sheet, u"schedule-recipients"_s), u"41"_s);
    EXPECT_EQ(text(*sheet, u"schedule-senders"_s), u"2"_s);
    EXPECT_EQ(text(*sheet, u"schedule-timezone-label"_s), u"Stockholm · GMT+01:00"_s);
    // 10:20 plus 968 s, shown to the minute.
    EXPECT_TRUE(text(*sheet, u"schedule-end"_s).endsWith(u" 10:36"_s)) << text(*sheet, u"schedule-end"_s).toStdString();

    auto *zone = child<QPushButton>(*sheet, u"schedule-timezone"_s);
    EXPECT_EQ(zone->accessibleName(), u"Välj tidszon"_s);
    // The button's name says what it does, so the selected zone has to be given in the
    // description.
    EXPECT_EQ(zone->accessibleDescription(), u"Stockholm · GMT+01:00"_s);

    auto *start = child<QDateTimeEdit>(*sheet, u"schedule-start"_s);
    // Stockholm's wall-clock time, even though the editor's value is labelled UTC. That label has
    // no clock changes, so the editor itself never skips or repeats an hour.
    EXPECT_EQ(start->dateTime().time(), QTime(10, 20));
    EXPECT_EQ(start->dateTime().date(), QDate(2026, 3, 10));
    // The editor offers the day of the earliest start, two minutes from when the sheet opened.
    EXPECT_EQ(start->minimumDateTime(), QDateTime(QDate(2026, 3, 10), QTime(0, 0), QTimeZone::utc()));
}

TEST_F(ScheduleSendSheetTest, AHostileCampaignTitleIsShownAsPlainIsolatedText)
{
    for (const HostileText &hostile : hostileTexts()) {
        SCOPED_TRACE(hostile.name);
        ScheduleSheetInput figures = input(tuesdayInStockholm(10, 20));
        figures.campaignTitle = hostile.text;
        const auto sheet = makeSheet(figures);
        const QLabel *title = child<QLabel>(*sheet, u"schedule-campaign-title"_s);
        // child() only reports a missing label and goes on, so the test has to stop here before
        // using it.
        ASSERT_NE(title, nullptr);
        // Plain text keeps the label from reading markup in the title as formatting.
        EXPECT_EQ(title->textFormat(), Qt::PlainText);
        // The accessible name is the title as entered, without the isolating characters and line
        // breaks that the visible text has.
        EXPECT_EQ(title->accessibleName(), hostile.text);
        // Broken into lines at spaces to fit the sheet: the same characters apart from the breaks.
        const auto unbroken = [](QString text) { return text.remove(QChar::LineSeparator).remove(u' '); };
        // Spaces and line separators are taken out of both sides, because a line may be broken
        // where a space stood; every other character must match.
        EXPECT_EQ(unbroken(title->text()), unbroken(hostile.shown));
    }
}

TEST_F(ScheduleSendSheetTest, ScheduleIsDisabledUnderTwoMinutesAheadAlsoAsTimePasses)
{
    // One second under the limit, so the button is off from the moment the sheet opens.
    const auto tooSoon = makeSheet(input(clock.now().addingSeconds(119)));
    EXPECT_FALSE(scheduleButton(*tooSoon)->isEnabled());

    const auto sheet = makeSheet(input(clock.now().addingSeconds(125)));
    EXPECT_TRUE(scheduleButton(*sheet)->isEnabled());
    // 125 s minus 5 s leaves exactly 120 s, which is still allowed. The next second leaves 119 s,
    // and the button goes off without any input from the user.
    clock.advance(5);
    EXPECT_TRUE(scheduleButton(*sheet)->isEnabled());
    clock.advance(1);
    EXPECT_FALSE(scheduleButton(*sheet)->isEnabled());
}

TEST_F(ScheduleSendSheetTest, NearMidnightTodaysDateCanBeTypedOverTheNextDaysProposal)
{
    // Moves the clock by the difference to 23:50, since it can only be advanced by an amount and
    // not set to a time.
    clock.advance(tuesdayInStockholm(23, 50).secondsSince(clock.now()));
    const auto sheet = makeSheet(input(ScheduleSheetRules::defaultStart(clock.now(), std::nullopt)));
    auto *start = child<QDateTimeEdit>(*sheet, u"schedule-start"_s);
    // The proposal made at 23:50 is five past midnight on the next day, so today's date has to be
    // typed over it.
    ASSERT_EQ(start->dateTime(), QDateTime(QDate(2026, 3, 11), QTime(0, 5), QTimeZone::utc()));

    start->setFocus();
    start->setSelectedSection(QDateTimeEdit::DaySection);
    // Passes through 00:05 today, a time long gone. The editor must accept it on the way, which is
    // why its minimum is the start of the day and not the earliest allowed start.
    QTest::keyClicks(start, u"10"_s);
    EXPECT_EQ(start->date(), QDate(2026, 3, 10));
    EXPECT_FALSE(scheduleButton(*sheet)->isEnabled()) << "five past midnight today has passed";
    start->setSelectedSection(QDateTimeEdit::HourSection);
    QTest::keyClicks(start, u"23"_s);
    start->setSelectedSection(QDateTimeEdit::MinuteSection);
    QTest::keyClicks(start, u"55"_s);
    // 23:55 is five minutes ahead of the clock, so the button comes back once the whole time has
    // been typed.
    EXPECT_TRUE(scheduleButton(*sheet)->isEnabled());

    QTest::mouseClick(scheduleButton(*sheet), Qt::LeftButton);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].scheduledAt, tuesdayInStockholm(23, 55));
}

TEST_F(ScheduleSendSheetTest, ScheduleHandsOverTheChoiceOnceAndCloses)
{
    const auto sheet = makeSheet(input(tuesdayInStockholm(10, 20)));
    QTest::mouseClick(scheduleButton(*sheet), Qt::LeftButton);
    // The click must reach the callback exactly once; the ASSERT also guards the access to
    // calls[0].
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].scheduledAt, tuesdayInStockholm(10, 20));
    EXPECT_EQ(calls[0].timeZoneIdentifier, u"Europe/Stockholm"_s);
    EXPECT_EQ(sheet->result(), QDialog::Accepted);
    EXPECT_FALSE(sheet->isVisible());
}

TEST_F(ScheduleSendSheetTest, ReturnSchedulesAndEscapeCancels)
{
    const auto sheet = makeSheet(input(tuesdayInStockholm(10, 20)));
    // Sent to the date editor and not to the button, so the key has to work while the user is
    // still editing the start.
    QTest::keyClick(child<QDateTimeEdit>(*sheet, u"schedule-start"_s), Qt::Key_Return);
    EXPECT_EQ(calls.size(), 1);
    EXPECT_FALSE(sheet->isVisible());

    // A second sheet, because the first one closed when it was accepted.
    const auto cancelled = makeSheet(input(tuesdayInStockholm(10, 20)));
    QTest::keyClick(cancelled.get(), Qt::Key_Escape);
    // The one call is still that of the first sheet; Escape has added none.
    EXPECT_EQ(calls.size(), 1);
    EXPECT_EQ(cancelled->result(), QDialog::Rejected);
}

TEST_F(ScheduleSendSheetTest, CancelNeverSchedules)
{
    const auto sheet = makeSheet(input(tuesdayInStockholm(10, 20)));
    QTest::mouseClick(child<QPushButton>(*sheet, u"schedule-cancel"_s), Qt::LeftButton);
    // Closing the sheet must not be enough to schedule; only accepting it is.
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(sheet->result(), QDialog::Rejected);
    EXPECT_FALSE(sheet->isVisible());
}

TEST_F(ScheduleSendSheetTest, EditingTheStartMovesTheInstantInTheSelectedZone)
{
    const auto sheet = makeSheet(input(tuesdayInStockholm(10, 20), u"America/New_York"_s));
    auto *start = child<QDateTimeEdit>(*sheet, u"schedule-start"_s);
    // 10:20 in Stockholm is 05:20 in New York.
    EXPECT_EQ(start->dateTime().time(), QTime(5, 20));
    // The label is UTC but the sheet reads the value in its own zone, so this means nine in the
    // morning in New York, not 09:00 UTC.
    start->setDateTime(QDateTime(QDate(2026, 3, 11), QTime(9, 0), QTimeZone::utc()));
    EXPECT_EQ(sheet->choice().scheduledAt, wallTime(newYorkZone, 2026, 3, 11, 9, 0));
    // The end follows the edit: 09:00 plus 16 min 8 s.
    EXPECT_TRUE(text(*sheet, u"schedule-end"_s).endsWith(u" 09:16"_s));
}

TEST_F(ScheduleSendSheetTest, ATimeTheZoneSkipsKeepsTheStart)
{
    // Stockholm's clocks go from 02:00 to 03:00 on 29 March 2026.
    const auto sheet = makeSheet(input(wallTime(stockholmZone, 2026, 3, 29, 1, 30)));
    auto *start = child<QDateTimeEdit>(*sheet, u"schedule-start"_s);
    // 02:30 does not exist in Stockholm on that day, so there is no instant the sheet could choose
    // for it.
    start->setDateTime(QDateTime(QDate(2026, 3, 29), QTime(2, 30), QTimeZone::utc()));
    EXPECT_EQ(sheet->choice().scheduledAt, wallTime(stockholmZone, 2026, 3, 29, 1, 30));
    // The editor goes back as well, so it never shows a time other than the one that would be
    // scheduled.
    EXPECT_EQ(start->dateTime().time(), QTime(1, 30));
}

TEST_F(ScheduleSendSheetTest, PickingAZoneKeepsTheWallClockAndClosesThePicker)
{
    const auto sheet = makeSheet(input(tuesdayInStockholm(9, 0)));
    QTest::mouseClick(child<QPushButton>(*sheet, u"schedule-timezone"_s), Qt::LeftButton);
    TimeZonePickerPopup *picker = sheet->timeZonePicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->isVisible());
    // Typed with a space, as the zone's name is shown, although the identifier has an underscore.
    QTest::keyClicks(picker->findChild<QLineEdit *>(u"schedule-timezone-search"_s), u"new york"_s);
    auto *list = picker->findChild<QListView *>(u"schedule-timezone-list"_s);
    // With a single row left, row 0 below is certain to be New York.
    ASSERT_EQ(list->model()->rowCount(), 1);
    // A list view receives mouse events through its viewport, so the click goes there, at the
    // middle of the row.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());

    EXPECT_EQ(sheet->choice().timeZoneIdentifier, u"America/New_York"_s);
    // Nine o'clock stays nine o'clock, so the instant moves: 09:00 in New York is 14:00 in
    // Stockholm on that day.
    EXPECT_EQ(sheet->choice().scheduledAt, wallTime(newYorkZone, 2026, 3, 10, 9, 0));
    EXPECT_EQ(child<QDateTimeEdit>(*sheet, u"schedule-start"_s)->dateTime().time(), QTime(9, 0));
    // The offset is written with the minus sign U+2212, not a hyphen. It is 4 hours and not 5
    // because New York already has summer time on 10 March.
    EXPECT_EQ(text(*sheet, u"schedule-timezone-label"_s), u"New York · GMT"_s + QChar(0x2212) + u"04:00"_s);
    // The picker is deleted through a posted event. No event loop is running here, so the event is
    // delivered by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(sheet->timeZonePicker(), nullptr);
}

TEST_F(ScheduleSendSheetTest, PickingTheSelectedZoneChangesNothing)
{
    // The 30 seconds are there to show a needless recalculation, which from whole hours and
    // minutes would give 09:00:00.
    const auto sheet = makeSheet(input(tuesdayInStockholm(9, 0, 30)));
    TimeZonePickerPopup *picker = sheet->openTimeZonePicker();
    auto *list = picker->findChild<QListView *>(u"schedule-timezone-list"_s);
    // Makes sure that the first row is the zone already selected, otherwise the click would test a
    // real change.
    ASSERT_EQ(list->model()->index(0, 0).data(TimeZoneListModel::IdentifierRole).toString(), u"Europe/Stockholm"_s);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
    EXPECT_EQ(sheet->choice().scheduledAt, tuesdayInStockholm(9, 0, 30));
    EXPECT_EQ(sheet->choice().timeZoneIdentifier, u"Europe/Stockholm"_s);
}

TEST_F(ScheduleSendSheetTest, AZoneThatMovesTheStartIntoThePastDisablesSchedule)
{
    // 10:20 in Tokyo is long gone when it is 10:02 in Stockholm.
    const auto sheet = makeSheet(input(tuesdayInStockholm(10, 20)));
    // Tokyo is 8 hours ahead of Stockholm in March, so 10:20 there is 02:20 in Stockholm. The wall
    // clock is kept and the instant falls before the present.
    sheet->selectTimeZone(u"Asia/Tokyo"_s);
    EXPECT_EQ(child<QDateTimeEdit>(*sheet, u"schedule-start"_s)->dateTime().time(), QTime(10, 20));
    EXPECT_FALSE(scheduleButton(*sheet)->isEnabled());
}

TEST_F(ScheduleSendSheetTest, AStoredZoneTheSystemLacksOpensInTheCurrentZone)
{
    Campaign campaign = titledCampaign(u"Höst"_s);
    CampaignSchedule schedule;
    schedule.scheduledAt = wallTime(stockholmZone, 2026, 3, 11, 14, 35);
    // A made-up identifier that is not in the catalog.
    schedule.timeZoneIdentifier = u"Atlantis/Capital"_s;
    campaign.schedule = schedule;
    // Goes through the same rules that turn a stored schedule into the sheet's figures, as this is
    // where the zone is looked up.
    const auto sheet = makeSheet(ScheduleSheetRules::sheetInput(campaign, 3, clock.now(), catalog));
    EXPECT_EQ(sheet->choice().timeZoneIdentifier, u"Europe/Stockholm"_s);
    EXPECT_EQ(text(*sheet, u"schedule-timezone-label"_s), u"Stockholm · GMT+01:00"_s);
    // The stored instant is unchanged and only read in the fallback zone. It was set as 14:35 in
    // Stockholm, so the editor shows 14:35.
    EXPECT_EQ(child<QDateTimeEdit>(*sheet, u"schedule-start"_s)->dateTime().time(), QTime(14, 35));
}

} // namespace
