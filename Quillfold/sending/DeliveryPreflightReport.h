#pragma once

#include "foundation/Timestamp.h"
#include "sending/DeliveryCheck.h"

#include <QList>
#include <QString>

namespace kestrelay {

// The result of one pre-flight run: what was checked, when, and the checks in report order
// (the domains' SPF and DMARC or sender checks in ascending order of domain, then one volume
// check per sender in the order the senders were given).
struct DeliveryPreflightReport
{
    // The checked domains (an address without a usable domain stands for itself) in ascending
    // order, joined with ", "; empty when there was no sender.
    QString domain;
    // When the report was assembled, at the end of the run.
    Timestamp checkedAt;
    QList<DeliveryCheck> checks;

    // Each in report order.
    QList<DeliveryCheck> nonPassingChecks() const;
    QList<DeliveryCheck> warningChecks() const;
    QList<DeliveryCheck> unknownChecks() const;
    // "Title: detail" of each check that did not pass, one per line; "Domänkontrollen ser bra
    // ut." when every check passed or there is none.
    QString summaryText() const;

    bool operator==(const DeliveryPreflightReport &) const = default;
};

} // namespace kestrelay
