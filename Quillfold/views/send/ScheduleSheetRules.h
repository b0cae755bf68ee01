#pragma once

#include "foundation/Timestamp.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>
#include <QTimeZone>

#include <optional>

// What the schedule sheet shows and how its choice moves, without a widget: the figures it opens
// with, the first start it proposes, how the start follows a change of time zone, the estimated
// length of a run and when it ends, and whether a start is far enough ahead to be scheduled.
// Every rule that needs the time takes it as an argument, so the sheet passes its clock's.

namespace kestrelay {

struct Campaign;
struct SendingSettings;
class TimeZoneCatalog;

// The sheet's figures as it opens.
struct ScheduleSheetInput
{
    QString campaignTitle;
    qint64 recipientCount = 0;
    qint64 senderCount = 0;
    double estimatedDuration = 0.0; // seconds
    Timestamp scheduledAt;
    QString timeZoneIdentifier; // always names a zone

    bool operator==(const ScheduleSheetInput &) const = default;
};

// The start the user has chosen, as the wall clock of a zone shows it.
struct ScheduleChoice
{
    Timestamp scheduledAt;
    QString timeZoneIdentifier;

    bool operator==(const ScheduleChoice &) const = default;
};

namespace ScheduleSheetRules {

// A start must lie at least this far ahead to be scheduled.
inline constexpr double minimumLeadSeconds = 120.0;
// A new start lies at least this far ahead, on a whole step from the Unix epoch.
inline constexpr double defaultLeadSeconds = 900.0;
inline constexpr qint64 startStepMilliseconds = 300'000;
// The end shown is never sooner than this after the start.
inline constexpr double minimumShownDuration = 60.0;
// A run of one message.
inline constexpr double singleMessageDuration = 60.0;

// The figures of a sheet opening `now` for the campaign, whose next run queues `queuedCount`
// recipients: the present schedule's start is proposed (defaultStart()) and its zone kept when
// it names one; otherwise the catalog's current zone.
ScheduleSheetInput sheetInput(const Campaign &campaign, qint64 queuedCount, Timestamp now,
                              const TimeZoneCatalog &catalog);

// The proposal when it is at least defaultLeadSeconds ahead of `now`, else now plus that lead,
// rounded up to the next whole startStepMilliseconds from 1970-01-01 00:00 UTC (one already on
// such a step stays). Rounded in milliseconds: whole seconds could land below the lead.
Timestamp defaultStart(Timestamp now, std::optional<Timestamp> proposed);

// The choice moved to the zone `identifier` names (the catalog's current zone when it names none),
// keeping the wall-clock date and time to the second. The same zone changes nothing; a wall-clock
// time the new zone skips (a daylight-saving gap) keeps the instant and changes the zone only.
ScheduleChoice selectTimeZone(const ScheduleChoice &choice, const QString &identifier, const TimeZoneCatalog &catalog);

// The pauses between the messages of a run of `queuedCount`: the mean short pause for each gap,
// the long pause for every longPauseEvery-th gap. The handoffs themselves are not counted.
double estimatedRunDuration(qint64 queuedCount, const SendingSettings &settings);

// The start plus the estimate, but at least a minute after the start.
Timestamp endTime(Timestamp start, double estimatedDuration);

bool canSchedule(Timestamp scheduledAt, Timestamp now);

// The wall clock of `zone` at `instant`.
QDateTime wallClock(Timestamp instant, const QTimeZone &zone);
// The instant `zone`'s wall clock reads `date` `time`; nothing in a daylight-saving gap. In an
// overlap, one of the two instants that read so.
std::optional<Timestamp> instantAt(QDate date, QTime time, const QTimeZone &zone);

// "tis 10:35" or "Tue 10:35 AM": abbreviated weekday, hour and minute in `zone`, as `locale`
// writes them.
QString endTimeText(Timestamp end, const QTimeZone &zone, const QLocale &locale);

} // namespace ScheduleSheetRules

} // namespace kestrelay
