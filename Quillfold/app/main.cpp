#include "app/AppLanguage.h"
#include "app/ApplicationIdentity.h"
#include "app/MainWindow.h"
#include "foundation/Localization.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    kestrelay::applyApplicationIdentity();
    // The same language code serves the links to the web site, so pages and interface agree.
    kestrelay::installInterfaceTranslator(kestrelay::currentAppLanguageCode());

    kestrelay::MainWindow window;
    window.show();
    return app.exec();
}
