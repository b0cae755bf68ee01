#pragma once

#include <QString>
#include <QStringList>

// The language the application is shown in. The interface translator is installed from it at
// start, and links to the web site use it, so the two always agree.

namespace kestrelay {

class LocalizationBundle;

// The first of the user's languages, in the user's order, that one of the bundle's interface
// languages matches ("sv-SE" is Swedish); English when none does, so [de, sv] gives "sv" when no
// German interface ships. Only Swedish and English tables translate the whole interface; other
// shipped tables (es) hold just the texts that go into messages, and an interface in such a
// language would mix Swedish keys with translated texts.
QString currentAppLanguageCode(const QStringList &uiLanguages, const LocalizationBundle &bundle);

// Loads Qt's own table for the language (its file dialogs, the context menus of text fields, the
// buttons of its message boxes) beside ours, replacing any installed before, with our supplement
// of the Qt texts that the system's table lacks. False when neither is there: Qt's texts then stay
// English.
bool installQtTranslator(const QString &languageCode);

// The languages the whole interface is translated into, and so the ones currentAppLanguageCode()
// can give: Swedish and English.
const QStringList &interfaceLanguages();

} // namespace kestrelay
