#pragma once

#include <QList>
#include <QString>

// The rows of the readiness card's checklist: who sends to how many, the recipients of this run,
// the language, the signatures, the variants, the estimated time and the test mails, with the
// values that block sending marked. Pure functions of a snapshot.

namespace kestrelay {

struct SendStepSnapshot;

struct SendChecklistRow
{
    enum class Tone { normal, blocking, secondary };

    QString label;
    QString value;
    // A second line under the value (a sender's recipients); empty for none.
    QString detail;
    Tone tone = Tone::normal;

    bool operator==(const SendChecklistRow &) const = default;
};

namespace SendChecklist {

QList<SendChecklistRow> rows(const SendStepSnapshot &snapshot);
// The run's length for `queued` recipients estimated at `estimateSeconds`: "–" for none, "Mindre
// än en minut" for one, else whole hours and minutes (minutes alone under an hour) of at least a
// minute.
QString durationText(qint64 queued, double estimateSeconds);

} // namespace SendChecklist

} // namespace kestrelay
