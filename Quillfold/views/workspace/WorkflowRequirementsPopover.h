#pragma once

#include "views/workspace/WorkflowRequirementRow.h"

#include <QFrame>
#include <QList>

class QToolButton;

// The "Kvar att göra" (left to do) popup of a step that cannot open yet: a warning heading and one
// flat row per missing item, each leading to where the item is fixed. Its object name is the
// prefix ("review" or "send") and "-requirements-popover"; each row's is the prefix,
// "-requirement-" and the item's identifier. Choosing a row runs its action and closes the popup;
// a click outside or Escape closes it too. GUI thread only.

namespace kestrelay {

class WorkflowRequirementsPopover : public QFrame
{
    Q_OBJECT

public:
    static constexpr int popoverWidth = 360;
    static constexpr int padding = 16;
    static constexpr int spacing = 10;
    static constexpr int rowSpacing = 4;

    WorkflowRequirementsPopover(const QString &identifierPrefix, const QList<WorkflowRequirementRow> &rows,
                                QWidget *parent);

    // The row buttons, in order.
    QList<QToolButton *> rowButtons() const { return m_rows; }
    // Opens below `anchor`, centred on it, or above it when the screen has no room below.
    void openAt(const QWidget *anchor);

signals:
    // The popup closed, by a choice or otherwise.
    void closed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QList<QToolButton *> m_rows;
};

} // namespace kestrelay
