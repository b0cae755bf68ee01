#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QUuid>

// What one operation of the store changed: which kinds of records, how, and which of them by id,
// in the order the operation changed them. Table models use it to insert, remove or update the
// rows concerned instead of resetting; a whole load or restore is a reset.

namespace kestrelay {

class StoreChange
{
public:
    enum class Records { campaigns, selection, suppressionList, contacts, contactLists };
    enum class Kind { edited, inserted, removed, reset };

    struct Entry
    {
        Records records;
        Kind kind;
        // The records' ids; none for a reset and for the suppression list, whose entries are
        // known by address. The selection's entry names the selected campaign, if any.
        QList<QUuid> ids;
        // Edited campaigns whose recipients' outcomes alone changed (statuses, kept messages, log
        // entries), as a send run changes them: a watcher may take that as said instead of
        // comparing the campaigns, which costs a walk over every recipient.
        bool recipientOutcomesOnly = false;
        bool operator==(const Entry &) const = default;
    };

    StoreChange() = default;
    StoreChange(Records records, Kind kind, QList<QUuid> ids = {});
    // Every kind of record, reset: the whole state was replaced.
    static StoreChange resetOfEverything();
    // The campaign edited in its recipients' outcomes only (see Entry::recipientOutcomesOnly).
    static StoreChange recipientOutcomes(const QUuid &campaignID);
    // The records of `after` that are new, gone or different from `before`, by id: one entry per
    // kind of difference that occurs, removals first. For operations that change many records at
    // once (a merge of contacts, the deletion of several).
    template<typename Record>
    static StoreChange difference(Records records, const QList<Record> &before, const QList<Record> &after);

    // Adds what else the same operation changed, after what is there already. An entry without
    // ids for anything but a reset, the selection or the suppression list is left out.
    StoreChange &also(Records records, Kind kind, QList<QUuid> ids = {});
    StoreChange &also(const StoreChange &other);

    const QList<Entry> &entries() const { return m_entries; }
    bool isEmpty() const { return m_entries.isEmpty(); }
    bool touches(Records records) const;
    // The kinds of records touched, each once, in the order first touched.
    QList<Records> recordsTouched() const;

    bool operator==(const StoreChange &) const = default;

private:
    QList<Entry> m_entries;
};

template<typename Record>
StoreChange StoreChange::difference(Records records, const QList<Record> &before, const QList<Record> &after)
{
    QHash<QUuid, const Record *> old;
    for (const Record &record : before)
        old.insert(record.id, &record);
    QSet<QUuid> kept;
    QList<QUuid> inserted;
    QList<QUuid> edited;
    for (const Record &record : after) {
        const auto found = old.constFind(record.id);
        if (found == old.cend()) {
            inserted.append(record.id);
        } else {
            kept.insert(record.id);
            if (!(**found == record))
                edited.append(record.id);
        }
    }
    QList<QUuid> removed;
    for (const Record &record : before) {
        if (!kept.contains(record.id))
            removed.append(record.id);
    }
    StoreChange change;
    change.also(records, Kind::removed, removed);
    change.also(records, Kind::inserted, inserted);
    change.also(records, Kind::edited, edited);
    return change;
}

} // namespace kestrelay
