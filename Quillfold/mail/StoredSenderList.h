#pragma once

#include "foundation/SettingsStore.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>

// One of the mail service's lists (aliases, closings) kept as compact JSON data under its key in
// the settings store, written whole after every change. A stored list that cannot be read loads
// as empty and stays untouched until the next write, which first copies it to "<key>.unreadable"
// (with a log line) so that the user's old entries can still be recovered by hand. GUI thread.

namespace kestrelay {

class StoredSenderList
{
public:
    StoredSenderList(std::shared_ptr<SettingsStore> store, QString key);

    const QString &key() const { return m_key; }
    QString backupKey() const;

    // The records under the key; empty when there are none or they cannot be read. Record needs
    // `static Record fromJson(const QJsonObject &)` throwing on bad input.
    template<typename Record>
    QList<Record> load();

    // Replaces the stored list. Record needs `QJsonObject toJson() const`; a record that cannot be
    // encoded leaves the stored list as it was.
    template<typename Record>
    void save(const QList<Record> &records);

private:
    std::optional<QJsonArray> storedArray() const;
    void write(const QJsonArray &array);

    std::shared_ptr<SettingsStore> m_store;
    QString m_key;
    bool m_keepAsideBeforeWrite = false;
};

template<typename Record>
QList<Record> StoredSenderList::load()
{
    m_keepAsideBeforeWrite = false;
    if (!m_store->contains(m_key))
        return {};
    QList<Record> records;
    try {
        const std::optional<QJsonArray> array = storedArray();
        if (!array)
            throw std::runtime_error("not a JSON array");
        for (const QJsonValue &value : *array) {
            if (!value.isObject())
                throw std::runtime_error("not a JSON object");
            records.append(Record::fromJson(value.toObject()));
        }
    } catch (const std::exception &) {
        m_keepAsideBeforeWrite = true;
        return {};
    }
    return records;
}

template<typename Record>
void StoredSenderList::save(const QList<Record> &records)
{
    QJsonArray array;
    try {
        for (const Record &record : records)
            array.append(record.toJson());
    } catch (const std::exception &) {
        return;
    }
    write(array);
}

} // namespace kestrelay
