/*
 * Drives a real editor widget in a shown window through key events, input method events, bus
 * requests, the clipboard and focus changes, and watches what it writes to its target. An edit
 * makes the commit state Pending, and a pause without typing writes the text as RTF and returns it
 * to Clean; an open composition holds the write back as Blocked. Commit requests, format changes
 * on a selection, leaving the editor and deleting it write without waiting. Time is a virtual
 * clock, so a test edits first, then advances the clock and counts the writes.
 */
#include "editor/RichTextEditor.h"

#include "editor/EditorBus.h"
#include "editor/MailTextEditorCommandContext.h"
#include "editor/RichTextDocument.h"
#include "platform/Clock.h"
#include "richtext/RichTextConversion.h"
#include "richtext/TextTestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

using State = RichTextCommitSchedule::State;

// With the default style the text describes as Helvetica 12 #000000, which the expected strings
// below rely on.
QByteArray rtf(const QString &text, const MailTextStyle &style = {})
{
    return rtfDataFromPlainText(text, style);
}

// Differs from the default style in family, size and colour, so a result shows at once which of
// the two styles a run took.
const MailTextStyle georgia{u"Georgia"_s, 14, u"#336699"_s};

// An active window holding the editors a test adds and a line edit to move the focus to; every
// editor writes into `writes` unless the test gives it a target of its own.
class RichTextEditorTest : public ::testing::Test
{
public:
    // Activation comes last because showing otherWindow may take it, and without an active window
    // setFocus would not give an editor the keyboard focus.
    RichTextEditorTest()
    {
        layout->addWidget(field);
        window.resize(400, 600);
        window.show();
        otherWindow.show();
        QApplication::setActiveWindow(&window);
    }

    // The editor belongs to the window, yet a test may delete it earlier. Its write callback keeps
    // a bare pointer to the target list, and deletion can still trigger a write, so a target
    // passed in must outlive the editor. The new editor takes the focus, which also makes it the
    // active one in the context.
    RichTextEditor *addEditor(const QByteArray &data, double delay = 0.65, const MailTextStyle &baseStyle = {},
                              QList<QByteArray> *target = nullptr)
    {
        QList<QByteArray> *into = target ? target : &writes;
        auto *editor = new RichTextEditor({clock, bus, &context},
                                          {data, [into](const QByteArray &d) { into->append(d); }, QUuid::createUuid(),
                                           baseStyle, u"Meddelandetext"_s, delay},
                                          &window);
        layout->insertWidget(0, editor);
        editor->show();
        editor->setFocus();
        return editor;
    }

    static QString text(const RichTextEditor *editor) { return RichTextDocument::text(*editor->document()).text(); }
    static QString described(const RichTextEditor *editor)
    {
        return describe(RichTextDocument::text(*editor->document()));
    }
    // Leaves the anchor at start and the caret at the end of the range. textCursor returns a copy,
    // so the selection takes effect with setTextCursor.
    static void select(RichTextEditor *editor, int start, int length)
    {
        QTextCursor cursor = editor->textCursor();
        cursor.setPosition(start);
        cursor.setPosition(start + length, QTextCursor::KeepAnchor);
        editor->setTextCursor(cursor);
    }
    // Sends preedit text without a commit string, as an input method does halfway through a
    // character.
    static void compose(RichTextEditor *editor, const QString &preedit)
    {
        QInputMethodEvent event(preedit, {});
        QCoreApplication::sendEvent(editor, &event);
    }
    // Preedit text lives in the layout of the caret's block and is no part of the document, so
    // text() does not show it.
    static QString preedit(const RichTextEditor *editor)
    {
        return editor->textCursor().block().layout()->preeditAreaText();
    }

    // Destroyed in reverse: the window and its editors go first, while their targets, the
    // context, the bus and the clock still exist.
    VirtualClock clock;
    EditorBus bus;
    QList<QByteArray> writes;
    QList<QByteArray> otherWrites;
    MailTextEditorCommandContext context{bus};
    QWidget otherWindow;
    QWidget window;
    // Must be declared after window, since members are initialised in the order of declaration and
    // the layout is installed on it.
    QVBoxLayout *layout = new QVBoxLayout(&window);
    // Created without a parent; adding it to the layout in the constructor hands it to the window,
    // which then deletes it.
    QLineEdit *field = new QLineEdit;
};

} // namespace

