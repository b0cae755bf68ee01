#pragma once

#include "model/SendingSettings.h"

#include <QList>
#include <QString>

// The pacing editor's rules: its seven rows with their ranges taken from the stored settings, the
// header's pause summary, and a typed value clamped into its row and written into the settings.
// Out-of-range typing is clamped, never refused. Pure functions.

namespace kestrelay {

struct PacingRow
{
    enum class Field {
        minimumDelay,
        maximumDelay,
        longPauseEvery,
        longPauseSeconds,
        maximumPerRun,
        retries,
        retryWait
    };

    Field field;
    QString label;
    QString unit;
    qint64 lowest = 0;
    qint64 highest = 0;
    // What the row shows for the stored settings.
    qint64 shown = 0;

    bool operator==(const PacingRow &) const = default;
};

namespace PacingRules {

// `value` within [min(a, b), max(a, b)], so that a stored value outside the editor's ranges
// (a negative longest pause, a shortest pause above 180) still gives a range.
qint64 clampInto(qint64 value, qint64 a, qint64 b);
// "Mellan mejl": rows 1–4; "Gränser och nya försök": rows 5–7.
QList<PacingRow> rows(const SendingSettings &settings);
// The smaller pause (not below 0) "–" the longest (not below 0) " sek"; and as read aloud.
QString summary(const SendingSettings &settings);
QString accessibleSummary(const SendingSettings &settings);
// The settings with `typed` clamped into the row's range and stored in its field (the retry fields
// then present).
SendingSettings committed(const SendingSettings &settings, PacingRow::Field field, qint64 typed);

} // namespace PacingRules

} // namespace kestrelay
