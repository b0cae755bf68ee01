#pragma once

#include "sending/DeliveryPreflightReport.h"
#include "views/components/StatusTone.h"

#include <QString>

#include <optional>

// Whether the campaign may be sent now and what to do first: the delivery checks' predicates,
// the signatures, the eight tests of readiness in their order, and the header's row (title and
// guidance from one table, the first row that holds). Pure functions of a snapshot.

namespace kestrelay {

struct SendStepSnapshot;

struct SendReadinessRow
{
    int number = 11; // the row of the table, 1 to 11
    QString title;
    QString guidance;

    bool operator==(const SendReadinessRow &) const = default;
};

struct SendReadinessIcon
{
    QString symbol;
    StatusTone tone;

    bool operator==(const SendReadinessIcon &) const = default;
};

namespace SendReadiness {

// Every active sender is one the mail client offers; false without senders.
bool allSendersAvailable(const SendStepSnapshot &snapshot);
// The checks finished for the present figures.
bool isPreflightCurrent(const SendStepSnapshot &snapshot);
// Their report; none for another key or while checking.
std::optional<DeliveryPreflightReport> currentPreflightReport(const SendStepSnapshot &snapshot);
// Variable issues, or a current report with a check that did not pass.
bool hasSendWarnings(const SendStepSnapshot &snapshot);
// A test mail is needed unless the campaign says explicitly that it is not.
bool requiresTestMail(const SendStepSnapshot &snapshot);
// Active senders whose closing in the campaign language has text; all of them on a resend.
qint64 readySenderCount(const SendStepSnapshot &snapshot);
// Every active sender is ready (a resend always; no sender never).
bool signaturesReady(const SendStepSnapshot &snapshot);
bool isReadyToSend(const SendStepSnapshot &snapshot);
SendReadinessRow readinessRow(const SendStepSnapshot &snapshot);
// The orange warning while the campaign cannot go or goes with warnings, the green seal when it
// is ready, a green check mark once a run handled everyone queued.
SendReadinessIcon icon(const SendStepSnapshot &snapshot);

} // namespace SendReadiness

} // namespace kestrelay
