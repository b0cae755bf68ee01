#pragma once

#include "model/SenderLocalizedClosing.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The closings of all senders in all languages, as one list: at most one closing per address
// (trimmed, case ignored) and language (normalised), ordered by lower-cased address, then
// language code, both in code-point order. Pure functions, any thread.

namespace kestrelay {

// The RTF of the closing for the address in the language, any form of either.
std::optional<QByteArray> findClosingRTF(const QList<SenderLocalizedClosing> &closings, const QString &senderAddress,
                                         const QString &languageCode);

// Whether the closing exists and its text, read from its RTF, is not blank.
bool hasReadableClosing(const QList<SenderLocalizedClosing> &closings, const QString &senderAddress,
                        const QString &languageCode);

// Replaces the closing for the address and language with the given RTF, stored under the address
// trimmed and the language normalised; RTF whose text is blank only removes the closing. The
// list comes back in its order.
void saveClosingInList(QList<SenderLocalizedClosing> &closings, const QByteArray &rtf, const QString &senderAddress,
                       const QString &languageCode);

void sortClosings(QList<SenderLocalizedClosing> &closings);

} // namespace kestrelay
