#pragma once

#include <QString>
#include <QStringList>

// The question before a run starts: how many personal messages go out and what the user accepts
// by going on (empty values, warnings of the delivery checks, skipped suppressed addresses, no test
// mail). Pure functions of a snapshot.

namespace kestrelay {

struct SendStepSnapshot;

struct SendConfirmation
{
    QString title;
    // The lines, each its own text; shown joined by a blank line.
    QStringList lines;
    QString buttonTitle;
    // Missing variable values are sent as empty text.
    bool approvesMissingValues = false;

    QString message() const;

    static SendConfirmation of(const SendStepSnapshot &snapshot);
    // The paragraphs the scheduling warnings share: the count of recipients with missing values,
    // and the checks to accept followed by the report's summary.
    static QString missingValuesLine(qint64 count);
    static QString checksLine(const QString &summary);

    bool operator==(const SendConfirmation &) const = default;
};

} // namespace kestrelay
