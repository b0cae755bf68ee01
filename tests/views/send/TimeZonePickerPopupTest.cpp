/*
 * Drives the time zone popup the way a user would and reads the outcome from its list model and
 * signals. The fixture opens a popup at the summer moment over a four-zone catalogue, and the
 * tests then type in the search field, click or press keys. Typing changes which rows the model
 * holds, choosing a row emits zoneChosen with its identifier, and Escape emits closed and deletes
 * the popup. Placement is a pure calculation on rectangles and is tested without opening anything.
 */
#include "views/send/TimeZonePickerPopup.h"

#include "views/send/TimeZoneCatalog.h"
#include "views/send/TimeZoneListModel.h"

#include "ScheduleTestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

class TimeZonePickerPopupTest : public ::testing::Test
{
protected:
    // Must run before list(), search() or shownIdentifiers(), which all go through the popup
    // pointer. The bounds of 2000 by 2000 leave plenty of space around the small popup.
    TimeZonePickerPopup &open(const QString &selected)
    {
        popup = new TimeZonePickerPopup(catalog, selected, summerNoonUtc, &host);
        popup->openBelow(&host, QRect(0, 0, 2000, 2000));
        return *popup;
    }

    // Found by object name, so renaming the widget in the popup makes this return null.
    QListView *list() const { return popup->findChild<QListView *>(u"schedule-timezone-list"_s); }
    QLineEdit *search() const { return popup->findChild<QLineEdit *>(u"schedule-timezone-search"_s); }

    // Reads the model instead of the painted rows, so rows scrolled out of view count too.
    QStringList shownIdentifiers() const
    {
        QStringList identifiers;
        for (int row = 0; row < list()->model()->rowCount(); ++row)
            identifiers.append(list()->model()->index(row, 0).data(TimeZoneListModel::IdentifierRole).toString());
        return identifiers;
    }

    TimeZoneCatalog catalog{{u"UTC"_s, u"Europe/Stockholm"_s, u"America/New_York"_s, u"Asia/Kathmandu"_s},
                            u"Asia/Kathmandu"_s,
                            QLocale(QLocale::Swedish, QLocale::Sweden)};
    QWidget host;
    // A QPointer turns null when the popup is deleted, which the Escape test relies on.
    QPointer<TimeZonePickerPopup> popup;
};

TEST_F(TimeZonePickerPopupTest, RowsShowCityDetailAndCheckOnTheSelectedZone)
{
    open(u"Europe/Stockholm"_s);
    EXPECT_EQ(popup->size(), TimeZonePickerPopup::popupSize);
    EXPECT_EQ(search()->placeholderText(), u"Sök efter stad eller tidszon"_s);
    // Asks the popup for its own focus widget, which works even if the window system has not made
    // the window active.
    EXPECT_EQ(popup->focusWidget(), search());
    // In fatal mode the tester aborts the run as soon as the model breaks the item model contract.
    QAbstractItemModelTester tester(list()->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);

    EXPECT_EQ(shownIdentifiers(),
              (QStringList{u"Asia/Kathmandu"_s, u"America/New_York"_s, u"Europe/Stockholm"_s, u"UTC"_s}));
    // Kathmandu is the current zone and takes row 0, then come New York and Stockholm by city, so
    // Stockholm is row 2.
    const QModelIndex stockholm = list()->model()->index(2, 0);
    EXPECT_EQ(stockholm.data(Qt::DisplayRole).toString(), u"Stockholm"_s);
    EXPECT_EQ(stockholm.data(TimeZoneListModel::DetailRole).toString(),
              catalog.detailLabel(u"Europe/Stockholm"_s, summerNoonUtc));
    EXPECT_EQ(stockholm.data(Qt::AccessibleTextRole).toString(), u"Stockholm · GMT+02:00"_s);
    EXPECT_TRUE(stockholm.data(TimeZoneListModel::IsSelectedRole).toBool());
    EXPECT_FALSE(list()->model()->index(0, 0).data(TimeZoneListModel::IsSelectedRole).toBool());
}

