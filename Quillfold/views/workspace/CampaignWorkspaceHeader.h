#pragma once

#include <QWidget>

class QBoxLayout;
class QLineEdit;

// The top band of the campaign workspace: the editable campaign title with the status capsule
// beside it (or below it when the width leaves the title less than its minimum), and the step
// bar under them. Shows what it is given; the workspace owns the title draft and the rules.
// GUI thread only.

namespace kestrelay {

class CampaignStatusCapsule;
class StepBar;

class CampaignWorkspaceHeader : public QWidget
{
    Q_OBJECT

public:
    static constexpr int horizontalPadding = 24;
    static constexpr int topPadding = 20;
    static constexpr int bottomPadding = 16;
    static constexpr int rowSpacing = 14;
    static constexpr int titleMinimumWidth = 180;
    // Between the title and the capsule: beside it in the row, above it in the column.
    static constexpr int rowItemSpacing = 12;
    static constexpr int columnItemSpacing = 8;

    explicit CampaignWorkspaceHeader(QWidget *parent = nullptr);

    QLineEdit *titleField() const { return m_title; }
    CampaignStatusCapsule *statusCapsule() const { return m_status; }
    StepBar *stepBar() const { return m_stepBar; }
    // The title and the capsule stand in a row.
    bool isTitleRow() const;

    // As narrow as the column form, so the surrounding layout can make the header switch.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrange(int width);

    QBoxLayout *m_titleRow = nullptr;
    QLineEdit *m_title = nullptr;
    CampaignStatusCapsule *m_status = nullptr;
    StepBar *m_stepBar = nullptr;
};

} // namespace kestrelay
