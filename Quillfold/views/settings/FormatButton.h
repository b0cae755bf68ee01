#pragma once

#include <QString>
#include <QToolButton>

#include <functional>

// The small symbol button of the rich-text toolbars: bold, italic and underline beside the compose
// step's message editor, the closing editor and the setup assistant's signature page. It shows the
// symbol's image in a frame 18 points wide, with `help` as its tooltip and accessible name, and
// runs its action when clicked. It has no style of its own (no raised frame, no shortcut). A click
// takes no focus, so the editor it acts on keeps its caret; Tab reaches it, as every control of a
// screen is reached by keyboard. GUI thread only.

namespace kestrelay {

class FormatButton : public QToolButton
{
    Q_OBJECT

public:
    static constexpr int width = 18;

    FormatButton(const QString &symbol, const QString &help, std::function<void()> action, QWidget *parent = nullptr);

    const QString &symbol() const { return m_symbol; }

private:
    const QString m_symbol;
};

} // namespace kestrelay
