#include "support/SwedishLocale.h"

#include "contacts/LocalizedSort.h"

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

TEST(LocalizedSortTest, SortsInTheUsersOrderIgnoringCaseWithNumbersByValueAndStably)
{
    const SwedishLocale swedish;
    QStringList texts{u"Ärende"_s, u"kund 10"_s, u"Zeta"_s, u"Kund 2"_s, u"alfa"_s, u"ALFA"_s, u"Alfa"_s};
    sortStringsLocalizedCaseInsensitively(texts);
    EXPECT_EQ(texts, (QStringList{u"alfa"_s, u"ALFA"_s, u"Alfa"_s, u"Kund 2"_s, u"kund 10"_s, u"Zeta"_s, u"Ärende"_s}));

    // Another locale orders its own letters: German puts Ä with A.
    QStringList german{u"Ärende"_s, u"Zeta"_s, u"Bar"_s};
    sortStringsLocalizedCaseInsensitively(german, QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(german, (QStringList{u"Ärende"_s, u"Bar"_s, u"Zeta"_s}));
}

} // namespace
