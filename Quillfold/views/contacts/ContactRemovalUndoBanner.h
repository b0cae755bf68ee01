#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QToolButton;

// The banner that offers to undo the last removal of contacts ("contact-removal-undo-banner"): a
// green check, the message, "Ångra" (Ctrl+Z) and a close button ("Stäng"), on a rounded panel
// with a soft shadow. It lies over the bottom of the library, which places it; it can slide in
// from the bottom edge while fading in, and leave the same way.

namespace kestrelay {

class ContactRemovalUndoBanner : public QWidget
{
    Q_OBJECT

public:
    ContactRemovalUndoBanner(std::function<void()> undo, std::function<void()> dismiss, QWidget *parent = nullptr);

    void setMessage(const QString &message);
    QString message() const;

    // Moves to `target` from `from` (below the parent's bottom edge) while fading in or out; at
    // once when `animated` is false. Hidden at the end of leaving.
    void enter(const QPoint &target, bool animated);
    void leave(bool animated);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_message;
    QPushButton *m_undo;
    QToolButton *m_close;
    bool m_leaving = false;
};

} // namespace kestrelay
