#include "app/AppLanguage.h"
#include "app/AppServices.h"
#include "app/ApplicationIdentity.h"
#include "app/InstanceLock.h"
#include "app/MainWindow.h"
#include "foundation/Localization.h"
#include "foundation/SettingsStore.h"
#include "platform/Clock.h"
#include "store/StorePaths.h"

#include <QApplication>
#include <QLocale>

#include <cstdio>
#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    kestrelay::applyApplicationIdentity();
    // The same language code serves the links to the web site, so pages and interface agree.
    kestrelay::installInterfaceTranslator(
        kestrelay::currentAppLanguageCode(QLocale().uiLanguages(), kestrelay::LocalizationBundle::main()));

    // The services come first and outlive every window: the store is read before anything shows.
    kestrelay::SystemClock clock;
    std::unique_ptr<kestrelay::AppServices> services;
    try {
        services = std::make_unique<kestrelay::AppServices>(kestrelay::StorePaths::defaultSupportDirectory(),
                                                            kestrelay::SettingsStore::userDefaults(), clock,
                                                            kestrelay::AppServices::Desktop::session(app));
    } catch (const kestrelay::DataFolderInUseError &error) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(error.description()));
        return 1;
    }

    kestrelay::MainWindow window(*services);
    window.show();
    return app.exec();
}
