#pragma once

#include <QLineEdit>
#include <QPointer>

#include <functional>

// Links the compose step's variable menu to the subject field: a chosen {{Token}} goes to the
// subject's caret when the user is typing in the subject, and to the message editor otherwise
// (the menu posts it on the editor bus when insertToken() says no).
//
// The target holds the field weakly; the field shown now registers itself with setField(). The
// key window comes from a provider (the application's active window unless a test gives
// another). GUI thread only.

namespace kestrelay {

class SubjectTokenInsertionTarget
{
public:
    using KeyWindowProvider = std::function<QWidget *()>;

    // Without a provider the key window is QApplication::activeWindow().
    explicit SubjectTokenInsertionTarget(KeyWindowProvider keyWindow = {});

    void setField(QLineEdit *field) { m_field = field; }
    QLineEdit *field() const { return m_field; }

    // Replaces the field's selection with the text (inserts at the caret without one) and keeps
    // the field focused, only while the field exists, its window is the key window and the field
    // is that window's focus widget. Returns whether it inserted; otherwise nothing changes.
    bool insertToken(const QString &text);

private:
    QPointer<QLineEdit> m_field;
    KeyWindowProvider m_keyWindow;
};

} // namespace kestrelay
