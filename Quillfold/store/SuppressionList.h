#pragma once

#include "model/SuppressionEntry.h"

#include <QMap>
#include <QSet>
#include <QStringList>

#include <optional>

// The suppression list ("Skicka inte"): the addresses nobody is mailed at, with the reason and
// time each was listed. A part of the campaign store, reached as `store.suppression()`; it keeps
// two stored forms, the flat address set and the entries, and changes them together. Listing an
// address marks the campaigns' waiting recipients suppressed; allowing it again releases them.

namespace kestrelay {

class StoreEditor;

class SuppressionList
{
public:
    explicit SuppressionList(StoreEditor &editor);

    // The stored fields.
    const QStringList &addresses() const;
    QList<SuppressionEntry> entries() const;

    // The text shown for a listed address, none for an address that is not listed.
    std::optional<QString> message(const QString &address) const;
    // The reason of each listed entry by its trimmed, lower-cased address; of entries sharing an
    // address (possible in old data) the first one's.
    QMap<QString, SuppressionReason> reasons() const;
    // Listed addresses from both stored forms, trimmed and lower-cased.
    QSet<QString> addressSet() const;

    // The number of distinct valid addresses taken, those already listed included. Waiting
    // (pending) recipients with a listed address become suppressed in every campaign; a recipient
    // being prepared or with a delivery outcome keeps its status.
    qint64 add(const QStringList &addresses, SuppressionReason reason);
    // The number of addresses taken off the list. Their suppressed recipients become pending again,
    // or duplicates where the campaign already has the address waiting, prepared or handed over.
    qint64 remove(const QStringList &addresses);

private:
    StoreEditor &m_editor;
};

} // namespace kestrelay