TEST_F(TimeZonePickerPopupTest, TypingNarrowsTheRowsAndClearingShowsAllAgain)
{
    open(u"UTC"_s);
    // Created before the typing, so that it also watches the row changes each new filter causes.
    QAbstractItemModelTester tester(list()->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QTest::keyClicks(search(), u"STOCK"_s);
    EXPECT_EQ(shownIdentifiers(), QStringList{u"Europe/Stockholm"_s});
    // setText replaces the whole query, so each search starts from the four zones and not from the
    // rows left by the last one. In summer, Stockholm is the one zone here at +02:00.
    search()->setText(u"gmt+02"_s);
    EXPECT_EQ(shownIdentifiers(), QStringList{u"Europe/Stockholm"_s});
    search()->setText(u"Atlantis"_s);
    EXPECT_TRUE(shownIdentifiers().isEmpty());
    search()->setText(u"   "_s);
    EXPECT_EQ(shownIdentifiers().size(), 4);
}

TEST_F(TimeZonePickerPopupTest, ClickOrKeysChooseARowEvenTheCheckedOne)
{
    open(u"Asia/Kathmandu"_s);
    QSignalSpy chosen(popup.data(), &TimeZonePickerPopup::zoneChosen);
    // The mouse event goes to the viewport because visualRect gives viewport coordinates. Row 0 is
    // the zone already selected, and choosing it must still emit the signal.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                      list()->visualRect(list()->model()->index(0, 0)).center());
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen[0][0].toString(), u"Asia/Kathmandu"_s);

    // The popup has to stay usable after a choice, since the same one now takes the keyboard path
    // to row 1.
    list()->setFocus();
    list()->setCurrentIndex(list()->model()->index(1, 0));
    QTest::keyClick(list(), Qt::Key_Return);
    ASSERT_EQ(chosen.size(), 2);
    EXPECT_EQ(chosen[1][0].toString(), u"America/New_York"_s);
}

TEST_F(TimeZonePickerPopupTest, EscapeClosesIt)
{
    open(u"UTC"_s);
    QSignalSpy closed(popup.data(), &TimeZonePickerPopup::closed);
    QTest::keyClick(search(), Qt::Key_Escape);
    EXPECT_EQ(closed.size(), 1);
    // Deferred deletion normally waits for the event loop. Sending those events by hand lets the
    // next check see the pointer cleared.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(popup.isNull());
}

TEST(TimeZonePickerPlacementTest, OpensBelowTheAnchorInsideItsBounds)
{
    struct Case
    {
        const char *name;
        QRect anchor;
        QRect bounds;
        QPoint expected;
    };
    const QSize size = TimeZonePickerPopup::popupSize;
    // The expected points follow from a popup of 380 by 360. Centred below the first anchor, x is
    // 500 - 190 = 310 and y is 100 + 30 = 130. In the second case 630 + 360 passes 800, so it goes
    // above at 600 - 360 = 240. At the right edge x is held to 1200 - 380 = 820. In the last case
    // neither side has 360 free, and y stays at the top of the bounds.
    const Case cases[] = {
        {"below-centred", QRect(400, 100, 200, 30), QRect(0, 0, 1200, 800), QPoint(310, 130)},
        {"above-without-room-below", QRect(400, 600, 200, 30), QRect(0, 0, 1200, 800), QPoint(310, 240)},
        {"pushed-left-at-the-right-edge", QRect(1000, 100, 200, 30), QRect(0, 0, 1200, 800), QPoint(820, 130)},
        {"pushed-right-at-the-left-edge", QRect(10, 100, 100, 30), QRect(50, 0, 1200, 800), QPoint(50, 130)},
        {"no-room-either-way-kept-at-the-top", QRect(400, 100, 200, 30), QRect(0, 0, 1200, 400), QPoint(310, 0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TimeZonePickerPopup::placement(c.anchor, size, c.bounds), c.expected);
    }
}

} // namespace
