#pragma once

#include "foundation/Timestamp.h"

#include <QString>
#include <QTimeZone>

// Moments the schedule sheet's tests start from, named by the wall clock of a zone.

namespace kestrelay::test {

inline const QTimeZone stockholmZone{"Europe/Stockholm"};
inline const QTimeZone newYorkZone{"America/New_York"};
// What every negative offset is written with.
inline const QString minusSign{QChar(0x2212)};

// The instant `zone`'s wall clock reads the date and time given.
inline Timestamp wallTime(const QTimeZone &zone, int year, int month, int day, int hour, int minute, double second = 0)
{
    return Timestamp::fromDateTime(QDateTime(QDate(year, month, day), QTime(hour, minute), zone)).addingSeconds(second);
}

// Tuesday 10 March 2026 in Stockholm: winter there, summer time in New York since 8 March.
inline Timestamp tuesdayInStockholm(int hour, int minute, double second = 0)
{
    return wallTime(stockholmZone, 2026, 3, 10, hour, minute, second);
}

inline const Timestamp winterNoonUtc = wallTime(QTimeZone::utc(), 2026, 1, 15, 12, 0);
inline const Timestamp summerNoonUtc = wallTime(QTimeZone::utc(), 2026, 7, 15, 12, 0);

} // namespace kestrelay::test
