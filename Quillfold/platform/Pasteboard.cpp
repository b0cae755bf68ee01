/*
 * Holds typed items in memory behind one mutex, and finds plain text in any pasteboard through its
 * virtual methods. Clearing raises the change count while writeItems() only appends, so comparing
 * counts reveals a clear but not a later write. Methods of the in-memory pasteboard lock for
 * themselves, so other threads can act between two calls; setItems() clears and writes under a
 * single lock.
 */
#include "platform/Pasteboard.h"

namespace kestrelay {

std::optional<QString> Pasteboard::string() const
{
    const qsizetype count = itemCount();
    for (qsizetype i = 0; i < count; ++i) {
        // Present but empty text ends the search with an empty string; an index emptied meanwhile
        // by another thread gives nullopt in ProcessPasteboard.
        if (const auto bytes = data(i, pasteboardType::plainText))
            return QString::fromUtf8(*bytes);
    }
    return std::nullopt;
}

qint64 ProcessPasteboard::changeCount() const
{
    QMutexLocker locker(&m_mutex);
    return m_changeCount;
}

qsizetype ProcessPasteboard::itemCount() const
{
    QMutexLocker locker(&m_mutex);
    return m_items.size();
}

QStringList ProcessPasteboard::types(qsizetype item) const
{
    QMutexLocker locker(&m_mutex);
    QStringList result;
    if (item < 0 || item >= m_items.size())
        return result;
    const StoredItem &stored = m_items.at(item);
    for (const auto &[type, bytes] : stored.item.values)
        result.append(type);
    // data() searches only the stored values, so a type listed just here yields nullopt.
    for (const QString &type : stored.unavailableTypes)
        result.append(type);
    return result;
}

std::optional<QByteArray> ProcessPasteboard::data(qsizetype item, const QString &type) const
{
    QMutexLocker locker(&m_mutex);
    if (item < 0 || item >= m_items.size())
        return std::nullopt;
    for (const auto &[storedType, bytes] : m_items.at(item).item.values) {
        if (storedType == type)
            return bytes;
    }
    return std::nullopt;
}

void ProcessPasteboard::clearContents()
{
    QMutexLocker locker(&m_mutex);
    m_items.clear();
    ++m_changeCount;
}

bool ProcessPasteboard::writeItems(const QList<PasteboardItem> &items)
{
    QMutexLocker locker(&m_mutex);
    // A refusal after clearContents() leaves the pasteboard empty with its count already raised.
    if (m_refusesWrites)
        return false;
    for (const PasteboardItem &item : items)
        m_items.append(StoredItem{item, {}});
    return true;
}

void ProcessPasteboard::setItems(const QList<PasteboardItem> &items)
{
    QMutexLocker locker(&m_mutex);
    // Calling clearContents() here would deadlock, as the mutex is not recursive.
    m_items.clear();
    ++m_changeCount;
    for (const PasteboardItem &item : items)
        m_items.append(StoredItem{item, {}});
}

QList<PasteboardItem> ProcessPasteboard::items() const
{
    QMutexLocker locker(&m_mutex);
    QList<PasteboardItem> result;
    for (const StoredItem &stored : m_items)
        result.append(stored.item);
    return result;
}

void ProcessPasteboard::addUnavailableType(qsizetype item, const QString &type)
{
    QMutexLocker locker(&m_mutex);
    if (item >= 0 && item < m_items.size())
        m_items[item].unavailableTypes.append(type);
}

void ProcessPasteboard::setRefusesWrites(bool refuses)
{
    QMutexLocker locker(&m_mutex);
    m_refusesWrites = refuses;
}

} // namespace kestrelay
