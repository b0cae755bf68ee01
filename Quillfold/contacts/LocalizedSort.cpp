#include "contacts/LocalizedSort.h"

#include <algorithm>

namespace kestrelay {

QCollator localizedCaseInsensitiveCollator(const QLocale &locale)
{
    // Qt compares code points for the C locale, whatever the case setting; a desktop without a
    // language still gets letters in alphabetical order, case ignored.
    QCollator collator(locale.language() == QLocale::C ? QLocale(QLocale::English) : locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    return collator;
}

void sortStringsLocalizedCaseInsensitively(QStringList &texts, const QLocale &locale)
{
    const QCollator collator = localizedCaseInsensitiveCollator(locale);
    std::stable_sort(texts.begin(), texts.end(),
                     [&collator](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
}

} // namespace kestrelay
