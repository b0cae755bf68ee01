#include "DemoWorld.h"
#include "Shot.h"

#include "app/MainWindow.h"
#include "app/SettingsWindow.h"

using namespace Qt::StringLiterals;

namespace kestrelay::shots {

QList<Shot> appShots()
{
    return {
        {u"main-window"_s,
         [](DemoWorld &demo) -> std::unique_ptr<QWidget> {
             // The demo never quits: closing the picture's window ends nothing.
             return std::make_unique<MainWindow>(demo.services(), [] {});
         },
         {}},
        {u"settings-window"_s,
         [](DemoWorld &demo) -> std::unique_ptr<QWidget> { return std::make_unique<SettingsWindow>(demo.services()); },
         {}},
    };
}

} // namespace kestrelay::shots
