#include "richtext/RichTextConversion.h"

#include <benchmark/benchmark.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

// About 20 KB of RTF: paragraphs of Swedish text with tokens, bold and italic words, a coloured
// phrase and a link in each, as a long campaign letter has.
AttributedText formattedBody()
{
    TextAttributes plain;
    plain.font = TextFont{u"Helvetica"_s, 12, false, false};
    plain.paragraphStyle = defaultMailParagraphStyle();
    TextAttributes bold = plain;
    bold.font->bold = true;
    TextAttributes italic = plain;
    italic.font = TextFont{u"Georgia"_s, 14, false, true};
    TextAttributes coloured = plain;
    coloured.color = QColor(0x33, 0x66, 0x99);
    TextAttributes link = plain;
    link.link = u"https://example.com/evenemang?id=42"_s;
    link.underline = true;

    AttributedTextBuilder b;
    for (int paragraph = 0; paragraph < 53; ++paragraph) {
        b.append(u"Hej {{Förnamn}}, tack för att du var med på vår träff i ", plain);
        b.append(u"Göteborg", bold);
        b.append(u"! Vi hoppas att du tyckte om dagen och ", plain);
        b.append(u"föreläsningarna", italic);
        b.append(u". Nästa gång ses vi den 14 mars – ", plain);
        b.append(u"boka redan nu", coloured);
        b.append(u" på ", plain);
        b.append(u"vår sida", link);
        b.append(u".\n\n", plain);
    }
    return b.take();
}

void BM_WriteFormattedBody(benchmark::State &state)
{
    const AttributedText body = formattedBody();
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray rtf = rtfDataFromAttributedString(body);
        bytes = rtf.size();
        benchmark::DoNotOptimize(rtf.constData());
    }
    state.counters["rtf_bytes"] = double(bytes);
    state.counters["characters"] = double(body.length());
}
BENCHMARK(BM_WriteFormattedBody)->Unit(benchmark::kMicrosecond);

void BM_ReadFormattedBody(benchmark::State &state)
{
    const QByteArray rtf = rtfDataFromAttributedString(formattedBody());
    for (auto _ : state) {
        const AttributedText body = attributedStringFromRTF(rtf);
        benchmark::DoNotOptimize(body.length());
    }
    state.counters["rtf_bytes"] = double(rtf.size());
}
BENCHMARK(BM_ReadFormattedBody)->Unit(benchmark::kMicrosecond);

// Hostile documents of about 3.5 MB, the size at which each once took minutes: a long link
// instruction followed by results that each asked for its target again, a long font name
// followed by default-font words that each dropped the looked-up faces, and a text of broken
// surrogate pairs. Each must read in well under two seconds.
QByteArray manyFieldResults()
{
    QByteArray rtf =
        "{\\rtf1{\\field{\\*\\fldinst{HYPERLINK \"https://example.com/" + QByteArray(1'500'000, 'a') + "\"}}";
    while (rtf.size() < 3'500'000)
        rtf += "{\\fldrslt x}";
    return rtf + "}}";
}

QByteArray manyDefaultFonts()
{
    QByteArray rtf = "{\\rtf1{\\fonttbl\\f0 " + QByteArray(1'500'000, 'F') + ";}\\f0 ";
    while (rtf.size() < 3'500'000)
        rtf += "\\deff0 x";
    return rtf + "}";
}

// Halves of surrogate pairs, each followed by a letter, about 350,000 of them: each half once
// cost a copy of the whole text as it was replaced.
QByteArray manyHalfSurrogates()
{
    QByteArray rtf = "{\\rtf1 ";
    while (rtf.size() < 3'500'000)
        rtf += "\\u-10179?x";
    return rtf + "}";
}

struct HostileDocument
{
    const char *label;
    QByteArray (*make)();
};
const HostileDocument hostileDocuments[] = {
    {"many field results", manyFieldResults},
    {"many default fonts", manyDefaultFonts},
    {"many half surrogate pairs", manyHalfSurrogates},
};

void BM_ReadHostileDocument(benchmark::State &state)
{
    const HostileDocument &document = hostileDocuments[state.range(0)];
    const QByteArray rtf = document.make();
    state.SetLabel(document.label);
    for (auto _ : state) {
        const AttributedText body = attributedStringFromRTF(rtf);
        benchmark::DoNotOptimize(body.length());
    }
    state.counters["rtf_bytes"] = double(rtf.size());
}
BENCHMARK(BM_ReadHostileDocument)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
