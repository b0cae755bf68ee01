#pragma once

#include "views/send/SendChecklist.h"
#include "views/send/SendReadiness.h"

#include <QWidget>

class QGridLayout;
class QLabel;
class QVBoxLayout;

// The readiness card of the send step ("send-readiness"): a header with the status icon, title
// and guidance, a divider, the checklist, and below it the place of the schedule and send
// actions. It draws what it is given. GUI thread only.

namespace kestrelay {

// The head both state cards of the left column share: the 42 px icon, a title and a secondary
// line beside it, then a divider, added to `layout`. Object names are `<prefix>-icon`,
// `<prefix>-title` and `detailName`.
struct SendCardHead
{
    QLabel *icon;
    QLabel *title;
    QLabel *detail;
};
SendCardHead addSendCardHead(QWidget *owner, QVBoxLayout *layout, const QString &prefix, const QString &detailName);

class SendReadinessCard : public QWidget
{
    Q_OBJECT

public:
    static constexpr int iconFrame = 42;
    static constexpr int columnSpacing = 26;
    static constexpr int rowSpacing = 10;

    explicit SendReadinessCard(QWidget *parent = nullptr);

    void setContent(const SendReadinessRow &row, const SendReadinessIcon &icon, const QList<SendChecklistRow> &rows);
    // Where the schedule and send actions go.
    QVBoxLayout *actionSlot() const { return m_actions; }
    QString title() const;
    QString guidance() const;

private:
    void setChecklist(const QList<SendChecklistRow> &rows);

    QLabel *m_icon;
    QLabel *m_title;
    QLabel *m_guidance;
    QWidget *m_grid;
    QGridLayout *m_gridLayout;
    QList<SendChecklistRow> m_rows;
    QVBoxLayout *m_actions;
    SendReadinessIcon m_shownIcon{QString(), StatusTone::secondary};
};

} // namespace kestrelay
