#pragma once

#include <QString>
#include <QStringList>

// Earlier versions kept the mail client's files in a folder of another name. At start its content
// moves into the folder used now, without losing or replacing anything: where the folder used now
// does not exist yet, the old one is simply renamed; where both exist, every file whose name the
// new folder does not hold yet moves in, and a file it already holds stays where it was, in the
// old folder, which goes only once empty.

namespace kestrelay {

// Moves `oldFolder`'s content into `newFolder`. Returns the files left in the old folder (paths
// relative to it): none when everything moved, or when there was nothing to move. Call it before
// anything reads or writes either folder.
QStringList moveMailFolder(const QString &oldFolder, const QString &newFolder);

} // namespace kestrelay