// Every key restarts the pause, so the three keys give one write holding the whole word and not
// one write per key.
TEST_F(RichTextEditorTest, TypingIsWrittenOnceAPauseAfterTheLastKey)
{
    struct Case
    {
        const char *name;
        double delay;
        // Seconds after the first key. The keys fall at 0, 0.2 and 0.4, so a delay of 0.65 writes
        // at 1.05 and one of 0.35 at 0.75.
        double writtenAt;
    };
    const Case cases[] = {
        {"the message editor", 0.65, 1.05},
        {"a signature editor", 0.35, 0.75},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writes.clear();
        auto *editor = addEditor(QByteArray(), c.delay);
        QTest::keyClick(editor, Qt::Key_H);
        clock.advance(0.2);
        QTest::keyClick(editor, Qt::Key_E);
        clock.advance(0.2);
        QTest::keyClick(editor, Qt::Key_J);
        EXPECT_EQ(editor->commitState(), State::Pending);

        // Stops a millisecond short of the deadline: for the first row 1.05 - 0.4 - 0.001 = 0.649.
        // The next step of 0.001 then has to trigger the write.
        clock.advance(c.writtenAt - 0.4 - 0.001);
        EXPECT_TRUE(writes.isEmpty());
        clock.advance(0.001);
        ASSERT_EQ(writes.size(), 1);
        EXPECT_EQ(plainTextFromRTF(writes[0]), u"hej"_s);
        EXPECT_EQ(editor->lastData(), writes[0]);
        EXPECT_EQ(editor->commitState(), State::Clean);
        delete editor;
        EXPECT_EQ(writes.size(), 1) << "nothing was pending any more";
    }
}

TEST_F(RichTextEditorTest, LoadingIsNoEditAndLeavesNothingToUndo)
{
    // The base style differs from the stored Georgia in family, size and colour. The x lands
    // before Hej because loading leaves the caret at the start.
    auto *editor = addEditor(rtf(u"Hej"_s, georgia), 0.65, {u"Verdana"_s, 16, u"#112233"_s});
    clock.advance(10);
    EXPECT_TRUE(writes.isEmpty());
    EXPECT_EQ(editor->commitState(), State::Clean);
    EXPECT_FALSE(editor->document()->isUndoAvailable());
    // New typing takes the base style, not the style of the text around it.
    QTest::keyClicks(editor, u"x"_s);
    EXPECT_EQ(described(editor), uR"("x"[Verdana 16 #112233] "Hej"[Georgia 14 #336699])"_s);
}

// While an edit is pending, the editor holds newer text than its surroundings, so a value handed
// in must not replace it, or the typed character would be lost before it was ever written.
TEST_F(RichTextEditorTest, AValueFromTheScreenReplacesTheTextOnlyWhileNothingIsPending)
{
    const QByteArray stored = rtf(u"Hej"_s);
    auto *editor = addEditor(stored);
    editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor, u"!"_s);

    // The screen redraws with the value it had before the edit.
    editor->setRtfData(stored);
    EXPECT_EQ(text(editor), u"Hej!"_s);
    clock.advance(0.65);
    ASSERT_EQ(writes.size(), 1);
    EXPECT_EQ(plainTextFromRTF(writes[0]), u"Hej!"_s);

    // Nothing is pending now: a draft applied elsewhere replaces the text, and loading it is no
    // edit to write back or undo.
    const QByteArray draft = rtf(u"Utkast"_s, georgia);
    editor->setRtfData(draft);
    EXPECT_EQ(text(editor), u"Utkast"_s);
    EXPECT_EQ(editor->lastData(), draft);
    EXPECT_FALSE(editor->document()->isUndoAvailable());
    clock.advance(10);
    EXPECT_EQ(writes.size(), 1);
}

