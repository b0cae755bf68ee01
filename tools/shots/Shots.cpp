#include "Shot.h"

namespace kestrelay::shots {

// A new area adds its screens in a file of its own (a function returning its shots, declared in
// Shot.h) and one line here. Appending keeps the numbers of the files already written.
QList<Shot> registeredShots()
{
    QList<Shot> shots;
    shots += appShots();
    return shots;
}

} // namespace kestrelay::shots
