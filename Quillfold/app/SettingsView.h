#pragma once

#include <QWidget>

namespace kestrelay {

class AppServices;

// The content of the settings window. For now it offers one thing: "Fortsätt inställningen",
// which asks the main window to show the setup assistant again and closes the settings window.
// The panes for senders, defaults, languages, the suppression list and backups come into it.
class SettingsView : public QWidget
{
    Q_OBJECT
public:
    explicit SettingsView(AppServices &services, QWidget *parent = nullptr);

private:
    void resumeSetup();

    AppServices &m_services;
};

} // namespace kestrelay
