/*
 * Stateless functions that turn a campaign and a given time into the figures for choosing a start.
 * sheetInput() gathers the opening values through estimatedRunDuration() and defaultStart(). A
 * later zone change goes through selectTimeZone(), which reads the old zone with wallClock() and
 * enters the new one with instantAt().
 */
#include "views/send/ScheduleSheetRules.h"

#include "model/Campaign.h"
#include "views/send/TimeZoneCatalog.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace kestrelay::ScheduleSheetRules {

ScheduleSheetInput sheetInput(const Campaign &campaign, qint64 queuedCount, Timestamp now,
                              const TimeZoneCatalog &catalog)
{
    ScheduleSheetInput input;
    input.campaignTitle = campaign.title;
    input.recipientCount = queuedCount;
    input.senderCount = campaign.activeSenders().size();
    input.estimatedDuration = estimatedRunDuration(queuedCount, campaign.settings);
    std::optional<Timestamp> proposed;
    QString zone;
    if (campaign.schedule) {
        proposed = campaign.schedule->scheduledAt;
        zone = campaign.schedule->timeZoneIdentifier;
    }
    // A stored start that has passed, or lies closer than the default lead, is replaced here.
    input.scheduledAt = defaultStart(now, proposed);
    input.timeZoneIdentifier = QString::fromUtf8(catalog.zoneOrCurrent(zone).id());
    return input;
}

Timestamp defaultStart(Timestamp now, std::optional<Timestamp> proposed)
{
    const Timestamp earliest = now.addingSeconds(defaultLeadSeconds);
    const Timestamp chosen = proposed && *proposed >= earliest ? *proposed : earliest;
    const auto milliseconds = qint64(std::ceil(chosen.unixSeconds() * 1000.0));
    // Division that rounds towards plus infinity, also before 1970.
    qint64 steps = milliseconds / startStepMilliseconds;
    // With now at 1000 s the earliest start is 1900 s; 1,900,000 ms is 6 whole steps and a
    // remainder, so 7 steps give 2100 s. A negative remainder adds nothing, as integer division
    // has already rounded towards zero.
    if (milliseconds % startStepMilliseconds > 0)
        ++steps;
    return Timestamp::fromUnixSeconds(double(steps * startStepMilliseconds) / 1000.0);
}

ScheduleChoice selectTimeZone(const ScheduleChoice &choice, const QString &identifier, const TimeZoneCatalog &catalog)
{
    const QTimeZone target = catalog.zoneOrCurrent(identifier);
    const QString targetIdentifier = QString::fromUtf8(target.id());
    // Compared after the catalog has resolved the name, so a name that falls back to the zone
    // already chosen changes nothing either.
    if (targetIdentifier == choice.timeZoneIdentifier)
        return choice;
    const QDateTime shown = wallClock(choice.scheduledAt, catalog.zoneOrCurrent(choice.timeZoneIdentifier));
    const QTime time = shown.time();
    const std::optional<Timestamp> moved =
        instantAt(shown.date(), QTime(time.hour(), time.minute(), time.second()), target);
    return {moved.value_or(choice.scheduledAt), targetIdentifier};
}

// Eleven messages with delays of 20 to 40 and a 300-second pause every 5 gaps: 10 gaps hold 2 long
// and 8 short pauses, so 8 * 30 + 2 * 300 = 840 seconds.
double estimatedRunDuration(qint64 queuedCount, const SendingSettings &settings)
{
    if (queuedCount <= 0)
        return 0.0;
    if (queuedCount == 1)
        return singleMessageDuration;
    // Swapped limits collapse to the maximum: 40 and 20 give 20 and 20. Negative limits become 0.
    const qint64 lower = std::max<qint64>(0, std::min(settings.minimumDelay, settings.maximumDelay));
    const qint64 upper = std::max(lower, settings.maximumDelay);
    // At least 1, so the division below cannot be by zero.
    const qint64 every = std::max<qint64>(settings.longPauseEvery, 1);
    const qint64 gaps = queuedCount - 1;
    const qint64 longPauses = gaps / every;
    const qint64 shortPauses = gaps - longPauses;
    // In doubles: the sum of two stored delays may not fit in 64 bits.
    return double(shortPauses) * (double(lower) + double(upper)) / 2.0
        + double(longPauses) * double(settings.longPauseSeconds);
}

Timestamp endTime(Timestamp start, double estimatedDuration)
{
    return start.addingSeconds(std::max(estimatedDuration, minimumShownDuration));
}

bool canSchedule(Timestamp scheduledAt, Timestamp now)
{
    return scheduledAt >= now.addingSeconds(minimumLeadSeconds);
}

QDateTime wallClock(Timestamp instant, const QTimeZone &zone)
{
    return instant.toDateTime().toTimeZone(zone);
}

std::optional<Timestamp> instantAt(QDate date, QTime time, const QTimeZone &zone)
{
    const QDateTime made(date, time, zone);
    if (!made.isValid())
        return std::nullopt;
    return Timestamp::fromDateTime(made);
}

QString endTimeText(Timestamp end, const QTimeZone &zone, const QLocale &locale)
{
    return locale.toString(end.toDateTime().toTimeZone(zone), u"ddd "_s + locale.timeFormat(QLocale::ShortFormat));
}

} // namespace kestrelay::ScheduleSheetRules
