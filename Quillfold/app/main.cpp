#include "app/AppLanguage.h"
#include "app/AppServices.h"
#include "app/ApplicationIcon.h"
#include "app/ApplicationIdentity.h"
#include "app/InstanceLock.h"
#include "app/MainWindow.h"
#include "foundation/Localization.h"
#include "foundation/SettingsStore.h"
#include "platform/Clock.h"
#include "platform/InstanceActivation.h"
#include "store/StorePaths.h"
#include "views/components/AccessibilityPreferences.h"
#include "views/components/AlertRoom.h"
#include "views/components/DesktopStyle.h"
#include "views/components/ReadableColours.h"
#include "views/components/SymbolIcons.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLocale>
#include <QMessageBox>

#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    kestrelay::applyApplicationIdentity();
    // "--version" answers and exits before anything reads the data folder or asks a running
    // instance to come forward. Other arguments are left alone, as they always were: a relaunch
    // passes its own on.
    QCommandLineParser parser;
    const QCommandLineOption versionOption = parser.addVersionOption();
    parser.parse(QCoreApplication::arguments());
    if (parser.isSet(versionOption))
        parser.showVersion();
    QApplication::setWindowIcon(kestrelay::applicationIcon());
    // The same language code serves the links to the web site, so pages and interface agree.
    const QString languageCode =
        kestrelay::currentAppLanguageCode(QLocale().uiLanguages(), kestrelay::LocalizationBundle::main());
    kestrelay::installInterfaceTranslator(languageCode);
    kestrelay::installQtTranslator(languageCode);
    kestrelay::SymbolIcons::useFallbackIconTheme();
    kestrelay::AlertRoom::install();
    kestrelay::DesktopStyle::install();

    // A second start over the same data folder brings the running window forward and is done.
    const QString dataFolder = kestrelay::StorePaths::defaultSupportDirectory();
    if (kestrelay::InstanceActivation::activateRunning(QDBusConnection::sessionBus(), dataFolder))
        return 0;

    // The services come first and outlive every window: the store is read before anything shows.
    kestrelay::SystemClock clock;
    std::unique_ptr<kestrelay::AppServices> services;
    try {
        services = std::make_unique<kestrelay::AppServices>(dataFolder, kestrelay::SettingsStore::userDefaults(), clock,
                                                            kestrelay::AppServices::Desktop::session(app));
    } catch (const kestrelay::DataFolderInUseError &error) {
        // The running instance did not answer (no session bus): say so where the user looks.
        std::fprintf(stderr, "%s\n", qUtf8Printable(error.description()));
        QMessageBox::warning(nullptr, u"Kestrelay"_s, error.description());
        return 1;
    }

    // Every text reaches its contrast on the desktop's colours, more with increased contrast.
    const QPalette desktopPalette = QGuiApplication::palette();
    kestrelay::AccessibilityPreferences &preferences = services->accessibilityPreferences();
    const auto applyReadablePalette = [&desktopPalette, &preferences] {
        QGuiApplication::setPalette(kestrelay::ReadableColours::readablePalette(
            desktopPalette,
            preferences.increasesContrast() ? kestrelay::ReadableColours::increasedMinimum
                                            : kestrelay::ReadableColours::normalMinimum));
    };
    applyReadablePalette();
    QObject::connect(&preferences, &kestrelay::AccessibilityPreferences::changed, &app, applyReadablePalette);

    // Closing the main window quits once what the store holds is written, with the event loop
    // turning meanwhile; the window's own close decides that, not the last window going.
    app.setQuitOnLastWindowClosed(false);
    kestrelay::MainWindow window(*services);
    auto activation = std::make_unique<kestrelay::InstanceActivation>(QDBusConnection::sessionBus(), dataFolder);
    QObject::connect(activation.get(), &kestrelay::InstanceActivation::activationRequested, &window,
                     [&window] { window.bringToFront(); });
    // A start while this one quits waits for the folder's lock instead of being shown a window
    // that is going.
    QObject::connect(&window, &kestrelay::MainWindow::quitting, &window, [&activation] { activation.reset(); });
    window.show();
    return app.exec();
}