TEST_F(RichTextEditorTest, ACommitRequestWritesTheBytesOfAnUnchangedEditorAsTheyWere)
{
    // Stored by the mail client on a Mac: this program would write the same text differently.
    const QByteArray stored = rtfFixture("mac-styles.rtf");
    // Makes sure the fixture can tell the two outcomes apart. If this program wrote the same bytes
    // itself, the check below would pass even for an editor that always re-encodes its text.
    ASSERT_NE(rtfDataFromAttributedString(attributedStringFromRTF(stored)), stored);
    auto *editor = addEditor(stored);

    // A request writes even when nothing has changed, and then it passes on the loaded bytes
    // instead of encoding the document again.
    editor->commitEdits();
    EXPECT_EQ(writes, QList<QByteArray>{stored});

    // A format change is a change: written at once, as this program writes it, and again as it
    // stands on the next request.
    select(editor, 0, 5);
    bus.toggleTextTrait({editor->editorID(), MailTextTrait::Underline});
    ASSERT_EQ(writes.size(), 2);
    EXPECT_NE(writes[1], stored);
    EXPECT_TRUE(attributedStringFromRTF(writes[1]).attributesAt(0).underline);
    editor->commitEdits();
    ASSERT_EQ(writes.size(), 3);
    // The second request finds no new change, so it must repeat the bytes of the last write
    // exactly.
    EXPECT_EQ(writes[2], writes[1]);
}

// A composition cannot be written while it is open, yet a caller asking for a commit needs the
// text now. The request therefore first turns the preedit into document text and then writes.
TEST_F(RichTextEditorTest, ACommitRequestDuringACompositionWritesIt)
{
    auto *editor = addEditor(QByteArray());
    QTest::keyClicks(editor, u"Hej "_s);
    compose(editor, u"ö"_s);
    ASSERT_EQ(preedit(editor), u"ö"_s);

    // The pause ends while the composition is open: the edit waits.
    clock.advance(1);
    EXPECT_TRUE(writes.isEmpty());
    // Blocked records that the pause is over and a write is due, unlike Pending, where the pause
    // is still running.
    EXPECT_EQ(editor->commitState(), State::Blocked);

    editor->commitEdits();
    ASSERT_EQ(writes.size(), 1);
    EXPECT_EQ(plainTextFromRTF(writes[0]), u"Hej ö"_s);
    EXPECT_EQ(text(editor), u"Hej ö"_s);
    // An empty preedit shows that the ö was moved into the document; had it stayed, the editor
    // would show it twice.
    EXPECT_EQ(preedit(editor), QString());
    EXPECT_EQ(editor->commitState(), State::Clean);
    // The write that was waiting must be used up by the request, or the same text would be written
    // a second time.
    clock.advance(10);
    EXPECT_EQ(writes.size(), 1);
}

// Covers an editor that is torn down while the user is still typing, as when another variant is
// shown. Pending keys and the open composition must both reach the list of the deleted editor and
// no other: B, b and å give Bbå.
TEST_F(RichTextEditorTest, DeletingAPendingEditorWritesToItsOwnTarget)
{
    // Each bound to its own variant.
    QList<QByteArray> &variantA = writes;
    QList<QByteArray> &variantB = otherWrites;
    auto *editorA = addEditor(rtf(u"A"_s), 0.65, {}, &variantA);
    auto *editorB = addEditor(rtf(u"B"_s), 0.65, {}, &variantB);
    editorB->moveCursor(QTextCursor::End);
    QTest::keyClicks(editorB, u"b"_s);
    compose(editorB, u"å"_s);
    ASSERT_TRUE(context.hasActiveEditor());

    delete editorB;
    ASSERT_EQ(variantB.size(), 1);
    EXPECT_EQ(plainTextFromRTF(variantB[0]), u"Bbå"_s);
    // The context must let go of the editor as it is destroyed, or later commands would reach a
    // dangling pointer.
    EXPECT_FALSE(context.hasActiveEditor());

    // Without a pending edit, deletion writes nothing, in contrast to commitEdits, which also
    // writes an unchanged text.
    delete editorA;
    clock.advance(10);
    EXPECT_TRUE(variantA.isEmpty());
    EXPECT_EQ(variantB.size(), 1);
}

