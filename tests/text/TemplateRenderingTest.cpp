/*
 * Checks the single steps of rendering, without campaigns or RTF: replacing tokens in plain and in
 * attributed text, joining a closing to a body, and merging the lists of unresolved keys. Most
 * tests use one small table of values whose keys are already folded. Expected texts are built from
 * the same attribute helpers as the inputs, so a comparison covers the styles as well as the
 * characters.
 */
#include "text/TemplateRendering.h"

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

// The paragraph style stays unset: these texts never pass through RTF, so there is none to be
// matched.
TextAttributes fontAttributes(const QString &family, bool bold = false)
{
    TextAttributes attributes;
    attributes.font = TextFont{family, 13, bold, false};
    return attributes;
}

TextAttributes colored(Qt::GlobalColor color)
{
    TextAttributes attributes = fontAttributes(u"Georgia"_s);
    attributes.color = QColor(color);
    return attributes;
}

// Puts styled parts together in order, so that a style border can be placed anywhere, even between
// the two braces of a token.
AttributedText pieces(std::initializer_list<std::pair<QString, TextAttributes>> parts)
{
    AttributedTextBuilder builder;
    for (const auto &[text, attributes] : parts)
        builder.append(text, attributes);
    return builder.take();
}

// Keys stand here in folded form, which is how {{ FÖRNAMN }} finds "fornamn". The value of "titel"
// is a single space on purpose: it is blank but not empty, so it counts as resolved.
const TokenValues values{
    {u"fornamn"_s, u"Anna"_s},
    {u"titel"_s, u" "_s},
    {u"region"_s, u"Norr"_s},
};

} // namespace

