#pragma once

#include "model/SuppressionEntry.h"

#include <QList>
#include <QString>

#include <optional>

// What the "Skicka inte" sheet decides from the typed address and the presenter's entries: the
// address in the form it is listed in, whether it is already listed, whether it can be added, the
// line under the field and the order of the rows. Plain functions of their inputs.

namespace kestrelay::SuppressionListRules {

// Trimmed of white space and line breaks at both ends, then lower-cased.
QString normalizedInput(const QString &typed);
// Some entry's address, trimmed and lower-cased, is the normalised input; the entries are tried
// in the presenter's order.
bool isAlreadyListed(const QString &typed, const QList<SuppressionEntry> &entries);
bool canAdd(const QString &typed, const QList<SuppressionEntry> &entries);
// None for an empty input, "Skriv en giltig e-postadress." for an invalid one, "Adressen finns
// redan i Skicka inte." for one already listed.
std::optional<QString> validationMessage(const QString &typed, const QList<SuppressionEntry> &entries);
// Newest createdAt first; entries of one time keep the presenter's order.
QList<SuppressionEntry> sortedEntries(QList<SuppressionEntry> entries);

} // namespace kestrelay::SuppressionListRules
