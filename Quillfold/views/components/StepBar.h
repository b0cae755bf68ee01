#pragma once

#include "views/components/StepBarItemState.h"

#include <QWidget>

#include <array>
#include <optional>

// The row of workflow steps at the top of the campaign workspace: compose, review and send, always
// these three ("workflow-step-1" … "-3"). The caller owns the selection and the rules: it sets the
// selection, and a press on an available step changes it and emits selectionChanged(), unless the
// rules carry a selection action, which then runs instead. A locked step is no button at all.
// The bar keeps only which step the pointer is over. GUI thread only.
namespace kestrelay {

class StepBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int margin = 4;
    static constexpr int spacing = 4;
    static constexpr qreal cornerRadius = 12;

    explicit StepBar(QWidget *parent = nullptr);

    CampaignStep selection() const { return m_selection; }
    void setSelection(CampaignStep step);
    const StepBarRules &rules() const { return m_rules; }
    void setRules(StepBarRules rules);
    // The step whose button the pointer is over.
    std::optional<CampaignStep> hoveredStep() const { return m_hoveredStep; }

signals:
    // A press selected the step.
    void selectionChanged(CampaignStep step);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Brings every item up to the selection, the rules and the hover, replacing an item whose
    // form (button or locked label) changed.
    void refresh();
    void press(CampaignStep step);
    void setHovered(CampaignStep step, bool hovered);

    CampaignStep m_selection = CampaignStep::compose;
    StepBarRules m_rules;
    std::optional<CampaignStep> m_hoveredStep;
    std::array<QWidget *, StepBarItemState::barSteps.size()> m_items{};
};

} // namespace kestrelay
