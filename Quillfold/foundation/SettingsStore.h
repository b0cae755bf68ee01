#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

class QSettings;

// The user defaults store: preferences, sender aliases and closings, setup state. One wrapper so
// that the product reads and writes one file and tests use a private store (a file in a
// temporary folder, or memory only). GUI thread only.

namespace kestrelay {

class SettingsNotifier;

class SettingsStore
{
public:
    // The user's own settings file.
    static std::shared_ptr<SettingsStore> userDefaults();
    // A settings file at the given path (tests pass a temporary folder).
    static std::shared_ptr<SettingsStore> atPath(const QString &filePath);
    // Nothing is written anywhere.
    static std::shared_ptr<SettingsStore> inMemory();

    ~SettingsStore();
    SettingsStore(const SettingsStore &) = delete;
    SettingsStore &operator=(const SettingsStore &) = delete;

    bool contains(const QString &key) const;
    QVariant value(const QString &key) const;
    void setValue(const QString &key, const QVariant &value);
    void remove(const QString &key);

    // Typed reads as the platform's defaults give them: a missing or unreadable value is absent.
    std::optional<QString> string(const QString &key) const;
    std::optional<QByteArray> data(const QString &key) const;
    std::optional<double> number(const QString &key) const;
    std::optional<qint64> integer(const QString &key) const;
    bool boolean(const QString &key, bool defaultValue = false) const;

    // Writes pending changes to disk (the file stores only).
    void sync();

    // Emits changed(key) after each setValue() and remove().
    SettingsNotifier &notifier() const { return *m_notifier; }

private:
    SettingsStore();
    std::unique_ptr<QSettings> m_settings; // null for the memory store
    QVariantHash m_memory;
    std::unique_ptr<SettingsNotifier> m_notifier;
};

} // namespace kestrelay
