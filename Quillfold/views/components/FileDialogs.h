#pragma once

#include <QString>

class QFileDialog;

// What every file dialog of the program does alike. Left to itself, Qt's own dialog opens in the
// process's working folder and keeps its columns at a width that cuts the dates. Here a dialog
// opens where the user last chose something during this run, else in their documents folder (their
// home folder when there is none), and its columns are as wide as what they show. A desktop's own
// dialog, where one is used, keeps its own ways. GUI thread only.

namespace kestrelay::FileDialogs {

// Where a dialog opens when its caller names no folder.
QString startFolder();

// Readies a dialog before it is shown: it opens in `folder` (startFolder() when empty), its
// columns fit, and once it is accepted the folder it showed is where the next dialog opens.
void prepare(QFileDialog &dialog, const QString &folder = {});

} // namespace kestrelay::FileDialogs
