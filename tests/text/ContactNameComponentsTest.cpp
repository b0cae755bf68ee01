/*
 * Checks ContactNameComponents::fromFullName(): a full name is cut at its first inner run of white
 * space, the words after it are joined with single spaces, and names with Chinese, Japanese or
 * Korean characters give empty components.
 */
#include "text/ContactNameComponents.h"

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

TEST(ContactNameComponentsTest, SplitsTheFirstWordFromTheRest)
{
    struct Case
    {
        const char *name;
        QString fullName;
        ContactNameComponents expected;
    };
    // The first case shows both rules: the outer spaces vanish, Anna is the first word, and the
    // two spaces inside the rest shrink to one, giving Maria Svensson.
    const Case cases[] = {
        {"spaces before, between and after three words",
         u"  Anna   Maria  Svensson "_s,
         {u"Anna"_s, u"Maria Svensson"_s}},
        {"one word", u"Anna"_s, {u"Anna"_s, u""_s}},
        {"empty", u""_s, {}},
        {"white space only", u" \t\u00a0\n"_s, {}},
        {"every kind of white space separates, CR LF as one",
         u"Anna\u00a0Maria\r\nSvensson\tBerg\u2003Ek"_s,
         {u"Anna"_s, u"Maria Svensson Berg Ek"_s}},
        {"combining marks stay with their letters",
         u"E\u0301lodie  Dupont-Lagarde"_s,
         {u"E\u0301lodie"_s, u"Dupont-Lagarde"_s}},
        {"characters outside the BMP are letters too", u"\U0001D4D0nna Berg"_s, {u"\U0001D4D0nna"_s, u"Berg"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ContactNameComponents::fromFullName(c.fullName), c.expected);
    }
}

TEST(ContactNameComponentsTest, NeverSplitsNamesInChineseJapaneseOrKoreanScripts)
{
    // One such character is enough, as in Anna Li 李. The 𠀋 of the last name takes two UTF-16 code
    // units, so looking at single units would miss it.
    for (const QString &fullName : {u"田中 太郎"_s, u"王小明"_s, u"さくら はな"_s, u"アンナ スミス"_s, u"김 민수"_s,
                                    u"Anna Li 李"_s, u"𠀋 Ek"_s}) {
        SCOPED_TRACE(fullName.toStdString());
        EXPECT_EQ(ContactNameComponents::fromFullName(fullName), ContactNameComponents());
    }
}
