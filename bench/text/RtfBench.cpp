#include "text/RichTextConversion.h"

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

} // namespace

BENCHMARK_MAIN();
