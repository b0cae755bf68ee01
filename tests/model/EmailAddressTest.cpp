/*
 * Checks which addresses pass as valid, from a table of addresses and expected answers. The table
 * fixes the limits of a deliberately simple check: repeated at signs, inner tabs and consecutive
 * dots inside the domain pass.
 */
#include "model/EmailAddress.h"

#include <QString>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

struct Case
{
    const char *name;
    QString address;
    bool valid;
};

// Builds an address of an exact length for testing the limit. The domain with its at sign is 11
// characters, so 254 gives 243 letters in front; totalLength must be above 11 for a usable
// address.
QString withLocalPartOf(qsizetype totalLength)
{
    const QString domain = u"@example.se"_s;
    return QString(totalLength - domain.size(), u'a') + domain;
}

} // namespace

TEST(EmailAddressTest, FollowsTheAddressRules)
{
    // The length limit counts characters, not UTF-16 units: 200 accented letters take 400 units,
    // but with the domain they make 211 characters and pass.
    const Case cases[] = {
        {"plain", u"anna@example.se"_s, true},
        {"blanks around", u"  anna@example.se\n"_s, true},
        {"254 characters", withLocalPartOf(254), true},
        {"255 characters", withLocalPartOf(255), false},
        {"blanks do not count toward the limit", u"  "_s + withLocalPartOf(254) + u"\t"_s, true},
        {"combining marks count once", QString(200, u'e').replace(u"e"_s, u"e\u0301"_s) + u"@example.se"_s, true},
        {"space inside", u"anna svensson@example.se"_s, false},
        {"tab inside is not a space", u"anna\tsvensson@example.se"_s, true},
        {"two at signs", u"a@b@example.se"_s, true},
        {"at sign first", u"@example.se"_s, false},
        {"at sign last", u"anna@"_s, false},
        {"no at sign", u"anna.example.se"_s, false},
        {"domain without dot", u"anna@localhost"_s, false},
        {"domain starts with dot", u"anna@.example.se"_s, false},
        {"domain ends with dot", u"anna@example.se."_s, false},
        {"consecutive dots inside", u"anna@example..se"_s, true},
        {"empty", QString(), false},
        {"blanks only", u" \n "_s, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isValidEmailAddress(c.address), c.valid);
    }
}
