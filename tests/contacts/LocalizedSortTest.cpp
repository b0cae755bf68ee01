/*
 * Checks that strings and saved contacts sort in the order of the user's language, ignoring case,
 * comparing digits by value and leaving equal entries as they came. The string test sorts plain
 * texts; the contact test sorts whole contacts and reads the result back through their addresses.
 * Both hold a SwedishLocale while they sort, since the expected orders put Ä and Ö after Z.
 */
#include "support/SwedishLocale.h"

#include "contacts/LocalizedSort.h"

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

TEST(LocalizedSortTest, SortsInTheUsersOrderIgnoringCaseWithNumbersByValueAndStably)
{
    const SwedishLocale swedish;
    // The three spellings of alfa tie, so they must come out in the order given here.
    QStringList texts{u"Ärende"_s, u"kund 10"_s, u"Zeta"_s, u"Kund 2"_s, u"alfa"_s, u"ALFA"_s, u"Alfa"_s};
    sortStringsLocalizedCaseInsensitively(texts);
    EXPECT_EQ(texts, (QStringList{u"alfa"_s, u"ALFA"_s, u"Alfa"_s, u"Kund 2"_s, u"kund 10"_s, u"Zeta"_s, u"Ärende"_s}));

    // Another locale orders its own letters: German puts Ä with A.
    QStringList german{u"Ärende"_s, u"Zeta"_s, u"Bar"_s};
    sortStringsLocalizedCaseInsensitively(german, QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(german, (QStringList{u"Ärende"_s, u"Bar"_s, u"Zeta"_s}));
}

} // namespace

namespace {

TEST(LocalizedSortTest, ContactsSortByTheirDisplayNamesAndTiesKeepTheirOrder)
{
    const SwedishLocale swedish;
    const auto contact = [](const QString &name, const QString &email) {
        SavedContact made;
        made.name = name;
        made.email = email;
        return made;
    };
    QList<SavedContact> contacts{contact(u"Örjan"_s, u"o@kund.se"_s),
                                 contact(u"anna berg"_s, u"first@kund.se"_s),
                                 contact(u"  "_s, u"bo@kund.se"_s),
                                 contact(u""_s, u""_s),
                                 contact(u"Anna Berg"_s, u"second@kund.se"_s),
                                 contact(u"Kund 10"_s, u"k10@kund.se"_s),
                                 contact(u"kund 2"_s, u"k2@kund.se"_s)};
    sortSavedContactsByDisplayName(contacts);
    // The seven addresses all differ, so they tell apart even the two contacts whose names differ
    // in case alone.
    QStringList emails;
    for (const SavedContact &sorted : contacts)
        emails.append(sorted.email);
    // A blank name sorts by its address, no name and no address as "Namnlös kontakt".
    EXPECT_EQ(emails,
              (QStringList{u"first@kund.se"_s, u"second@kund.se"_s, u"bo@kund.se"_s, u"k2@kund.se"_s, u"k10@kund.se"_s,
                           u""_s, u"o@kund.se"_s}));
}

} // namespace
