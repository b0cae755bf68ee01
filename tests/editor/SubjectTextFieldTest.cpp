/*
 * Checks the subject line and the target that inserts tokens into it, in a real window with a
 * second control to move the focus to. Keys, input method events and focus changes go to the
 * field, and its text, signals and focus state are then read back. A submit comes from Return or
 * from really leaving the field, but not from a menu or a window switch. The insertion target
 * takes a token just while the user is typing in the subject of the key window. The tests with a
 * table of cases build a new SubjectWindow for each case, since each one moves the focus or
 * deletes something.
 */
#include "editor/SubjectTextField.h"
#include "editor/SubjectTokenInsertionTarget.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

// A window with the subject field and another control, the key window chosen by the test.
struct SubjectWindow
{
    // The layout gives both controls to `window`, which deletes them. The window has to be shown
    // and active before setFocus(), or the field would not hold the focus when a test begins.
    SubjectWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(other);
        window.show();
        otherWindow.show();
        QApplication::setActiveWindow(&window);
        field->setFocus();
        target.setField(field);
    }

    // Leaves a composition open: the event carries preedit text and commits nothing, so text()
    // does not contain it. sendEvent() delivers it before returning.
    void compose(const QString &preedit)
    {
        QInputMethodEvent event(preedit, {});
        QCoreApplication::sendEvent(field, &event);
    }

    QWidget window;
    QWidget otherWindow;
    SubjectTextField *field = new SubjectTextField;
    QLineEdit *other = new QLineEdit;
    // Read through the lambda each time the target asks, so a test can change it after the target
    // was made. It may be null.
    QWidget *keyWindow = &window;
    SubjectTokenInsertionTarget target{[this] { return keyWindow; }};
};

class SubjectTextFieldTest : public ::testing::Test, public SubjectWindow
{};

} // namespace

TEST_F(SubjectTextFieldTest, IsTheComposeSubject)
{
    EXPECT_EQ(field->objectName(), u"compose-subject"_s);
    EXPECT_EQ(field->placeholderText(), u"Ämne"_s);
    EXPECT_EQ(field->accessibleName(), u"Ämne"_s);
    EXPECT_EQ(field->height(), 32);
    EXPECT_EQ(field->font().weight(), QFont::Medium);
}

TEST_F(SubjectTextFieldTest, ReturnSubmitsOnceWithoutANewlineAndKeepsTheFocus)
{
    QSignalSpy submits(field, &SubjectTextField::submitted);
    QTest::keyClicks(field, u"Hej"_s);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(submits.size(), 1);
    EXPECT_EQ(field->text(), u"Hej"_s);
    // Both Qt's focus and the field's own idea of it must be unchanged: Return submits but does
    // not end the editing.
    EXPECT_TRUE(field->hasFocus());
    EXPECT_TRUE(field->isFocused());
}

TEST_F(SubjectTextFieldTest, ReturnDuringACompositionBelongsToTheInputMethod)
{
    QSignalSpy submits(field, &SubjectTextField::submitted);
    QTest::keyClicks(field, u"Hej "_s);
    // "Hej " is committed text, while "ö" is still being composed.
    compose(u"ö"_s);
    ASSERT_TRUE(field->hasComposition());
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(submits.isEmpty());

    // A value from outside waits too.
    field->applyText(u"Annat"_s);
    // Without the "ö", since an open composition is not part of the text, and without "Annat",
    // which would have disturbed it.
    EXPECT_EQ(field->text(), u"Hej "_s);
}

