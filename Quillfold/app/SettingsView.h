#pragma once

#include <QTabWidget>

namespace kestrelay {

class AppServices;

// The content of the settings window, one tab per pane: "Allmänt" ("settings-general"), for now
// only "Fortsätt inställningen", which asks the main window to show the setup assistant again and
// closes the settings window; and "Data & integritet" (DataAndPrivacySettingsView over the
// application's store, with the legal rows last).
class SettingsView : public QTabWidget
{
    Q_OBJECT
public:
    explicit SettingsView(AppServices &services, QWidget *parent = nullptr);

private:
    QWidget *makeGeneralPane();
    QWidget *makeDataPane();
    void resumeSetup();

    AppServices &m_services;
};

} // namespace kestrelay
