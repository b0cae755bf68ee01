#pragma once

#include <QTabWidget>

namespace kestrelay {

class AppServices;

// The content of the settings window, one tab per pane: "Allmänt" (GeneralSettingsView, whose
// "Fortsätt inställningen" asks the main window for the setup assistant, closes the settings window
// and brings the main window forward); and "Data & integritet" (DataAndPrivacySettingsView over the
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
