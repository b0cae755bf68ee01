#pragma once

#include <QString>
#include <QWidget>

class QPushButton;

// The foot of the readiness card: "Schemalägg…" and "Skicka N mejl nu" (prominent), side by side
// (schedule first) where both fit, else stacked with the send button on top. Both are enabled only
// while the campaign is ready; while it is not, their tooltip and accessible description are the
// next-step guidance, so a disabled button tells what is missing. GUI thread only.

namespace kestrelay {

class FirstFitStack;

class SendActionRow : public QWidget
{
    Q_OBJECT

public:
    explicit SendActionRow(QWidget *parent = nullptr);

    void setState(qint64 queued, bool ready, const QString &guidance);

    QPushButton *scheduleButton() const { return m_schedule; }
    QPushButton *sendButton() const { return m_send; }
    // 0 side by side, 1 stacked.
    int arrangement() const;

signals:
    void schedulePressed();
    void sendPressed();

private:
    FirstFitStack *m_stack;
    QPushButton *m_schedule;
    QPushButton *m_send;
};

} // namespace kestrelay
