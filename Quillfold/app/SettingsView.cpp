/*
 * Assembles the settings tabs and connects their panes to the application's services. Each pane
 * gets what it needs at construction, including callbacks for work outside it: picking a folder,
 * opening a web page and resuming the setup. Resuming writes the request to the settings, closes
 * the surrounding window and brings the main window forward from the event loop. The services are
 * held by reference and must outlive the view.
 */
#include "app/SettingsView.h"

#include "app/AppLanguage.h"
#include "app/AppServices.h"
#include "app/LegalScreens.h"
#include "app/SetupSettings.h"
#include "foundation/Localization.h"
#include "model/CampaignLanguage.h"
#include "views/components/FileDialogs.h"
#include "views/components/SymbolIcons.h"
#include "views/components/WebLinks.h"
#include "views/settings/DataAndPrivacySettingsView.h"
#include "views/settings/GeneralSettingsView.h"
#include "views/settings/LegalInformationSection.h"

#include <QApplication>
#include <QFileDialog>
#include <QLocale>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// The desktop's folder dialog, modal over the pane. It has no place for the request's message.
std::optional<QString> chooseFolderInDialog(QWidget *parent, const DataAndPrivacySettingsView::FolderRequest &request)
{
    // The dialog lives on the stack and exec() runs a nested event loop, so the caller waits here
    // until the user has answered.
    QFileDialog dialog(parent, request.title);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // ReadOnly is the option that stops the dialog from creating folders, hence the negated flag.
    dialog.setOption(QFileDialog::ReadOnly, !request.canCreateFolders);
    dialog.setLabelText(QFileDialog::Accept, request.prompt);
    FileDialogs::prepare(dialog);
    // Cancelling and accepting without a selection both give no folder, so first() below is never
    // called on an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

} // namespace

SettingsView::SettingsView(AppServices &services, QWidget *parent)
    : QTabWidget(parent)
    , m_services(services)
{
    setObjectName(u"settings-view"_s);
    // A tab reads "&" as the mark of a mnemonic: the names are shown as written.
    const auto tabName = [](QString name) { return name.replace(u'&', u"&&"_s); };
    addTab(makeGeneralPane(), SymbolIcons::icon(u"slider.horizontal.3"),
           tabName(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Allmänt"))));
    // The ampersand here becomes "&&" in the tab's text, which the tab bar draws as a single "&".
    addTab(makeDataPane(), SymbolIcons::icon(u"lock.shield"),
           tabName(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Data & integritet"))));
}

QWidget *SettingsView::makeGeneralPane()
{
    // The settings are dereferenced, so the services must already have them. The system language
    // is worked out once, when the pane is built, and the callback reaches back into this view,
    // which is the pane's parent.
    return new GeneralSettingsView(
        {.mailService = m_services.mailService(),
         .settings = *m_services.settings(),
         .resumeSetup = [this] { resumeSetup(); },
         .systemLanguageCode = CampaignLanguage::defaultCode(CampaignLanguage::preferredLanguages())},
        this);
}

QWidget *SettingsView::makeDataPane()
{
    const LocalizationBundle &bundle = LocalizationBundle::main();
    AppServices *services = &m_services;
    // Built before the pane because the pane takes it as one of its arguments. The links are
    // chosen for the language in use at this moment.
    auto *legal = new LegalInformationSection(
        LegalScreens::termsVersion(),
        LegalScreens::links(currentAppLanguageCode(QLocale().uiLanguages(), bundle), bundle,
                            [this, services](const QUrl &url) {
                                // Pages are opened through the services' openUrl, with this view
                                // passed along as the widget the request comes from.
                                WebLinks::open(
                                    this, [services](const QUrl &page) { return services->openUrl(page); }, url);
                            }));
    return new DataAndPrivacySettingsView({.health = m_services.storeHealth(),
                                           .library = m_services.contactLibrary(),
                                           .revealer = m_services.fileRevealer(),
                                           .clock = m_services.clock(),
                                           .chooseFolder = chooseFolderInDialog,
                                           .legalInformation = legal},
                                          this);
}

void SettingsView::resumeSetup()
{
    // The request is stored before the window closes, so it is already in the settings when the
    // main window comes forward.
    SetupSettings::requestSetupAgain(*m_services.settings());
    window()->close();
    // Once this window is gone, the main window comes forward with the assistant.
    QTimer::singleShot(0, qApp, [] {
        // Runs on the next turn of the event loop, after close() has returned. The application is
        // the timer's context and nothing is captured, so this works even if the settings view has
        // been deleted by then. Hidden main windows are left hidden.
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (qobject_cast<QMainWindow *>(window) && window->isVisible()) {
                window->raise();
                window->activateWindow();
            }
        }
    });
}

} // namespace kestrelay
