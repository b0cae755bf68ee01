#pragma once

#include <QString>

// What is installed on the application by installInterfaceTranslator() (Localization.h). Tests
// that switch the interface language put back what was there before with these; the program
// installs its language once and keeps it.

namespace kestrelay {

// The localisation whose tables are installed; empty while none are, when the interface shows
// its Swedish source texts as written.
QString installedInterfaceLocalization();

// Takes the installed tables off the application, back to the source texts.
void removeInterfaceTranslator();

} // namespace kestrelay
