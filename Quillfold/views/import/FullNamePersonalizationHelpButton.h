#pragma once

#include "text/ContactNameComponents.h"

#include <QFrame>
#include <QPointer>
#include <QToolButton>

#include <optional>
#include <utility>

// The small "info.circle" button beside the role picker of a full-name column in the mapping
// sheet, and the popover it opens: how a full name becomes {{Förnamn}} and {{Efternamn}}, with an
// example from the file when the file gives one. GUI thread only.

namespace kestrelay {

// A full name from the file and how it splits.
using FullNameExample = std::pair<QString, ContactNameComponents>;

class FullNamePersonalizationHelpPopover : public QFrame
{
    Q_OBJECT

public:
    static constexpr int popoverWidth = 420;

    // A popup of its own when `parent` is given (it closes on a click outside and on Escape);
    // a plain frame without one, for pictures.
    FullNamePersonalizationHelpPopover(const std::optional<FullNameExample> &example, QWidget *parent);

    // The example line, none without an example or for a name in an East Asian script, which is
    // never split.
    static std::optional<QString> exampleText(const std::optional<FullNameExample> &example);

protected:
    // Escape closes through the close button, as its click does.
    void keyPressEvent(QKeyEvent *event) override;

private:
    QToolButton *m_close = nullptr;
};

class FullNamePersonalizationHelpButton : public QToolButton
{
    Q_OBJECT

public:
    explicit FullNamePersonalizationHelpButton(QWidget *parent = nullptr);

    void setExample(std::optional<FullNameExample> example) { m_example = std::move(example); }
    const std::optional<FullNameExample> &example() const { return m_example; }
    // The open popover, if any.
    FullNamePersonalizationHelpPopover *popover() const { return m_popover; }

private:
    void present();

    std::optional<FullNameExample> m_example;
    QPointer<FullNamePersonalizationHelpPopover> m_popover;
};

} // namespace kestrelay
