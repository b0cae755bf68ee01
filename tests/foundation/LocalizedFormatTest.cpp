/*
 * Checks that formatLocalized puts arguments into a format, in turn or by position, and leaves as
 * written whatever it cannot fill. One table holds the cases, each traced by name.
 */
#include "foundation/LocalizedFormat.h"

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

TEST(LocalizedFormatTest, FillsPlaceholdersInOnePass)
{
    struct Case
    {
        const char *name;
        QString format;
        QList<FormatArgument> arguments;
        QString expected;
    };
    // Positions count from 1: in "%2$@: attempt %1$lld" the text "fel" is the second argument and
    // comes out first, while "%0$@" names no argument and stays. With one argument for two "%@",
    // the second "%@" stays too.
    const Case cases[] = {
        {"text and number in turn",
         u"%@ om %lld s"_s,
         {u"Nästa meddelande"_s, qint64(12)},
         u"Nästa meddelande om 12 s"_s},
        {"two numbers", u"Nytt försök %lld av %lld"_s, {qint64(2), qint64(3)}, u"Nytt försök 2 av 3"_s},
        {"positions let a translation reorder", u"%2$@: attempt %1$lld"_s, {qint64(1), u"fel"_s}, u"fel: attempt 1"_s},
        // A name is user data: it must come out as written, never be filled in turn.
        {"inserted placeholders stay literal",
         u"Förbereder %@ (%lld)"_s,
         {u"%@ %lld %%"_s, qint64(7)},
         u"Förbereder %@ %lld %% (7)"_s},
        {"percent sign", u"100 %% klart"_s, {}, u"100 % klart"_s},
        {"missing argument stays as written", u"%@ och %@"_s, {u"ett"_s}, u"ett och %@"_s},
        {"unknown directive is plain text", u"%d %s %"_s, {u"x"_s}, u"%d %s %"_s},
        {"number given for text", u"Försök %@"_s, {qint64(-4)}, u"Försök -4"_s},
        {"position zero is no placeholder", u"%0$@"_s, {u"x"_s}, u"%0$@"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(formatLocalized(c.format, c.arguments), c.expected);
    }
}
