/*
 * Keeps keyed settings either in a QSettings INI file or in a hash in memory. The factory function
 * makes that choice once, and afterwards it shows only in whether m_settings is set. The untyped
 * calls branch on that pointer, while the typed reads go through value() and so work the same on
 * both. A write changes the store before it signals, so a listener that reads the key back in its
 * slot gets the new value.
 */
#include "foundation/SettingsStore.h"

#include "foundation/SettingsNotifier.h"

#include <QSettings>

using namespace Qt::StringLiterals;

namespace kestrelay {

SettingsStore::SettingsStore()
    : m_notifier(std::make_unique<SettingsNotifier>())
{}

SettingsStore::~SettingsStore() = default;

std::shared_ptr<SettingsStore> SettingsStore::userDefaults()
{
    // The constructor is private, so std::make_shared could not call it.
    std::shared_ptr<SettingsStore> store(new SettingsStore);
    store->m_settings =
        std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, u"Kestrelay"_s, u"Kestrelay"_s);
    return store;
}

std::shared_ptr<SettingsStore> SettingsStore::atPath(const QString &filePath)
{
    std::shared_ptr<SettingsStore> store(new SettingsStore);
    store->m_settings = std::make_unique<QSettings>(filePath, QSettings::IniFormat);
    return store;
}

std::shared_ptr<SettingsStore> SettingsStore::inMemory()
{
    // m_settings stays null, which is what sends the later calls to m_memory.
    return std::shared_ptr<SettingsStore>(new SettingsStore);
}

bool SettingsStore::contains(const QString &key) const
{
    return m_settings ? m_settings->contains(key) : m_memory.contains(key);
}

QVariant SettingsStore::value(const QString &key) const
{
    return m_settings ? m_settings->value(key) : m_memory.value(key);
}

void SettingsStore::setValue(const QString &key, const QVariant &value)
{
    if (m_settings)
        m_settings->setValue(key, value);
    else
        m_memory.insert(key, value);
    emit m_notifier->changed(key);
}

void SettingsStore::remove(const QString &key)
{
    if (m_settings)
        m_settings->remove(key);
    else
        m_memory.remove(key);
    emit m_notifier->changed(key);
}

std::optional<QString> SettingsStore::string(const QString &key) const
{
    const QVariant v = value(key);
    if (!v.isValid() || !v.canConvert<QString>())
        return std::nullopt;
    return v.toString();
}

std::optional<QByteArray> SettingsStore::data(const QString &key) const
{
    const QVariant v = value(key);
    if (!v.isValid())
        return std::nullopt;
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray();
    // Text is given as its UTF-8 bytes; a stored number or boolean counts as absent.
    if (v.typeId() == QMetaType::QString)
        return v.toString().toUtf8();
    return std::nullopt;
}

std::optional<double> SettingsStore::number(const QString &key) const
{
    const QVariant v = value(key);
    bool ok = false;
    const double d = v.toDouble(&ok);
    return v.isValid() && ok ? std::optional<double>(d) : std::nullopt;
}

std::optional<qint64> SettingsStore::integer(const QString &key) const
{
    const QVariant v = value(key);
    bool ok = false;
    // Text must be a whole number here: "12.5" is absent, though number() reads it as 12.5.
    const qint64 i = v.toLongLong(&ok);
    return v.isValid() && ok ? std::optional<qint64>(i) : std::nullopt;
}

bool SettingsStore::boolean(const QString &key, bool defaultValue) const
{
    const QVariant v = value(key);
    // The default stands in for a missing key only; stored text such as "yes" reads as false,
    // whatever the default is.
    if (!v.isValid())
        return defaultValue;
    // The file form stores booleans as text.
    if (v.typeId() == QMetaType::QString)
        return v.toString() == u"true"_s || v.toString() == u"1"_s;
    return v.toBool();
}

void SettingsStore::sync()
{
    if (m_settings)
        m_settings->sync();
}

} // namespace kestrelay