TEST(TemplateRenderingTest, ReplacesTokensByTheirFoldedKeys)
{
    struct Case
    {
        const char *name;
        QString text;
        QString rendered;
        QStringList unresolved;
    };
    // Unresolved keys are trimmed but not folded, and repeats stay, because merging them is the
    // work of sortedUniqueKeys. Text such as {{}} is no token, so it is neither removed nor
    // reported.
    const Case cases[] = {
        {"any spelling of a key finds its value", u"Hej {{ FÖRNAMN }} i {{Region}}"_s, u"Hej Anna i Norr"_s, {}},
        {"a missing value removes the token and keeps the space before it",
         u"Hej {{Efternamn}}"_s,
         u"Hej "_s,
         {u"Efternamn"_s}},
        {"a single space is a value", u"[{{Titel}}]"_s, u"[ ]"_s, {}},
        {"the empty key is reported as empty text", u"a{{ }}b"_s, u"ab"_s, {u""_s}},
        {"unresolved keys come last first, repeats kept, as written",
         u"{{ X }}{{y}}{{X}}"_s,
         u""_s,
         {u"X"_s, u"y"_s, u"X"_s}},
        {"text without tokens is unchanged", u"{{}} {Name}"_s, u"{{}} {Name}"_s, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const RenderedText result = renderTemplate(c.text, values);
        EXPECT_EQ(result.text, c.rendered);
        EXPECT_EQ(result.unresolvedKeys, c.unresolved);
    }
}

TEST(TemplateRenderingTest, ValuesTakeTheAttributesOfTheirTokensFirstBrace)
{
    const TextAttributes plain = fontAttributes(u"Helvetica"_s);
    const TextAttributes bold = fontAttributes(u"Helvetica"_s, true);
    struct Case
    {
        const char *name;
        AttributedText text;
        AttributedText expected;
    };
    // In the second case the token starts in red with one brace and goes on in black; the value is
    // red throughout, so the first unit of the token decides. In the third the bold style
    // disappears together with the token.
    const Case cases[] = {
        {"a bold token in a plain sentence gives a bold value",
         pieces({{u"Hej "_s, plain}, {u"{{Förnamn}}"_s, bold}, {u", välkommen"_s, plain}}),
         pieces({{u"Hej "_s, plain}, {u"Anna"_s, bold}, {u", välkommen"_s, plain}})},
        {"a red first brace gives a red value",
         pieces({{u"Hej "_s, plain}, {u"{"_s, colored(Qt::red)}, {u"{Förnamn}}"_s, colored(Qt::black)}}),
         pieces({{u"Hej "_s, plain}, {u"Anna"_s, colored(Qt::red)}})},
        {"a token without value leaves its neighbours' attributes as they were",
         pieces({{u"a"_s, plain}, {u"{{Saknas}}"_s, bold}, {u"b"_s, colored(Qt::blue)}}),
         pieces({{u"a"_s, plain}, {u"b"_s, colored(Qt::blue)}})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Rendering must leave the template as it was, so the input is compared with a copy taken
        // before the call.
        const AttributedText before = c.text;
        EXPECT_EQ(renderAttributedTemplate(c.text, values).text, c.expected);
        EXPECT_EQ(c.text, before);
    }
}

TEST(TemplateRenderingTest, ReportsUnresolvedKeysOfRichText)
{
    const auto rendered = renderAttributedTemplate(AttributedText(u"{{a}} {{Förnamn}} {{ b }}"_s), values);
    EXPECT_EQ(rendered.text.text(), u" Anna "_s);
    // The order shows here: {{ b }} stands last in the text and is reported first.
    EXPECT_EQ(rendered.unresolvedKeys, (QStringList{u"b"_s, u"a"_s}));
}

TEST(TemplateRenderingTest, JoinsTheClosingAfterAnEmptyLine)
{
    const TextAttributes bodyEnd = colored(Qt::darkGreen);
    const TextAttributes closingStyle = fontAttributes(u"Georgia"_s, true);
    // The blanks at both ends have a style of their own. After trimming, only the middle part with
    // its own style may remain, and the line feed inside it must stay.
    const AttributedText closing =
        pieces({{u" \n"_s, bodyEnd}, {u"Hälsningar\nAnna"_s, closingStyle}, {u"\n\u00a0"_s, bodyEnd}});
    const AttributedText trimmedClosing(u"Hälsningar\nAnna"_s, closingStyle);
    // Handed to appendingClosing as the default font. It matters only for an empty body, which has
    // no last character to take attributes from.
    const TextFont helvetica{u"Helvetica"_s, 12};
    TextAttributes helveticaOnly;
    helveticaOnly.font = helvetica;

    struct Case
    {
        const char *name;
        AttributedText body;
        std::optional<AttributedText> closing;
        AttributedText expected;
    };
    // Line feeds at the end are filled up to two and never removed: none gets two, one gets one,
    // three stay three. CR LF does not count towards them, so "Text\r\n" gets two more. The added
    // ones take the style of the body's last character. A closing of only blanks, U+2028 included,
    // adds no line feeds either.
    const Case cases[] = {
        {"no line feed at the end gets two", AttributedText(u"Text"_s, bodyEnd), closing,
         AttributedText(u"Text\n\n"_s, bodyEnd).appended(trimmedClosing)},
        {"one line feed gets one more", AttributedText(u"Text\n"_s, bodyEnd), closing,
         AttributedText(u"Text\n\n"_s, bodyEnd).appended(trimmedClosing)},
        {"three line feeds stay as they are", AttributedText(u"Text\n\n\n"_s, bodyEnd), closing,
         AttributedText(u"Text\n\n\n"_s, bodyEnd).appended(trimmedClosing)},
        {"a CR LF at the end counts as no line feed", AttributedText(u"Text\r\n"_s, bodyEnd), closing,
         AttributedText(u"Text\r\n\n\n"_s, bodyEnd).appended(trimmedClosing)},
        {"line feeds take the attributes of the body's last character",
         pieces({{u"Te"_s, closingStyle}, {u"xt"_s, bodyEnd}}), closing,
         pieces({{u"Te"_s, closingStyle}, {u"xt\n\n"_s, bodyEnd}}).appended(trimmedClosing)},
        {"an empty body gets two line feeds in the default font only", AttributedText(), closing,
         AttributedText(u"\n\n"_s, helveticaOnly).appended(trimmedClosing)},
        {"a blank closing leaves the body unchanged", AttributedText(u"Text"_s, bodyEnd),
         AttributedText(u" \n\t\u2028"_s, closingStyle), AttributedText(u"Text"_s, bodyEnd)},
        {"no closing leaves the body unchanged", AttributedText(u"Text"_s, bodyEnd), std::nullopt,
         AttributedText(u"Text"_s, bodyEnd)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(appendingClosing(c.closing, c.body, helvetica), c.expected);
    }
}

TEST(TemplateRenderingTest, PutsUnresolvedKeysTogetherOncePerSpellingInCodePointOrder)
{
    // Seven keys become five: "Förnamn" occurs twice, and the decomposed "förnamn" counts as the
    // same spelling as the composed one. U+FF21 comes before U+1F600 by code point, although
    // comparing UTF-16 units would put the emoji first, since its first unit is 0xD83D.
    const QStringList keys{u"förnamn"_s, u"Förnamn"_s, u"fo\u0308rnamn"_s, u"\U0001F600"_s, u"\uFF21"_s,
                           u"Förnamn"_s, u""_s};
    EXPECT_EQ(sortedUniqueKeys(keys), (QStringList{u""_s, u"Förnamn"_s, u"förnamn"_s, u"\uFF21"_s, u"\U0001F600"_s}));
}
