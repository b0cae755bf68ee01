#pragma once

#include "views/contacts/ContactViewProjection.h"

#include <QString>
#include <QStringList>

#include <optional>

// The "Skicka inte" items offered for a set of selected contacts (the table's context menu, the
// selection bar and its "Fler" menu): an add item, enabled only when some valid address is not on
// the list yet, and an allow-again item when some are. Plus the texts of the allow-again
// confirmation. Pure.

namespace kestrelay {

struct SuppressionItem
{
    QString title;
    QString help{};
    bool enabled = true;
    // The addresses the item acts on.
    QStringList addresses{};
};

struct SuppressionItems
{
    std::optional<SuppressionItem> add;
    std::optional<SuppressionItem> allow;

    static SuppressionItems of(const SuppressionCandidates &candidates);
};

QString allowanceConfirmationTitle(qsizetype count);
QString allowanceConfirmationMessage(qsizetype count);

} // namespace kestrelay
