#pragma once

#include <QLineEdit>

// The single-line subject field of the compose step ("compose-subject"), 32 points high in a
// medium-weight font, with the placeholder and accessible name "Ämne".
//
// It tells its owner three things: the text the user typed or a variable inserted
// (QLineEdit::textEdited, never for applyText()), whether it is being edited (focusedChanged),
// and when the subject is to be handed over (submitted): on Return, and when editing ends. Return
// while an input method is composing belongs to the input method: it submits nothing. Editing
// ends when the focus goes to another control of the window, not when a menu or popup opens over
// the field or another window becomes active; the field then reports its text, its focus turning
// false and the submission, in that order. GUI thread only.

namespace kestrelay {

class SubjectTextField : public QLineEdit
{
    Q_OBJECT

public:
    static constexpr int fieldHeight = 32;

    explicit SubjectTextField(QWidget *parent = nullptr);

    // A value from the owner. While a composition is open the field is left as it is; an equal
    // text leaves it (and its selection) untouched.
    void applyText(const QString &text);

    bool isFocused() const { return m_focused; }
    bool hasComposition() const { return m_hasComposition; }

signals:
    void focusedChanged(bool focused);
    void submitted();

protected:
    void inputMethodEvent(QInputMethodEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void setFocused(bool focused);

    bool m_focused = false;
    bool m_hasComposition = false;
};

} // namespace kestrelay
