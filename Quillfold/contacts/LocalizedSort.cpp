#include "contacts/LocalizedSort.h"

#include <algorithm>

namespace kestrelay {

QCollator localizedCaseInsensitiveCollator(const QLocale &locale)
{
    QCollator collator(locale);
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
