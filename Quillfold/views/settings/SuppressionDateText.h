#pragma once

#include "foundation/Timestamp.h"

#include <QLocale>
#include <QString>
#include <QTimeZone>

// A moment as people read it in a list: the locale's abbreviated ("medium") date and shortened
// time, as the platform's date formatter writes them ("5 mars 2026 14:07" in Swedish,
// "Mar 5, 2026, 2:07 PM" in American English), in the given time zone.

namespace kestrelay {

QString mediumDateShortTimeText(Timestamp time, const QLocale &locale = QLocale(),
                                const QTimeZone &zone = QTimeZone::systemTimeZone());

} // namespace kestrelay
