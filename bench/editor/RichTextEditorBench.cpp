/*
 * Times two paths through one rich text editor widget that runs offscreen on a virtual clock: a
 * typed key with its event processing, and the write that follows once the clock is moved on. Each
 * benchmark run builds its own Editor, whose callback counts writes, and that count decides after
 * the loop whether the run is valid.
 */
#include "editor/EditorBus.h"
#include "editor/RichTextEditor.h"
#include "platform/Clock.h"
#include "richtext/MailTextStyle.h"
#include "richtext/RichTextConversion.h"

#include <QApplication>
#include <QTest>

#include <benchmark/benchmark.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

// The compose message editor over a long body: about 20 KB of text in paragraphs with bold and
// coloured words. A key press must stay cheap however long the body (the RTF is written only
// after the pause), and the write after the pause is one conversion of the whole body.

namespace {

QByteArray body()
{
    const QString paragraph = u"Vi vill tacka för ett gott samarbete under året och berätta om nyheterna inför "
                              "våren, då vi öppnar nya kontor och breddar vårt utbud av tjänster, {{Förnamn}}. "_s;
    AttributedTextBuilder builder;
    TextAttributes plain;
    plain.font = TextFont{u"Helvetica"_s, 12, false, false};
    plain.color = QColor(0, 0, 0);
    plain.paragraphStyle = defaultMailParagraphStyle();
    TextAttributes bold = plain;
    bold.font->bold = true;
    TextAttributes red = plain;
    red.color = QColor(200, 0, 0);
    // The length is tested only between rounds, so the body ends up to one round longer than 20 ×
    // 1024.
    while (builder.length() < 20 * 1024) {
        builder.append(paragraph, plain);
        builder.append(u"Viktigt: "_s, bold);
        builder.append(u"anmäl dig senast fredag."_s, red);
        builder.append(u"\n"_s, plain);
    }
    return rtfDataFromAttributedString(builder.take());
}

struct Editor
{
    Editor()
    {
        editor.resize(700, 500);
        editor.show();
        editor.moveCursor(QTextCursor::End);
    }

    // The clock, bus and counter are declared before the editor because its initializer uses them;
    // members are built in this order and destroyed in reverse.
    VirtualClock clock;
    EditorBus bus;
    int writes = 0;
    RichTextEditor editor{{clock, bus},
                          {body(), [this](const QByteArray &) { ++writes; }, QUuid::createUuid(), MailTextStyle(),
                           u"Meddelandetext"_s, 0.65}};
};

void BM_KeyPress(benchmark::State &state)
{
    Editor e;
    for (auto _ : state) {
        QTest::keyClick(&e.editor, Qt::Key_A);
        QCoreApplication::processEvents();
    }
    if (e.writes != 0)
        state.SkipWithError("a key press wrote the text");
}
BENCHMARK(BM_KeyPress)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CommitAfterThePause(benchmark::State &state)
{
    Editor e;
    for (auto _ : state) {
        // Typing gives the pause something to write, but its cost stays out of the figure.
        state.PauseTiming();
        QTest::keyClick(&e.editor, Qt::Key_A);
        state.ResumeTiming();
        // Matches the 0.65 passed to the editor; a shorter step would leave the write pending.
        e.clock.advance(0.65);
    }
    // The counter starts at zero in every run, so 100 iterations need exactly 100 writes.
    if (e.writes != int(state.iterations()))
        state.SkipWithError("the pause did not write exactly once");
}
BENCHMARK(BM_CommitAfterThePause)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so this has to be set first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
