#pragma once

#include "sending/DnsLookupError.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>

namespace kestrelay {

// What one lookup came to: its records, or the error's text.
struct LookupOutcome
{
    QStringList records;
    std::optional<QString> error;
};

// Awaits the lookup. QCoro::waitFor() never returns when the task throws, so the error is caught
// inside a coroutine of our own.
inline LookupOutcome outcomeOf(QCoro::Task<QStringList> task)
{
    LookupOutcome outcome;
    QCoro::waitFor([&]() -> QCoro::Task<> {
        try {
            outcome.records = co_await task;
        } catch (const DnsLookupError &error) {
            outcome.error = error.description();
        }
    }());
    return outcome;
}

} // namespace kestrelay
