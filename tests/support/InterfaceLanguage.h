#pragma once

#include "foundation/InterfaceTranslator.h"
#include "foundation/Localization.h"

#include <QString>

namespace kestrelay::test {

// Installs an interface language's tables for the life of the object, then puts back what was
// installed before: no tables at all when there were none, so that the next test of the same
// process reads the source texts it expects.
class InterfaceLanguage
{
public:
    explicit InterfaceLanguage(const QString &languageCode) { switchTo(languageCode); }
    ~InterfaceLanguage()
    {
        if (m_previous.isEmpty())
            removeInterfaceTranslator();
        else
            installInterfaceTranslator(m_previous);
    }
    InterfaceLanguage(const InterfaceLanguage &) = delete;
    InterfaceLanguage &operator=(const InterfaceLanguage &) = delete;

    void switchTo(const QString &languageCode) { installInterfaceTranslator(languageCode); }

private:
    const QString m_previous = installedInterfaceLocalization();
};

} // namespace kestrelay::test
