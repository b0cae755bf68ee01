#pragma once

#include <QCoreApplication>
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>

namespace kestrelay {

class AppServices;
class CommandRegistry;
class MenuCommands;
class QuitCoordinator;
class RootView;
class SettingsWindow;

// The main window ("main"). It hosts the root view and hands announcements to assistive
// technology. Closing it quits the application, the settings window included; during a send run
// it asks first (QuitCoordinator decides, the window only asks).
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    static constexpr QSize defaultSize{1220, 800};
    static constexpr QSize minimumWindowSize{880, 620};

    // `quitApplication` ends the event loop; tests pass their own.
    explicit MainWindow(AppServices &services, std::function<void()> quitApplication = &QCoreApplication::quit,
                        QWidget *parent = nullptr);
    ~MainWindow() override;

    // Brings the window forward, out of the dock if minimised: a second start asks for this.
    void bringToFront();
    // Opens the settings window, made on first use and kept while this window exists; asked for
    // while the store loads, once it has loaded.
    void showSettings();
    SettingsWindow *settingsWindow() const { return m_settingsWindow.get(); }
    RootView &rootView() const { return *m_rootView; }
    // The commands this window's screens publish for the menus.
    CommandRegistry &commandRegistry() const { return *m_commands; }
    // The menu bar's actions, shared with the settings window.
    MenuCommands &menuCommands() const { return *m_menus; }

signals:
    // The window is closing for good: the application quits once what the store holds pending is
    // written (see QuitCoordinator).
    void quitting();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // Asks whether to quit while a run is active; "Avsluta säkert" quits after the run has ended.
    void confirmQuitDuringRun();
    void showAbout();

    AppServices &m_services;
    QuitCoordinator *m_quit = nullptr;
    CommandRegistry *m_commands = nullptr;
    RootView *m_rootView = nullptr;
    MenuCommands *m_menus = nullptr;
    std::unique_ptr<SettingsWindow> m_settingsWindow;
    bool m_settingsAfterLoading = false;
    QPointer<QWidget> m_quitAlert;
};

} // namespace kestrelay
