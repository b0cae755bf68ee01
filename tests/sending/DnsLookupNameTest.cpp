/*
 * Runs a table of inputs through dnsLookupName() and compares each result with the exact name
 * expected, or with nullopt where the input must be refused. Among the refused are texts that dig
 * could read as an option or a server instead of a name: a leading hyphen, plus sign or at sign.
 */
#include "PreflightPrinters.h"

#include "sending/DnsLookupName.h"

#include <gtest/gtest.h>

#include <optional>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

struct NameCase
{
    const char *name;
    QString input;
    std::optional<QString> lookupName;
};

TEST(DnsLookupNameTest, LetsOnlyPlainDnsNamesThrough)
{
    // A DNS label holds at most 63 characters, so this is the longest that passes; the row that
    // adds one letter must be refused.
    const QString label63(63, u'a');
    // 4 × 63 + 3 dots = 255; trimmed to exactly 253 and 254.
    const QString longName = label63 + u'.' + label63 + u'.' + label63 + u'.' + label63;
    // The 254-character name ends in a label of 62 (254 - 3 × 64), so its labels are all short
    // enough and only the total length gets it refused.
    const NameCase cases[] = {
        {"plain domain", u"firma.se"_s, u"firma.se"_s},
        {"dmarc name", u"_dmarc.a.se"_s, u"_dmarc.a.se"_s},
        {"capitals kept", u"Firma.SE"_s, u"Firma.SE"_s},
        {"hyphen inside a label", u"mitt-företag.se"_s, u"xn--mitt-fretag-wfb.se"_s},
        {"international name to ACE", u"exempel.åäö.se"_s, u"exempel.xn--4cab6c.se"_s},
        {"dmarc name of an international domain", u"_dmarc.exempel.åäö.se"_s, u"_dmarc.exempel.xn--4cab6c.se"_s},
        {"63-character label", label63 + u".se"_s, label63 + u".se"_s},
        {"253 characters in all", longName.left(253), longName.left(253)},
        {"batch-file option", u"-foo.example"_s, std::nullopt},
        {"query option", u"+vc.example"_s, std::nullopt},
        {"option in a later label", u"a.-f.se"_s, std::nullopt},
        {"64-character label", label63 + u"a.se"_s, std::nullopt},
        {"254 characters in all", longName.left(254), std::nullopt},
        {"empty", u""_s, std::nullopt},
        {"empty label", u"a..se"_s, std::nullopt},
        {"trailing dot", u"a.se."_s, std::nullopt},
        {"blank", u"a b.se"_s, std::nullopt},
        {"server selector", u"@127.0.0.1"_s, std::nullopt},
        {"path", u"../etc/passwd"_s, std::nullopt},
        {"shell text", u"a.se;rm"_s, std::nullopt},
        {"international name with a blank", u"å ä.se"_s, std::nullopt},
    };
    for (const NameCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dnsLookupName(c.input), c.lookupName);
    }
}

} // namespace
