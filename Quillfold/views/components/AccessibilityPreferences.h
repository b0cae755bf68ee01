#pragma once

#include <QObject>

#include <memory>

// The user's wishes for increased contrast and reduced motion. The desktop does not tell Qt 6.4
// either, so they are two settings of the application's own, off until the user turns them on.
// Views read them when they draw and redraw on changed(). GUI thread only.

namespace kestrelay {

class SettingsStore;

class AccessibilityPreferences : public QObject
{
    Q_OBJECT

public:
    static constexpr char16_t increaseContrastKey[] = u"kestrelay.accessibility.increaseContrast";
    static constexpr char16_t reduceMotionKey[] = u"kestrelay.accessibility.reduceMotion";

    explicit AccessibilityPreferences(std::shared_ptr<SettingsStore> settings, QObject *parent = nullptr);

    bool increasesContrast() const;
    void setIncreasesContrast(bool increase);
    bool reducesMotion() const;
    void setReducesMotion(bool reduce);

signals:
    // Either preference changed.
    void changed();

private:
    void write(const char16_t *key, bool value);

    std::shared_ptr<SettingsStore> m_settings;
};

} // namespace kestrelay
