/*
 * Checks how text from outside is made fit to show: hidden characters are replaced by visible
 * ones, and the result is wrapped in direction isolates. The table runs through outsideText, which
 * leaves markup as plain characters; outsideTextAsMarkup does the same and also escapes it. Empty
 * text stays empty in both, without isolates.
 */
#include "foundation/OutsideText.h"

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

// Isolated: first strong isolate … pop directional isolate.
QString isolatedText(const QString &text)
{
    // The closing mark ends the effect of the text's direction, so whatever follows it keeps its
    // own order.
    return QChar(0x2068) + text + QChar(0x2069);
}

} // namespace

TEST(OutsideTextTest, IsolatesTheTextAndShowsEveryHiddenCharacter)
{
    struct Case
    {
        const char *name;
        QString text;
        QString shown;
    };
    // C0 controls map to U+2400 plus their code, so bell (0x07) becomes U+2407; delete has its own
    // picture, U+2421. C1 controls have no pictures and become U+FFFD, as do the direction
    // overrides.
    const Case cases[] = {
        {"empty stays empty", QString(), QString()},
        {"plain text", u"Vårens nyhetsbrev"_s, isolatedText(u"Vårens nyhetsbrev"_s)},
        {"right-to-left letters keep their order", u"שלום עולם"_s, isolatedText(u"שלום עולם"_s)},
        {"markup is text", u"<b>Rea</b> & <img src=x>"_s, isolatedText(u"<b>Rea</b> & <img src=x>"_s)},
        {"a right-to-left override cannot turn the name around", u"faktura\u202Efdp.exe"_s,
         isolatedText(u"faktura\uFFFDfdp.exe"_s)},
        {"embeddings, isolates and their ends", u"a\u202Ab\u202Bc\u202Cd\u202De\u2066f\u2067g\u2068h\u2069"_s,
         isolatedText(u"a\uFFFDb\uFFFDc\uFFFDd\uFFFDe\uFFFDf\uFFFDg\uFFFDh\uFFFD"_s)},
        {"direction marks stay: they turn nothing around", u"a\u200Eb\u200Fc"_s, isolatedText(u"a\u200Eb\u200Fc"_s)},
        {"bell and escape as their pictures", u"Anna\a\x1B[31m"_s, isolatedText(u"Anna\u2407\u241B[31m"_s)},
        {"line breaks and tabs", u"Anna\nEk\r\tAB"_s, isolatedText(u"Anna\u240AEk\u240D\u2409AB"_s)},
        {"nul and delete", QString(u"a\0b\x7F"_s), isolatedText(u"a\u2400b\u2421"_s)},
        {"C1 controls",
         u"a\x85"
         u"b\x9B"
         u"c"_s,
         isolatedText(u"a\uFFFDb\uFFFDc"_s)},
        {"line and paragraph separators", u"a\u2028b\u2029c"_s, isolatedText(u"a\u2424b\u2424c"_s)},
        {"characters outside the BMP stay whole", u"Hej 😀"_s, isolatedText(u"Hej 😀"_s)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(outsideText(c.text), c.shown);
    }
}

TEST(OutsideTextTest, AsMarkupEscapesWhatAMarkupReaderWouldTake)
{
    EXPECT_EQ(outsideTextAsMarkup(u"<b>A & B</b>\a"_s), isolatedText(u"&lt;b&gt;A &amp; B&lt;/b&gt;\u2407"_s));
    EXPECT_EQ(outsideTextAsMarkup(QString()), QString());
}
