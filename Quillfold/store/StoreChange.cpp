/*
 * Builds up the ordered list of entries that describes one store operation. The constructor and
 * both factories go through the three-argument also(), so its rule on missing ids holds for them
 * too.
 */
#include "store/StoreChange.h"

#include <algorithm>

namespace kestrelay {

StoreChange::StoreChange(Records records, Kind kind, QList<QUuid> ids)
{
    // With edited contacts and an empty id list, for example, the new change stays empty.
    also(records, kind, std::move(ids));
}

StoreChange StoreChange::resetOfEverything()
{
    StoreChange change;
    for (Records records :
         {Records::campaigns, Records::selection, Records::suppressionList, Records::contacts, Records::contactLists})
        change.also(records, Kind::reset);
    return change;
}

StoreChange StoreChange::recipientOutcomes(const QUuid &campaignID)
{
    StoreChange change(Records::campaigns, Kind::edited, {campaignID});
    // The list cannot be empty here: one id was passed, so also() has appended the entry.
    change.m_entries.last().recipientOutcomesOnly = true;
    return change;
}

StoreChange &StoreChange::also(Records records, Kind kind, QList<QUuid> ids)
{
    // A row change that names no row tells a model nothing.
    const bool needsIds = kind != Kind::reset && records != Records::selection && records != Records::suppressionList;
    if (!needsIds || !ids.isEmpty())
        m_entries.append(Entry{records, kind, std::move(ids)});
    return *this;
}

StoreChange &StoreChange::also(const StoreChange &other)
{
    // Entries are not merged, so the same kind of record may occur several times; recordsTouched()
    // leaves out the repeats.
    m_entries.append(other.m_entries);
    return *this;
}

bool StoreChange::touches(Records records) const
{
    return std::any_of(m_entries.cbegin(), m_entries.cend(), [&](const Entry &e) { return e.records == records; });
}

QList<StoreChange::Records> StoreChange::recordsTouched() const
{
    QList<Records> touched;
    for (const Entry &entry : m_entries) {
        if (!touched.contains(entry.records))
            touched.append(entry.records);
    }
    return touched;
}

} // namespace kestrelay
