/*
 * Writes a point in time as a medium date with a short time through ICU, in the given locale and
 * time zone, or in QLocale's short format if ICU supplies no formatter.
 */
#include "views/settings/SuppressionDateText.h"

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>

namespace kestrelay {

QString mediumDateShortTimeText(Timestamp time, const QLocale &locale, const QTimeZone &zone)
{
    const QByteArray localeName = locale.name().toUtf8();
    std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createDateTimeInstance(
        icu::DateFormat::kMedium, icu::DateFormat::kShort, icu::Locale(localeName.constData())));
    const QDateTime moment = time.toDateTime().toTimeZone(zone);
    if (!format)
        return QLocale(locale).toString(moment, QLocale::ShortFormat);
    const QByteArray zoneID = zone.id();
    // The formatter takes ownership of the zone. It needs one because the milliseconds passed
    // below carry none; the converted moment matters to the fallback alone.
    format->adoptTimeZone(icu::TimeZone::createTimeZone(
        icu::UnicodeString::fromUTF8(icu::StringPiece(zoneID.constData(), int(zoneID.size())))));
    icu::UnicodeString text;
    format->format(UDate(double(moment.toMSecsSinceEpoch())), text);
    std::string utf8;
    text.toUTF8String(utf8);
    return QString::fromStdString(utf8);
}

} // namespace kestrelay