TEST_F(SubjectTextFieldTest, LeavingTheFieldReportsTheTextThenTheFocusThenSubmitsOnce)
{
    struct Case
    {
        const char *name;
        std::function<void(SubjectWindow &)> move;
        // Whether the move ends the editing. A menu or another window takes the keyboard for a
        // while, and the user comes back to the field.
        bool ends;
    };
    const Case cases[] = {
        {"Tab to the next control", [](SubjectWindow &w) { QTest::keyClick(w.field, Qt::Key_Tab); }, true},
        {"a click on another control", [](SubjectWindow &w) { w.other->setFocus(Qt::MouseFocusReason); }, true},
        {"a menu opens over it",
         [](SubjectWindow &w) {
             auto *menu = new QMenu(&w.window);
             // Nothing else deletes the menu when the loop closes it at the end of the case.
             menu->setAttribute(Qt::WA_DeleteOnClose);
             menu->addAction(u"Variabel"_s);
             menu->popup(w.window.mapToGlobal(QPoint(10, 10)));
         },
         false},
        {"another window becomes active", [](SubjectWindow &w) { QApplication::setActiveWindow(&w.otherWindow); },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SubjectWindow w;
        QStringList events;
        QObject::connect(w.field, &QLineEdit::textEdited, w.field,
                         [&](const QString &text) { events << u"text "_s + text; });
        QObject::connect(w.field, &SubjectTextField::focusedChanged, w.field,
                         [&](bool focused) { events << (focused ? u"focused"_s : u"not focused"_s); });
        QObject::connect(w.field, &SubjectTextField::submitted, w.field, [&] { events << u"submitted"_s; });
        QTest::keyClicks(w.field, u"Hi"_s);
        // Typing has already reported "text H" and "text Hi". Dropping those leaves the events of
        // the move alone.
        events.clear();

        c.move(w);
        if (c.ends)
            EXPECT_EQ(events, (QStringList{u"text Hi"_s, u"not focused"_s, u"submitted"_s}));
        else
            EXPECT_EQ(events, QStringList());
        // The field's own state, unlike hasFocus(), stays true behind a menu or while another
        // window is active.
        EXPECT_EQ(w.field->isFocused(), !c.ends);
        // An open menu would take the keys and focus of the next case.
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    }
}

TEST_F(SubjectTextFieldTest, AValueFromOutsideLeavesAnEqualTextAndItsSelectionAlone)
{
    field->applyText(u"Nyheter i vår"_s);
    // Selects the 7 letters of "Nyheter". QLineEdit drops the selection when its text is set, so
    // keeping it means that the equal value was skipped.
    field->setSelection(0, 7);
    QSignalSpy edits(field, &QLineEdit::textEdited);
    field->applyText(u"Nyheter i vår"_s);
    EXPECT_EQ(field->selectedText(), u"Nyheter"_s);
    field->applyText(u"Nytt"_s);
    EXPECT_EQ(field->text(), u"Nytt"_s);
    EXPECT_TRUE(edits.isEmpty()) << "a value from outside is no edit";
}

TEST_F(SubjectTextFieldTest, ATokenReplacesTheSelectionAndTheFieldKeepsTheFocus)
{
    QTest::keyClicks(field, u"Hej XYZ!"_s);
    // Selects "XYZ". The token takes its place at 4 and is 11 characters long, which puts the
    // cursor at 15.
    field->setSelection(4, 3);
    QSignalSpy edits(field, &QLineEdit::textEdited);

    EXPECT_TRUE(target.insertToken(u"{{Förnamn}}"_s));
    EXPECT_EQ(field->text(), u"Hej {{Förnamn}}!"_s);
    EXPECT_EQ(field->cursorPosition(), 15);
    EXPECT_TRUE(field->hasFocus());
    // One edit for the replacement as a whole, not one for removing "XYZ" and another for the
    // token. applyText(), in contrast, reports none.
    ASSERT_EQ(edits.size(), 1) << "the draft hears of it as of typing";
    EXPECT_EQ(edits[0][0].toString(), u"Hej {{Förnamn}}!"_s);
}

TEST_F(SubjectTextFieldTest, ATokenGoesElsewhereUnlessTheUserIsTypingInTheSubject)
{
    struct Case
    {
        const char *name;
        // Takes away one condition for inserting and leaves the others met, so each case shows
        // that its own condition counts.
        std::function<void(SubjectWindow &)> makeAbsent;
    };
    const Case cases[] = {
        {"another control has the focus", [](SubjectWindow &w) { w.other->setFocus(); }},
        {"the window is not the key window", [](SubjectWindow &w) { w.keyWindow = &w.otherWindow; }},
        {"no window is key", [](SubjectWindow &w) { w.keyWindow = nullptr; }},
        {"the field is gone", [](SubjectWindow &w) { delete w.field; }},
        {"no field was ever shown", [](SubjectWindow &w) { w.target.setField(nullptr); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SubjectWindow w;
        QTest::keyClicks(w.field, u"Hej"_s);
        // One case deletes the field. The QPointer then turns null, where the plain pointer in `w`
        // would dangle.
        QPointer<SubjectTextField> field = w.field;
        c.makeAbsent(w);
        // False tells the caller that the token was not taken, so that it can be put somewhere
        // else.
        EXPECT_FALSE(w.target.insertToken(u"{{Förnamn}}"_s));
        if (field) {
            EXPECT_EQ(field->text(), u"Hej"_s);
        }
    }
}
