/*
 * Checks RichTextFormatter against a plain QTextDocument and, for undo, inside a real QTextEdit.
 * Each test loads styled text, runs an operation on the selection cursor and typing format it
 * passes in, then compares the results as short strings such as "ab"[Helvetica 12 b]. The
 * document, cursor and typing format are fixture members shared by the helpers. load() renews the
 * first two and leaves the typing format alone, so a test that depends on the typing format sets
 * it itself. The returned EditCommit is part of the contract: Schedule for bullets and tokens, Now
 * for formatting a selection, None when a caret changes just the typing format.
 */
#include "editor/RichTextFormatter.h"

#include "EditorTestSupport.h"
#include "richtext/TextTestSupport.h"

#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

TextAttributes underlined(const TextFont &font)
{
    return attributesWith(font, true);
}

// A bare document with its selection and typing format, as an editor hands them to the formatter.
class RichTextFormatterTest : public ::testing::Test
{
protected:
    // Setting the text may itself be undoable, so the stacks are cleared; isUndoAvailable() then
    // speaks for the formatter alone. The selection is made last because its positions refer to
    // the new text.
    void load(const AttributedText &text, int location = 0, int length = 0)
    {
        RichTextDocument::setText(document, text);
        document.clearUndoRedoStacks();
        select(location, length);
    }
    // Gives the whole string one explicit font, which describe() prints as Helvetica 12. Text
    // without a font has to go through the other overload.
    void load(const QString &text, int location = 0, int length = 0)
    {
        load(AttributedText(text, attributesWith(helvetica())), location, length);
    }
    // The anchor goes to `location` and the moving end after it, so a length of 0 gives a caret.
    // Starting from a new cursor drops whatever position the old one had after the text was
    // replaced.
    void select(int location, int length)
    {
        selection = QTextCursor(&document);
        selection.setPosition(location);
        selection.setPosition(location + length, QTextCursor::KeepAnchor);
    }
    QString text() const { return RichTextDocument::text(document).text(); }
    QString described() const { return describe(RichTextDocument::text(document)); }
    // Start and length, not start and end: {2, 3} means positions 2 to 5. It reads the same
    // whichever end of the cursor is the anchor.
    std::pair<int, int> selected() const
    {
        return {selection.selectionStart(), selection.selectionEnd() - selection.selectionStart()};
    }
    // Puts the typing format on a one-letter text, so that it can be compared in the same notation
    // as the document's runs.
    QString typing() const { return describe(AttributedText(u"t"_s, RichTextDocument::attributes(typingFormat))); }

    // Must stay above `selection`, which is built on it: members are initialised in the order they
    // are declared.
    QTextDocument document;
    QTextCursor selection{&document};
    QTextCharFormat typingFormat;
    RichTextFormatter formatter{MailTextStyle()};
};

} // namespace

