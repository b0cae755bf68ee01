#pragma once

#include <QLocale>

namespace kestrelay {

// Makes Swedish (Sweden) the default locale for the life of the object, then puts back the one
// before. The locale data names languages and writes numbers in the default locale, so tests of
// texts that quote them set it.
class SwedishLocale
{
public:
    SwedishLocale() { QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden)); }
    ~SwedishLocale() { QLocale::setDefault(m_previous); }
    SwedishLocale(const SwedishLocale &) = delete;
    SwedishLocale &operator=(const SwedishLocale &) = delete;

private:
    QLocale m_previous;
};

} // namespace kestrelay
