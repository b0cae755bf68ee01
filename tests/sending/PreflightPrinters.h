/*
 * Lets GoogleTest print delivery checks and preflight states as text when an assertion fails. It
 * finds these overloads by argument-dependent lookup, so they must stay in the namespace of the
 * types they print.
 */
#pragma once

#include "sending/DeliveryPreflightService.h"
#include "support/TextPrinting.h"

#include <QString>

#include <ostream>

// Readable failure messages: checks and states field by field.

namespace kestrelay {

inline void PrintTo(const DeliveryCheck &check, std::ostream *os)
{
    *os << "{" << check.id.toStdString() << " | " << check.title.toStdString() << " | "
        << rawValue(check.status).toStdString() << " | " << check.detail.toStdString() << "}";
}

inline void PrintTo(const DeliveryPreflightService::State &state, std::ostream *os)
{
    // The report is read in the complete case only; the other two kinds print just their name.
    switch (state.kind()) {
    case DeliveryPreflightService::State::Kind::idle:
        *os << "idle";
        return;
    case DeliveryPreflightService::State::Kind::checking:
        *os << "checking";
        return;
    case DeliveryPreflightService::State::Kind::complete:
        *os << "complete(" << state.report()->domain.toStdString() << " at "
            << state.report()->checkedAt.secondsSinceReferenceDate() << ", " << state.report()->checks.size()
            << " checks)";
        return;
    }
}

} // namespace kestrelay
