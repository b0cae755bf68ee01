/*
 * Selects checks by status and renders those that did not pass as display text, without changing
 * the report. The three filters share one copying helper, so each returns its own list and keeps
 * report order.
 */
#include "sending/DeliveryPreflightReport.h"

#include "foundation/Localization.h"

#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

template<typename Predicate>
QList<DeliveryCheck> checksWhere(const QList<DeliveryCheck> &checks, Predicate keep)
{
    QList<DeliveryCheck> kept;
    std::copy_if(checks.begin(), checks.end(), std::back_inserter(kept), keep);
    return kept;
}

} // namespace

QList<DeliveryCheck> DeliveryPreflightReport::nonPassingChecks() const
{
    return checksWhere(checks, [](const DeliveryCheck &check) { return !check.isPassed(); });
}

QList<DeliveryCheck> DeliveryPreflightReport::warningChecks() const
{
    return checksWhere(checks, [](const DeliveryCheck &check) { return check.status == DeliveryCheckStatus::warning; });
}

QList<DeliveryCheck> DeliveryPreflightReport::unknownChecks() const
{
    return checksWhere(checks, [](const DeliveryCheck &check) { return check.status == DeliveryCheckStatus::unknown; });
}

QString DeliveryPreflightReport::summaryText() const
{
    QStringList lines;
    for (const DeliveryCheck &check : checks) {
        // Everything but a pass gets a line, so a lookup that failed is listed alongside the
        // warnings.
        if (!check.isPassed())
            lines.append(check.title + u": "_s + check.detail);
    }
    if (lines.isEmpty())
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Domänkontrollen ser bra ut."));
    // The break goes between entries only: two checks give one break and no trailing one.
    return lines.join(u'\n');
}

} // namespace kestrelay
