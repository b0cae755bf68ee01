/*
 * Builds the application's main window and ties its menus, settings window and closing to the
 * shared services. The constructor keeps an order: the command registry first, then the root view,
 * then the menus, whose callbacks lead back into this window. Quitting from the menu calls
 * close(), so closeEvent() puts it to the quit coordinator, whose answer closes the window, keeps
 * it open or has a question asked first. Settings asked for while the store loads are remembered
 * in a flag and opened by the loading signal.
 */
#include "app/MainWindow.h"

#include "app/AboutBox.h"
#include "app/AnnouncementRelay.h"
#include "app/AppLanguage.h"
#include "app/AppServices.h"
#include "app/CommandRegistry.h"
#include "app/MenuCommands.h"
#include "app/QuitCoordinator.h"
#include "app/RootView.h"
#include "app/SettingsWindow.h"
#include "editor/MailTextEditorCommandContext.h"
#include "foundation/Localization.h"
#include "store/CampaignStore.h"
#include "views/components/WebLinks.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>

#include <utility>

using namespace Qt::StringLiterals;

namespace kestrelay {

MainWindow::MainWindow(AppServices &services, std::function<void()> quitApplication, QWidget *parent)
    : QMainWindow(parent)
    , m_services(services)
    , m_quit(new QuitCoordinator(services.sending(), services.store(), services.documents(), std::move(quitApplication),
                                 this))
{
    setObjectName(u"main"_s);
    connect(m_quit, &QuitCoordinator::quitting, this, &MainWindow::quitting);
    setWindowTitle(u"Kestrelay"_s);
    setMinimumSize(minimumWindowSize);
    resize(defaultSize);

    // Before the root view, so the screens it makes find the window's registry.
    m_commands = new CommandRegistry(this);
    m_rootView = new RootView(services, this);
    setCentralWidget(m_rootView);

    // The quit callback goes through close(), so the menu item cannot bypass the question
    // closeEvent() asks during a run. The registry is looked up at each call, since the active
    // window may be another one by then.
    m_menus =
        new MenuCommands({.formatting = services.editorCommandContext(),
                          // As the window's own new-item command: nothing until the store has
                          // loaded, whose outcome would replace the campaign.
                          .createCampaign =
                              [&services] {
                                  if (!services.store().isLoading())
                                      services.store().createCampaign();
                              },
                          .openUrl =
                              [this, &services](const QUrl &url) {
                                  WebLinks::open(
                                      this, [&services](const QUrl &page) { return services.openUrl(page); }, url);
                              },
                          .keyRegistry = [] { return CommandRegistry::forWidget(QApplication::activeWindow()); },
                          .showAbout = [this] { showAbout(); },
                          .showSettings = [this] { showSettings(); },
                          .quit = [this] { close(); },
                          .languageCode = currentAppLanguageCode(QLocale().uiLanguages(), LocalizationBundle::main())},
                         this);
    m_menus->buildMenuBar(*this);

    // The flag is cleared before visibility is tested, so a request made earlier is dropped, not
    // kept, when this window is hidden as loading ends.
    connect(&services.store(), &CampaignStore::loadingFinished, this, [this] {
        if (std::exchange(m_settingsAfterLoading, false) && isVisible())
            showSettings();
    });

    // Announcements are for assistive technology only: the relay shows nothing and takes one
    // transparent pixel, no status bar.
    auto *relay = new AnnouncementRelay(services.announcer(), services.clock(), this);
    relay->setGeometry(0, 0, 1, 1);
}

void MainWindow::bringToFront()
{
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

// Defined here because the header only declares SettingsWindow, and unique_ptr needs the complete
// type to delete it. As a member, the settings window is destroyed before this window's child
// objects, the menus among them.
MainWindow::~MainWindow() = default;

void MainWindow::showSettings()
{
    // Its panes edit the store ("Skicka inte", restoring a backup): made while the store loads,
    // such an edit would go to what the load then replaces. Asked for meanwhile, it opens once
    // loading has finished, a moment later.
    if (m_services.store().isLoading()) {
        m_settingsAfterLoading = true;
        return;
    }
    if (!m_settingsWindow) {
        m_settingsWindow = std::make_unique<SettingsWindow>(m_services);
        // The menu bar belongs to this window; its shortcuts work in the settings window too.
        m_menus->addActionsTo(*m_settingsWindow);
    }
    m_settingsWindow->show();
    m_settingsWindow->raise();
    m_settingsWindow->activateWindow();
}

void MainWindow::showAbout()
{
    auto *about = new AboutBox(this);
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->setWindowModality(Qt::WindowModal);
    about->show();
}

// closeRequested() is more than a question: with no run active and no quit under way it starts the
// quit itself, so it is asked exactly once for a close event.
void MainWindow::closeEvent(QCloseEvent *event)
{
    switch (m_quit->closeRequested()) {
    case QuitCoordinator::CloseAnswer::close:
        // The settings window is made without a parent, so closing this window would not take it
        // along.
        if (m_settingsWindow)
            m_settingsWindow->close();
        event->accept();
        return;
    case QuitCoordinator::CloseAnswer::confirmFirst:
        event->ignore();
        confirmQuitDuringRun();
        return;
    // The user has already chosen to quit safely: the window stays until the run has ended, and
    // the coordinator quits then.
    case QuitCoordinator::CloseAnswer::keepOpen:
        event->ignore();
        return;
    }
}

void MainWindow::confirmQuitDuringRun()
{
    // A further close attempt during the run leads here again. The pointer goes null by itself
    // once the alert is deleted, so one question stands at a time.
    if (m_quitAlert)
        return;
    auto *alert =
        new QMessageBox(QMessageBox::Warning, u"Kestrelay"_s,
                        uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ett utskick pågår")), QMessageBox::NoButton, this);
    alert->setObjectName(u"quit-during-run-alert"_s);
    alert->setInformativeText(uiText(QT_TRANSLATE_NOOP(
        "Kestrelay",
        "Om du avslutar nu skickas meddelandet som lämnas över till Apple Mail klart, och sedan "
        "avbryts utskicket. Mottagare som inte har fått något meddelande ligger kvar som väntande.")));
    QPushButton *quitButton =
        alert->addButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avsluta säkert")), QMessageBox::DestructiveRole);
    quitButton->setObjectName(u"quit-safely-button"_s);
    QPushButton *keepButton =
        alert->addButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Fortsätt skicka")), QMessageBox::RejectRole);
    keepButton->setObjectName(u"keep-sending-button"_s);
    alert->setDefaultButton(keepButton);
    alert->setEscapeButton(keepButton);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    // If the run ends while the question is still open, quitSafely() finds nothing running and
    // quits at once; otherwise it cancels the run and waits. The other button, which Escape also
    // chooses, leaves the run as it is.
    connect(alert, &QMessageBox::finished, this, [this, alert, quitButton] {
        if (alert->clickedButton() == quitButton)
            m_quit->quitSafely();
    });
    m_quitAlert = alert;
    alert->open();
}

} // namespace kestrelay
