#include "mail/StoredSenderList.h"

#include "foundation/Logging.h"

#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace kestrelay {

StoredSenderList::StoredSenderList(std::shared_ptr<SettingsStore> store, QString key)
    : m_store(std::move(store))
    , m_key(std::move(key))
{}

QString StoredSenderList::backupKey() const
{
    return m_key + u".unreadable"_s;
}

std::optional<QJsonArray> StoredSenderList::storedArray() const
{
    const std::optional<QByteArray> data = m_store->data(m_key);
    if (!data)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(*data, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    return document.array();
}

void StoredSenderList::write(const QJsonArray &array)
{
    if (m_keepAsideBeforeWrite) {
        // Whatever made the list unreadable (a newer version, a damaged file), the entries may
        // still be worth saving by hand; an earlier copy under the backup key is older still.
        m_store->setValue(backupKey(), m_store->value(m_key));
        qCWarning(persistenceLogger()).noquote()
            << "Stored list" << m_key << "could not be read; kept it under" << backupKey() << "before replacing it";
        m_keepAsideBeforeWrite = false;
    }
    m_store->setValue(m_key, QJsonDocument(array).toJson(QJsonDocument::Compact));
}

} // namespace kestrelay
