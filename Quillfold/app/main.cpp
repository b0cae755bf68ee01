#include "app/ApplicationIdentity.h"
#include "app/Localization.h"
#include "app/MainWindow.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    kestrelay::applyApplicationIdentity();
    kestrelay::installInterfaceTranslator(QLocale().uiLanguages().value(0));

    kestrelay::MainWindow window;
    window.show();
    return app.exec();
}