// Losing the focus to a popup or to another window is temporary: the editor stays active in the
// context, so a command picked from a menu still reaches it, and its text stays pending. Moving to
// another control in the same window ends the editing and writes at once.
TEST_F(RichTextEditorTest, OnlyLeavingTheEditorEndsTheEditing)
{
    struct Case
    {
        const char *name;
        std::function<void(RichTextEditorTest &)> move;
        bool stillEditing;
    };
    const Case cases[] = {
        {"a menu opens over it",
         [](RichTextEditorTest &t) {
             auto *menu = new QMenu(&t.window);
             menu->setAttribute(Qt::WA_DeleteOnClose);
             menu->addAction(u"Fetstil"_s);
             menu->popup(t.window.mapToGlobal(QPoint(10, 10)));
         },
         true},
        {"another window becomes active", [](RichTextEditorTest &t) { QApplication::setActiveWindow(&t.otherWindow); },
         true},
        {"Tab moves to another control", [](RichTextEditorTest &t) { t.field->setFocus(Qt::TabFocusReason); }, false},
        {"a click on another control", [](RichTextEditorTest &t) { t.field->setFocus(Qt::MouseFocusReason); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Needed again for each row, since an earlier one leaves otherWindow active.
        QApplication::setActiveWindow(&window);
        writes.clear();
        auto *editor = addEditor(QByteArray());
        QTest::keyClicks(editor, u"x"_s);
        ASSERT_EQ(context.activeTextView(), editor);

        c.move(*this);
        EXPECT_EQ(context.activeTextView(), c.stillEditing ? editor : nullptr);
        EXPECT_EQ(editor->hasPendingTextChange(), c.stillEditing);
        EXPECT_EQ(writes.size(), c.stillEditing ? 0 : 1);
        // Closes the menu of the first row, which would otherwise keep the focus from the next
        // editor. It deletes itself on closing.
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        // Where editing was still going on, this deletion writes the pending text; clearing the
        // list at the top of the loop keeps that write out of the next row's count.
        delete editor;
    }
}

// Requests carrying an id go to the editor with that id, whether it has the focus or not. The list
// toggle carries none, so the focus decides who acts on it.
TEST_F(RichTextEditorTest, ActsOnTheRequestsAddressedToIt)
{
    struct Case
    {
        const char *name;
        int selectionStart, selectionLength;
        bool fieldFocused;
        bool focusedAfter;
        std::function<void(EditorBus &, const QUuid &)> post;
        QString expected;
        // A format change on a selection is complete in itself and is written at once. Inserted
        // text, such as a token or a bullet, waits for the pause like typing. A trait at a bare
        // caret changes no text, so there is nothing to write.
        int writtenAtOnce;
        State after;
    };
    const QString plain = uR"("Hej Anna"[Helvetica 12 #000000])"_s;
    const QUuid otherEditor = QUuid::createUuid();
    // In Hej Anna, start 0 with length 3 selects Hej, 4 with length 4 selects Anna, and 8 is the
    // caret at the end. The token goes in at 4, just before Anna.
    const Case cases[] = {
        {"bold on a selection is written at once", 0, 3, false, true,
         [](EditorBus &bus, const QUuid &id) {
             bus.toggleTextTrait({id, MailTextTrait::Bold});
         },
         uR"("Hej"[Helvetica 12 b #000000] " Anna"[Helvetica 12 #000000])"_s, 1, State::Clean},
        {"italic at a caret changes only what is typed next", 8, 0, false, true,
         [](EditorBus &bus, const QUuid &id) {
             bus.toggleTextTrait({id, MailTextTrait::Italic});
         },
         plain, 0, State::Clean},
        {"a style on a selection is written at once", 4, 4, false, true,
         [](EditorBus &bus, const QUuid &id) {
             bus.applyTextFormat({id, {u"Arial"_s, 20, u"#FF0000"_s}});
         },
         uR"("Hej "[Helvetica 12 #000000] "Anna"[Arial 20 #FF0000])"_s, 1, State::Clean},
        {"a token waits for the pause and takes the focus", 4, 0, true, true,
         [](EditorBus &bus, const QUuid &id) {
             bus.insertToken({id, u"{{Förnamn}}"_s});
         },
         uR"("Hej {{Förnamn}}Anna"[Helvetica 12 #000000])"_s, 0, State::Pending},
        {"the list toggle acts in the editor with the focus", 0, 0, false, true,
         [](EditorBus &bus, const QUuid &) { bus.toggleList(); }, uR"("• Hej Anna"[Helvetica 12 #000000])"_s, 0,
         State::Pending},
        {"the list toggle leaves an editor without the focus alone", 0, 0, true, false,
         [](EditorBus &bus, const QUuid &) { bus.toggleList(); }, plain, 0, State::Clean},
        {"a request for another editor changes nothing", 0, 3, false, true,
         [&](EditorBus &bus, const QUuid &) {
             bus.toggleTextTrait({otherEditor, MailTextTrait::Bold});
         },
         plain, 0, State::Clean},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writes.clear();
        auto *editor = addEditor(rtf(u"Hej Anna"_s));
        select(editor, c.selectionStart, c.selectionLength);
        if (c.fieldFocused)
            field->setFocus();

        c.post(bus, editor->editorID());
        EXPECT_EQ(described(editor), c.expected);
        EXPECT_EQ(writes.size(), c.writtenAtOnce);
        EXPECT_EQ(editor->commitState(), c.after)
            << RichTextCommitSchedule::toString(editor->commitState()).toStdString();
        // focusWidget gives the focus within this window, so it shows that inserting a token took
        // it back from the line edit, while an ignored list toggle left it there.
        EXPECT_EQ(window.focusWidget() == editor, c.focusedAfter);
        delete editor;
    }
}

// The trait is held at the caret and has to survive until the next key, where it joins the base
// style. The text already there stays upright.
TEST_F(RichTextEditorTest, ATraitAtACaretGoesToTheNextTyping)
{
    auto *editor = addEditor(rtf(u"Hej"_s));
    editor->moveCursor(QTextCursor::End);
    bus.toggleTextTrait({editor->editorID(), MailTextTrait::Italic});
    QTest::keyClicks(editor, u"!"_s);
    EXPECT_EQ(described(editor), uR"("Hej"[Helvetica 12 #000000] "!"[Helvetica 12 i #000000])"_s);
}

// The height goes to whatever lays out the editor, so it has a lower bound for an empty text and
// follows the document once that grows taller.
TEST_F(RichTextEditorTest, MeasuresItsHeightWhenAsked)
{
    auto *editor = addEditor(QByteArray());
    QSignalSpy reports(editor, &RichTextEditor::contentHeightChanged);
    editor->setMeasuresContentHeight(true);
    EXPECT_TRUE(reports.isEmpty()) << "reports arrive queued";
    // Delivers the queued signals directly, without running an event loop. Until this call the spy
    // has seen nothing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0][0].toInt(), RichTextEditor::minimumContentHeight);

    editor->setRtfData(rtf(u"1\n2\n3\n4\n5\n6"_s));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    // Loading may report more than one height on the way, so the number is left open and the last
    // report is the one that counts.
    ASSERT_GE(reports.size(), 2);
    const int height = reports.last()[0].toInt();
    EXPECT_GT(height, RichTextEditor::minimumContentHeight);
    // Rounded up to whole pixels; rounding down would cut off the bottom of the last line.
    EXPECT_EQ(height, int(std::ceil(editor->document()->size().height())));
}

// The name is the one addEditor passes in, while the description comes from the editor itself and
// is the same wherever it is used.
TEST_F(RichTextEditorTest, NamesItselfForAccessibility)
{
    auto *editor = addEditor(QByteArray());
    EXPECT_EQ(editor->accessibleName(), u"Meddelandetext"_s);
    EXPECT_EQ(editor->accessibleDescription(),
              u"Formaterad text. Använd verktygsraden ovanför för stil och variabler."_s);
    EXPECT_EQ(editor->document()->documentMargin(), RichTextEditor::documentMargin);
}

// Pasted text keeps what carries meaning, namely bold, italic, underline and links, while its
// family, size and colour give way to the base style. That style is Helvetica here and the
// surrounding text is Georgia, so a paste that copied its neighbours would fail.
TEST_F(RichTextEditorTest, APasteTakesTheBaseStyleAndIsWrittenOnce)
{
    // Arial, 18 points and green should all be lost in the paste, while italic and underline
    // should remain.
    TextAttributes italicGreen;
    italicGreen.font = TextFont{u"Arial"_s, 18, false, true};
    italicGreen.color = QColor(0, 128, 0);
    italicGreen.underline = true;

    struct Case
    {
        const char *name;
        std::function<void(QMimeData &)> fill;
        QString expected;
    };
    const Case cases[] = {
        {"bold 20 pt red HTML", [](QMimeData &m) { m.setHtml(u"<b style='font-size:20pt; color:#ff0000'>Hej</b>"_s); },
         uR"("Före "[Georgia 14 #336699] "Hej"[Helvetica 12 b #000000] " efter"[Georgia 14 #336699])"_s},
        {"RTF keeps italic and underline",
         [&](QMimeData &m) {
             m.setData(u"text/rtf"_s, rtfDataFromAttributedString(AttributedText(u"Hej"_s, italicGreen)));
         },
         uR"("Före "[Georgia 14 #336699] "Hej"[Helvetica 12 i u #000000] " efter"[Georgia 14 #336699])"_s},
        {"a link stays a link", [](QMimeData &m) { m.setHtml(u"<a href='https://x.se'>Hej</a>"_s); },
         uR"("Före "[Georgia 14 #336699] "Hej"[Helvetica 12 u #000000 ->https://x.se] " efter"[Georgia 14 #336699])"_s},
        {"plain text over two lines", [](QMimeData &m) { m.setText(u"H\nej"_s); },
         uR"("Före "[Georgia 14 #336699] "H\nej"[Helvetica 12 #000000] " efter"[Georgia 14 #336699])"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writes.clear();
        auto *editor = addEditor(rtf(u"Före X efter"_s, georgia));
        // Före and its space take up positions 0 to 4, so this selects the X, and the paste also
        // has to replace a selection.
        select(editor, 5, 1);
        auto *data = new QMimeData;
        c.fill(*data);
        // The clipboard takes ownership of the data, so the test must not delete it.
        QGuiApplication::clipboard()->setMimeData(data);

        editor->paste();
        EXPECT_EQ(described(editor), c.expected);
        EXPECT_EQ(editor->commitState(), State::Pending);
        EXPECT_TRUE(writes.isEmpty());
        // Replacing the X, inserting and restyling count as one edit, so the pause ends in a
        // single write of the finished result.
        clock.advance(0.65);
        ASSERT_EQ(writes.size(), 1);
        EXPECT_EQ(describe(attributedStringFromRTF(writes[0])), c.expected);
        // New typing after the paste is in the base style too.
        QTest::keyClicks(editor, u"!"_s);
        // Reads just the character before the caret, which is the typed one, whatever length the
        // pasted text had.
        EXPECT_EQ(describe(RichTextDocument::text(*editor->document(), editor->textCursor().position() - 1, 1)),
                  uR"("!"[Helvetica 12 #000000])"_s);
        // One undo for the typing, one for the paste and its restyling.
        editor->undo();
        editor->undo();
        EXPECT_EQ(text(editor), u"Före X efter"_s);
        delete editor;
    }
}

// Data without text or HTML must not count as an edit at all; a Pending state would later write a
// message nobody changed.
TEST_F(RichTextEditorTest, AnImageAlonePastesNothing)
{
    auto *editor = addEditor(rtf(u"Hej"_s));
    auto *data = new QMimeData;
    data->setImageData(QImage(8, 8, QImage::Format_RGB32));
    QGuiApplication::clipboard()->setMimeData(data);

    editor->paste();
    EXPECT_EQ(text(editor), u"Hej"_s);
    EXPECT_EQ(editor->commitState(), State::Clean);
    clock.advance(10);
    EXPECT_TRUE(writes.isEmpty());
}

TEST_F(RichTextEditorTest, ADropIsRestyledLikeAPaste)
{
    auto *editor = addEditor(QByteArray());
    // The events only borrow the data, so it can live on the stack as long as it outlasts both of
    // them.
    QMimeData data;
    data.setHtml(u"<b style='font-size:20pt; color:#ff0000'>Hej</b>"_s);
    // A drop follows a drag enter, and both are sent to the viewport, the child widget in which a
    // scroll area receives its mouse and drag events.
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(editor->viewport(), &enter);
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(editor->viewport(), &drop);

    EXPECT_EQ(described(editor), uR"("Hej"[Helvetica 12 b #000000])"_s);
    clock.advance(0.65);
    EXPECT_EQ(writes.size(), 1);
}

// What the editor draws must be what it writes: a character whose format names no font is drawn
// in the widget's small default font but written in the campaign's.
TEST_F(RichTextEditorTest, TypingAfterAnEmptyParagraphShowsTheFontItIsWrittenIn)
{
    struct Case
    {
        const char *name;
        QByteArray loaded;
        std::function<void(RichTextEditor *)> type;
    };
    // The rows reach an empty paragraph in different ways: by loading one, by pressing Return
    // twice after text or in an empty editor, and by deleting a paragraph's characters. Such a
    // paragraph has no character from which typing could take its format.
    const Case cases[] = {
        {"in a loaded empty paragraph", rtf(u"Hej\n\nText"_s, georgia),
         [](RichTextEditor *editor) {
             QTextCursor cursor = editor->textCursor();
             // Position 3 is the first break in the loaded text, so 4 lies in the empty paragraph
             // between the two.
             cursor.setPosition(4);
             editor->setTextCursor(cursor);
             QTest::keyClicks(editor, u"x"_s);
         }},
        {"after two new lines at the end", rtf(u"Hej"_s, georgia),
         [](RichTextEditor *editor) {
             editor->moveCursor(QTextCursor::End);
             QTest::keyClick(editor, Qt::Key_Return);
             QTest::keyClick(editor, Qt::Key_Return);
             QTest::keyClicks(editor, u"x"_s);
         }},
        {"after new lines in an empty editor", QByteArray(),
         [](RichTextEditor *editor) {
             QTest::keyClick(editor, Qt::Key_Return);
             QTest::keyClick(editor, Qt::Key_Return);
             QTest::keyClicks(editor, u"x"_s);
         }},
        {"after emptying a paragraph", rtf(u"Hej\nabc\nText"_s, georgia),
         [](RichTextEditor *editor) {
             QTextCursor cursor = editor->textCursor();
             // The paragraph abc covers 4 to 6, so 7 is its end, and three backspaces empty it
             // without joining it to Hej.
             cursor.setPosition(7);
             editor->setTextCursor(cursor);
             for (int i = 0; i < 3; ++i)
                 QTest::keyClick(editor, Qt::Key_Backspace);
             QTest::keyClicks(editor, u"x"_s);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The base style equals the style of the loaded text, so the x should be Georgia 14
        // whichever of the two it takes.
        auto *editor = addEditor(c.loaded, 0.65, georgia);
        c.type(editor);
        // Text contains an x too, but it comes after the typed one, and indexOf returns the first.
        const int position = int(editor->toPlainText().indexOf(u'x'));
        ASSERT_GE(position, 0);
        QTextCursor at(editor->document());
        // One past the character, because charFormat describes what stands before the cursor.
        at.setPosition(position + 1);
        const QFont shown = at.charFormat().font();
        // Goes through RTF and back so the comparison uses the font a reader of the stored bytes
        // gets, including any default filled in on writing.
        const AttributedText stored =
            attributedStringFromRTF(rtfDataFromAttributedString(RichTextDocument::text(*editor->document())));
        const std::optional<TextFont> written = stored.attributesAt(position).font;
        ASSERT_TRUE(written.has_value());
        EXPECT_EQ(shown.family(), written->family);
        EXPECT_EQ(shown.pointSizeF(), written->pointSize);
        delete editor;
    }
}
