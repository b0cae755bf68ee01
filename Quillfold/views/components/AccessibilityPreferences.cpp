/*
 * Keeps no copy of either preference: getters read the shared store at each call, and both setters
 * go through write(), which alone emits changed().
 */
#include "views/components/AccessibilityPreferences.h"

#include "foundation/SettingsStore.h"

namespace kestrelay {

// The store must not be null, since it is dereferenced without a check.
AccessibilityPreferences::AccessibilityPreferences(std::shared_ptr<SettingsStore> settings, QObject *parent)
    : QObject(parent)
    , m_settings(std::move(settings))
{}

bool AccessibilityPreferences::increasesContrast() const
{
    return m_settings->boolean(QString::fromUtf16(increaseContrastKey));
}

void AccessibilityPreferences::setIncreasesContrast(bool increase)
{
    write(increaseContrastKey, increase);
}

bool AccessibilityPreferences::reducesMotion() const
{
    return m_settings->boolean(QString::fromUtf16(reduceMotionKey));
}

void AccessibilityPreferences::setReducesMotion(bool reduce)
{
    write(reduceMotionKey, reduce);
}

void AccessibilityPreferences::write(const char16_t *key, bool value)
{
    const QString name = QString::fromUtf16(key);
    // Only a change of what the views see is told.
    if (m_settings->boolean(name) == value)
        return;
    // Stored before the signal, so a view that reads the preference again in its changed() handler
    // gets the new value.
    m_settings->setValue(name, value);
    emit changed();
}

} // namespace kestrelay
