#pragma once

#include <QWidget>

namespace kestrelay {

class AppServices;

// The settings window ("settings"): a fixed 620 × 620 window holding the settings view. Closing
// it only hides it; the services stay with the application.
class SettingsWindow : public QWidget
{
    Q_OBJECT
public:
    static constexpr QSize fixedWindowSize{620, 620};

    explicit SettingsWindow(AppServices &services, QWidget *parent = nullptr);
};

} // namespace kestrelay