TEST_F(RichTextFormatterTest, BulletsTheNonEmptyLinesOfTheSelectedParagraphs)
{
    struct Case
    {
        const char *name;
        QString text;
        int location;
        int length;
        QString expected;
        // The selection expected afterwards, as the start and length that selected() returns.
        std::pair<int, int> selection;
    };
    // A bullet is two characters, "• ". In the first case "a\n\nb" has 4 characters and two
    // bullets make 8, hence {0, 8}. Afterwards the selection covers whole paragraphs with their
    // break: a caret at 3 in "a\nbc\nd" ends as {2, 5}, which is "• bc\n", while the last line has
    // no break to include and gives {2, 2}. A lone empty line does get a bullet, though empty
    // lines among others are skipped. In the mixed case one line lacks a bullet, so both get one
    // and the first ends up with two.
    const Case cases[] = {
        {"three lines, the middle one empty", u"a\n\nb"_s, 0, 4, u"• a\n\n• b"_s, {0, 8}},
        {"toggling again takes the bullets away", u"• a\n\n• b"_s, 0, 8, u"a\n\nb"_s, {0, 4}},
        {"an empty document", QString(), 0, 0, u"• "_s, {0, 2}},
        {"the caret on an empty line between two", u"a\n\nb"_s, 2, 0, u"a\n• \nb"_s, {2, 3}},
        {"the caret on an empty last line", u"a\n"_s, 2, 0, u"a\n• "_s, {2, 2}},
        {"a mixed selection bullets every line again", u"• a\nb"_s, 0, 5, u"• • a\n• b"_s, {0, 9}},
        {"a line separator starts no line", u"a\u2028b"_s, 0, 3, u"• a\u2028b"_s, {0, 5}},
        {"the caret's paragraph only", u"a\nbc\nd"_s, 3, 0, u"a\n• bc\nd"_s, {2, 5}},
        {"a selection ending on its line's break", u"a\nb"_s, 0, 2, u"• a\nb"_s, {0, 4}},
        {"a selection from mid-line to mid-line", u"ab\ncd\nef"_s, 1, 3, u"• ab\n• cd\nef"_s, {0, 10}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The typing format stays at its default through the loop; these cases look at text and
        // selection alone.
        load(c.text, c.location, c.length);
        EXPECT_EQ(formatter.toggleBulletList(selection, typingFormat), EditCommit::Schedule);
        EXPECT_EQ(text(), c.expected);
        EXPECT_EQ(selected(), c.selection);
    }
}

TEST_F(RichTextFormatterTest, ABulletTakesTheFormatOfItsLineOrTheTypingFormat)
{
    // The line break has a plain format of its own, so the bold bullet can only have come from the
    // "a" it precedes. Being formatted alike, bullet and letter are described as one run.
    load(pieces({{u"a"_s, attributesWith(helvetica(true))}, {u"\n"_s, attributesWith(helvetica())}}), 0, 2);
    formatter.toggleBulletList(selection, typingFormat);
    EXPECT_EQ(described(), uR"("• a"[Helvetica 12 b] "\n"[Helvetica 12])"_s);

    // An empty document has no character to take a format from, so the bullet falls back on the
    // typing format.
    load(QString());
    typingFormat = RichTextDocument::charFormat(attributesWith(TextFont{u"Georgia"_s, 16, false, true}));
    formatter.toggleBulletList(selection, typingFormat);
    EXPECT_EQ(described(), uR"("• "[Georgia 16 i])"_s);
}

TEST_F(RichTextFormatterTest, ToggledTraitsGoToAllOfTheSelectionThenAwayFromAllOfIt)
{
    struct Case
    {
        const char *name;
        MailTextTrait trait;
        TextAttributes with;
        QString allOn;
        QString typingOn;
    };
    // `with` is the format that half of the text starts with. The other half is plain, so the
    // first toggle meets a mixed selection and has to switch the trait on.
    const Case cases[] = {
        {"bold", MailTextTrait::Bold, attributesWith(helvetica(true)), uR"("abcd"[Helvetica 12 b])"_s,
         uR"("t"[Helvetica 12 b])"_s},
        {"italic", MailTextTrait::Italic, attributesWith(helvetica(false, true)), uR"("abcd"[Helvetica 12 i])"_s,
         uR"("t"[Helvetica 12 i])"_s},
        {"underline, whatever its style", MailTextTrait::Underline, underlined(helvetica()),
         uR"("abcd"[Helvetica 12 u])"_s, uR"("t"[Helvetica 12 u])"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        load(pieces({{u"ab"_s, c.with}, {u"cd"_s, attributesWith(helvetica())}}), 0, 4);
        // Set again for each case. It starts plain although half the selection has the trait,
        // which shows that the typing format follows the state chosen for the selection instead of
        // being toggled on its own.
        typingFormat = RichTextDocument::charFormat(attributesWith(helvetica()));
        if (c.trait == MailTextTrait::Underline) {
            // A wavy underline read from pasted text counts as underlined.
            QTextCursor wavy(&document);
            // The new cursor starts at 0, so this selects "ab", the half that is already
            // underlined, and the merge below swaps its plain underline for a wavy one.
            wavy.setPosition(2, QTextCursor::KeepAnchor);
            QTextCharFormat f;
            f.setUnderlineStyle(QTextCharFormat::WaveUnderline);
            wavy.mergeCharFormat(f);
        }

        EXPECT_EQ(formatter.toggleTrait(selection, typingFormat, c.trait), EditCommit::Now);
        // One run for "abcd" means that both halves ended up with the same format, the wavy half
        // included.
        EXPECT_EQ(described(), c.allOn);
        EXPECT_EQ(typing(), c.typingOn);
        EXPECT_EQ(selected(), std::make_pair(0, 4));

        // Now the whole selection has the trait, so the same call takes it away, from the typing
        // format too.
        EXPECT_EQ(formatter.toggleTrait(selection, typingFormat, c.trait), EditCommit::Now);
        EXPECT_EQ(described(), uR"("abcd"[Helvetica 12])"_s);
        EXPECT_EQ(typing(), uR"("t"[Helvetica 12])"_s);
    }
}

TEST_F(RichTextFormatterTest, TextWithoutAFontCountsAsTheBaseFont)
{
    // The base font is the same Georgia 14 that "cd" carries explicitly. The two halves can
    // therefore merge into one run, provided "ab" is resolved to the base font before bold is
    // added.
    formatter.setBaseStyle(MailTextStyle{u"Georgia"_s, 14, u"#000000"_s});
    load(pieces({{u"ab"_s, attributesWith(std::nullopt)}, {u"cd"_s, attributesWith(TextFont{u"Georgia"_s, 14, true})}}),
         0, 4);
    formatter.toggleTrait(selection, typingFormat, MailTextTrait::Bold);
    EXPECT_EQ(described(), uR"("abcd"[Georgia 14 b])"_s);
    // The typing format was empty, so it too gets its family and size from the base style.
    EXPECT_EQ(typing(), uR"("t"[Georgia 14 b])"_s);

    // Typing without a font of its own has the base font too, so italic adds to it.
    typingFormat = QTextCharFormat();
    // The caret keeps the text out of it. The typing format was emptied just before, since the
    // earlier toggle had left it bold and the result would read "b i".
    select(4, 0);
    formatter.toggleTrait(selection, typingFormat, MailTextTrait::Italic);
    EXPECT_EQ(typing(), uR"("t"[Georgia 14 i])"_s);
}

TEST_F(RichTextFormatterTest, ACaretChangesOnlyTheTypingFormat)
{
    for (MailTextTrait trait : {MailTextTrait::Bold, MailTextTrait::Italic, MailTextTrait::Underline}) {
        SCOPED_TRACE(int(trait));
        load(u"abc"_s, 1, 0);
        // Known start for each trait, so that a second toggle can be seen to lead back to exactly
        // this format.
        typingFormat = RichTextDocument::charFormat(attributesWith(helvetica()));
        EXPECT_EQ(formatter.toggleTrait(selection, typingFormat, trait), EditCommit::None);
        // It is enough here that the format changed; which trait it gained is checked for a
        // selection in the test above.
        EXPECT_NE(typing(), uR"("t"[Helvetica 12])"_s);
        EXPECT_EQ(described(), uR"("abc"[Helvetica 12])"_s);
        // No undo step may appear, since with a caret the document is not touched.
        EXPECT_FALSE(document.isUndoAvailable());
        formatter.toggleTrait(selection, typingFormat, trait);
        EXPECT_EQ(typing(), uR"("t"[Helvetica 12])"_s);
    }
}

TEST_F(RichTextFormatterTest, AStyleWithOnlyACaretReplacesTheTypingFormatKeepingBoldAndItalic)
{
    load(u"abc"_s, 3, 0);
    // This local hides the fixture's typing(), which is why the calls below go through `this->`.
    TextAttributes typing = underlined(helvetica(true, true));
    typing.link = u"https://example.com"_s;
    typing.strikethrough = true;
    typingFormat = RichTextDocument::charFormat(typing);

    // The size is not a whole number on purpose: 20.4 comes out as 20. Underline, strikethrough
    // and link are dropped, while bold and italic carry over.
    EXPECT_EQ(formatter.applyFormat(selection, typingFormat, MailTextStyle{u"Verdana"_s, 20.4, u"#112233"_s}),
              EditCommit::None);
    EXPECT_EQ(this->typing(), uR"("t"[Verdana 20 b i #112233])"_s);
    EXPECT_EQ(described(), uR"("abc"[Helvetica 12])"_s);

    // Without a typing font there are no traits to keep; an unknown family is Helvetica.
    typingFormat = QTextCharFormat();
    // Each field is out of range here: the unknown family becomes Helvetica, 50 is held to 36, and
    // the unreadable colour becomes #000000.
    formatter.applyFormat(selection, typingFormat, MailTextStyle{u"Comic Sans"_s, 50, u"zz"_s});
    EXPECT_EQ(this->typing(), uR"("t"[Helvetica 36 #000000])"_s);
}

TEST_F(RichTextFormatterTest, AStyleRestylesTheSelectionKeepingTraitsUnderlinesAndLinks)
{
    TextAttributes link = underlined(helvetica());
    link.link = u"https://example.com"_s;
    // The text is "abcdefgh" and the selection runs from 1 to 6, "bcdef". It starts inside the
    // bold run, so that run has to be split, and "gh" must stay as it was.
    load(pieces({{u"ab"_s, attributesWith(helvetica(true))},
                 {u"cd"_s, link},
                 {u"ef"_s, attributesWith(std::nullopt)},
                 {u"gh"_s, attributesWith(helvetica())}}),
         1, 5);
    // With a selection the style goes to the text alone; the copy proves that the typing format
    // was not changed along the way.
    const QTextCharFormat typingBefore = typingFormat;

    EXPECT_EQ(formatter.applyFormat(selection, typingFormat, MailTextStyle{u"Georgia"_s, 16, u"#FF0000"_s}),
              EditCommit::Now);
    // "b" keeps its bold, "cd" its underline and link, and "ef", which had no font and so no
    // traits, comes out as plain Georgia. The colour is listed just for the restyled runs.
    EXPECT_EQ(
        described(),
        uR"("a"[Helvetica 12 b] "b"[Georgia 16 b #FF0000] "cd"[Georgia 16 u #FF0000 ->https://example.com] "ef"[Georgia 16 #FF0000] "gh"[Helvetica 12])"_s);
    EXPECT_EQ(typingFormat, typingBefore);
    EXPECT_EQ(selected(), std::make_pair(1, 5));
}

TEST_F(RichTextFormatterTest, AStyleLeavesTextThatAlreadyHasItUntouched)
{
    TextAttributes styled = attributesWith(TextFont{u"Georgia"_s, 16, false, false});
    // The same red as the #FF0000 applied below. Without it the text would differ from the style
    // and be rewritten.
    styled.color = QColor(255, 0, 0);
    load(AttributedText(u"abc"_s, styled), 0, 3);
    // Something the text model does not know, which rewriting the format would lose.
    QTextCursor cursor(&document);
    cursor.setPosition(3, QTextCursor::KeepAnchor);
    QTextCharFormat highlight;
    highlight.setBackground(Qt::yellow);
    cursor.mergeCharFormat(highlight);
    // Merging the highlight was an edit of its own; its undo step has to go before the check that
    // the formatter adds none.
    document.clearUndoRedoStacks();

    // The answer is still Now, although nothing in the document needed to change.
    EXPECT_EQ(formatter.applyFormat(selection, typingFormat, MailTextStyle{u"Georgia"_s, 16, u"#FF0000"_s}),
              EditCommit::Now);
    EXPECT_FALSE(document.isUndoAvailable());
    // charFormat() describes the character before the position, so 1 asks about the "a".
    cursor.setPosition(1);
    EXPECT_EQ(cursor.charFormat().background().color(), QColor(Qt::yellow));
}

TEST_F(RichTextFormatterTest, ATokenReplacesTheSelectionInTheTypingFormat)
{
    // Selects the "X". It is Helvetica 12 without bold, so a bold token shows that the format came
    // from typing and not from the replaced text.
    load(u"Hej X!"_s, 4, 1);
    typingFormat = RichTextDocument::charFormat(attributesWith(helvetica(true)));
    EXPECT_EQ(formatter.insertToken(selection, typingFormat, u"{{Förnamn}}"_s), EditCommit::Schedule);
    EXPECT_EQ(described(), uR"("Hej "[Helvetica 12] "{{Förnamn}}"[Helvetica 12 b] "!"[Helvetica 12])"_s);
    // The caret stands behind the token: it starts at 4 and "{{Förnamn}}" has 11 characters, which
    // gives 15.
    EXPECT_EQ(selected(), std::make_pair(15, 0));
}

TEST_F(RichTextFormatterTest, EachOperationIsOneUndoStepInTheEditor)
{
    struct Case
    {
        const char *name;
        std::function<void(const RichTextFormatter &, QTextCursor &, QTextCharFormat &)> operation;
    };
    const Case cases[] = {
        {"bullets", [](auto &f, auto &s, auto &t) { f.toggleBulletList(s, t); }},
        {"bold", [](auto &f, auto &s, auto &t) { f.toggleTrait(s, t, MailTextTrait::Bold); }},
        {"underline", [](auto &f, auto &s, auto &t) { f.toggleTrait(s, t, MailTextTrait::Underline); }},
        {"style",
         [](auto &f, auto &s, auto &t) {
             f.applyFormat(s, t, MailTextStyle{u"Arial"_s, 20, u"#00FF00"_s});
         }},
        {"token", [](auto &f, auto &s, auto &t) { f.insertToken(s, t, u"{{Name}}"_s); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTextEdit edit;
        const AttributedText original = pieces(
            {{u"first\n"_s, attributesWith(helvetica())}, {u"second"_s, attributesWith(helvetica(false, true))}});
        RichTextDocument::setText(*edit.document(), original);
        // Leaves the typed letter as the first step that undo can reach.
        edit.document()->clearUndoRedoStacks();
        // Typed text before the operation stays a step of its own.
        QTest::keyClicks(&edit, u"x"_s);
        // The state that a single undo must restore, with the typed letter still in it.
        const AttributedText typed = RichTextDocument::text(*edit.document());
        QTextCursor cursor = edit.textCursor();
        cursor.setPosition(0);
        // Positions 0 to 9 reach into the second paragraph, so bullets and formats have to change
        // several places and still make one step.
        cursor.setPosition(9, QTextCursor::KeepAnchor);
        QTextCharFormat typing = edit.currentCharFormat();

        c.operation(formatter, cursor, typing);
        // Without a visible change the undo check below would prove nothing, so the case stops
        // here.
        ASSERT_NE(describe(RichTextDocument::text(*edit.document())), describe(typed));
        QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
        // If the operation had taken several steps, part of it would remain; if it had merged with
        // the typing, the letter would be gone too.
        EXPECT_EQ(describe(RichTextDocument::text(*edit.document())), describe(typed));
    }
}
