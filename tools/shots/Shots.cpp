#include "Shot.h"

namespace kestrelay::shots {

// A new area adds its screens in a file of its own, listed in this folder's CMakeLists.txt: a
// function returning its shots, declared in Shot.h beside appShots(), and one line here. For
// example, in ReviewShots.cpp:
//
//     QList<Shot> reviewShots()
//     {
//         return {{u"review-step"_s,
//                  [](DemoWorld &demo) -> std::unique_ptr<QWidget> {
//                      return std::make_unique<ReviewStepView>(demo.services(), demo.campaigns().ready);
//                  },
//                  [](QWidget &screen, DemoWorld &) { /* select a recipient, open a popup */ }}};
//     }
//
// Appending keeps the numbers of the files already written.
QList<Shot> registeredShots()
{
    QList<Shot> shots;
    shots += appShots();
    shots += workspaceShots();
    shots += composeShots();
    shots += editorShots();
    shots += recoveryShots();
    shots += componentShots();
    shots += draftingShots();
    shots += reviewShots();
    shots += senderShots();
    shots += messageShots();
    shots += composeSectionShots();
    shots += sidebarShots();
    shots += settingsShots();
    shots += scheduleShots();
    shots += localDataShots();
    shots += contactShots();
    shots += setupShots();
    shots += sendShots();
    shots += contactImportShots();
    return shots;
}

} // namespace kestrelay::shots
