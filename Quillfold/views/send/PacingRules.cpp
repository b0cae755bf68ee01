/*
 * Holds the pacing rules as functions without state: they describe the editor's rows, word the
 * pause summary and write a typed number back into a copy of the settings. rows() is the one
 * source of the ranges, and committed() reads them from there, so what the editor allows and what
 * is stored cannot drift apart.
 */
#include "views/send/PacingRules.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "views/send/SendStepRules.h"

#include <algorithm>

namespace kestrelay::PacingRules {

namespace {

QString seconds()
{
    return uiText(QT_TRANSLATE_NOOP("Kestrelay", "sek"));
}

QString messages()
{
    return uiText(QT_TRANSLATE_NOOP("Kestrelay", "mejl"));
}

// Takes the smaller of the two pauses, so the summary never runs backwards: a shortest pause of 20
// with a longest of 8 reads "8–8 sek".
qint64 pauseLow(const SendingSettings &settings)
{
    return std::max<qint64>(std::min(settings.minimumDelay, settings.maximumDelay), 0);
}

qint64 pauseHigh(const SendingSettings &settings)
{
    return std::max<qint64>(settings.maximumDelay, 0);
}

} // namespace

// std::clamp needs its lower bound first, so the bounds are sorted. With 0 and a stored longest
// pause of -5 the range becomes -5 to 0, and 50 gives 0.
qint64 clampInto(qint64 value, qint64 a, qint64 b)
{
    return std::clamp(value, std::min(a, b), std::max(a, b));
}

// The two pauses limit each other: with 5 and 20 stored, typing 30 as the shortest gives 20, and
// typing 2 as the longest gives 5. The order matters to PacingEditorCard, which pairs rows with
// fields by position and starts its second section at the fifth row.
QList<PacingRow> rows(const SendingSettings &s)
{
    using Field = PacingRow::Field;
    return {
        {Field::minimumDelay, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kortaste paus")), seconds(), 0, s.maximumDelay,
         s.minimumDelay},
        {Field::maximumDelay, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Längsta paus")), seconds(), s.minimumDelay, 180,
         s.maximumDelay},
        {Field::longPauseEvery, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Längre paus efter")), messages(), 1, 100,
         s.longPauseEvery},
        {Field::longPauseSeconds, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Längre paus")), seconds(), 0, 1800,
         s.longPauseSeconds},
        {Field::maximumPerRun, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Per avsändare och omgång")), messages(), 1, 1000,
         s.maximumPerRun},
        {Field::retries, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Nya försök vid fel")),
         uiText(QT_TRANSLATE_NOOP("Kestrelay", "gånger")), 1, 5, shownRetryAttempts(s)},
        {Field::retryWait, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Vänta före nytt försök")), seconds(), 0, 120,
         shownRetryWaitSeconds(s)},
    };
}

QString summary(const SendingSettings &settings)
{
    return uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "%lld–%lld sek"), {pauseLow(settings), pauseHigh(settings)});
}

QString accessibleSummary(const SendingSettings &settings)
{
    return uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Kort paus mellan %lld och %lld sekunder"),
                    {pauseLow(settings), pauseHigh(settings)});
}

SendingSettings committed(const SendingSettings &settings, PacingRow::Field field, qint64 typed)
{
    SendingSettings result = settings;
    // The ranges come from the settings before the change, so the new value is held against the
    // other pause as stored. The fields without a matching row leave the copy unchanged.
    for (const PacingRow &row : rows(settings)) {
        if (row.field != field)
            continue;
        const qint64 value = clampInto(typed, row.lowest, row.highest);
        switch (field) {
        case PacingRow::Field::minimumDelay:
            result.minimumDelay = value;
            break;
        case PacingRow::Field::maximumDelay:
            result.maximumDelay = value;
            break;
        case PacingRow::Field::longPauseEvery:
            result.longPauseEvery = value;
            break;
        case PacingRow::Field::longPauseSeconds:
            result.longPauseSeconds = value;
            break;
        case PacingRow::Field::maximumPerRun:
            result.maximumPerRun = value;
            break;
        case PacingRow::Field::retries:
            result.maximumRetries = value;
            break;
        case PacingRow::Field::retryWait:
            result.retryDelaySeconds = value;
            break;
        }
    }
    return result;
}

} // namespace kestrelay::PacingRules
