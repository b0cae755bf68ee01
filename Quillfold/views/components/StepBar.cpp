/*
 * Keeps one child widget per workflow step in step with the selection, the rules and the hovered
 * step. Any change to these three ends in refresh(), which computes each item's state afresh and
 * either updates the widget in place or swaps a button for a label and back. Clicks and hover
 * changes come back from the buttons through signals and lead to refresh() again. The layout must
 * exist before the first refresh(), which fills it.
 */
#include "views/components/StepBar.h"

#include "views/components/StepBarItem.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace kestrelay {

StepBar::StepBar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"workflow-step-bar"_s);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(spacing);
    refresh();
}

void StepBar::setSelection(CampaignStep step)
{
    // Refreshes even for an unchanged step, which asks the rules again, and emits nothing:
    // selectionChanged() comes from press() alone.
    m_selection = step;
    refresh();
}

void StepBar::setRules(StepBarRules rules)
{
    m_rules = std::move(rules);
    refresh();
}

void StepBar::refresh()
{
    // The cast holds because the constructor installs a QHBoxLayout before anything calls
    // refresh().
    auto *layout = static_cast<QHBoxLayout *>(this->layout());
    for (std::size_t index = 0; index < m_items.size(); ++index) {
        const CampaignStep step = StepBarItemState::barSteps.at(index);
        const StepBarItemState state = StepBarItemState::make(step, m_selection, m_rules);
        const bool hovered = state.isPressable && m_hoveredStep == step;
        QWidget *&item = m_items.at(index);

        // Updating a button in place keeps its keyboard focus and its connections; a new widget is
        // made only when the form no longer fits or there is none yet.
        if (auto *button = qobject_cast<StepBarButton *>(item); button && state.isPressable) {
            button->setState(state, hovered);
            continue;
        }
        if (auto *label = qobject_cast<StepBarLabel *>(item); label && !state.isPressable) {
            label->setState(state);
            continue;
        }

        QWidget *replacement = nullptr;
        if (state.isPressable) {
            auto *button = new StepBarButton(state, this);
            button->setState(state, hovered);
            connect(button, &StepBarButton::clicked, this, [this, step] { press(step); });
            connect(button, &StepBarButton::hoverChanged, this,
                    [this, step](bool isHovered) { setHovered(step, isHovered); });
            replacement = button;
        } else {
            // A label reports no hover, so no leave signal would clear this step later, and it
            // would look hovered once it became a button again.
            if (m_hoveredStep == step)
                m_hoveredStep.reset();
            replacement = new StepBarLabel(state, this);
        }
        if (item) {
            // The layout hands back the old widget's item, which is ours to delete.
            delete layout->replaceWidget(item, replacement);
            // The item may be the button whose press is being handled: it goes once that is done.
            item->hide();
            // The old widget lives on until the event loop deletes it; without its name, a search
            // by object name finds the replacement.
            item->setObjectName(QString());
            item->deleteLater();
        } else {
            // Reached in the first refresh() only. The equal stretch of 1 shares the bar's width
            // among the items.
            layout->addWidget(replacement, 1);
        }
        item = replacement;
    }
}

// Computes the state anew, so the rules decide as they stand at the press and not as they stood at
// the last refresh.
void StepBar::press(CampaignStep step)
{
    const StepBarItemState state = StepBarItemState::make(step, m_selection, m_rules);
    switch (state.press(m_rules)) {
    case StepBarItemState::Press::runSelectionAction:
        m_rules.selectionAction(step);
        return;
    case StepBarItemState::Press::select:
        if (m_selection == step)
            return;
        // The selection changes before the signal, so a slot that reads selection() gets the new
        // step.
        setSelection(step);
        emit selectionChanged(step);
        return;
    case StepBarItemState::Press::nothing:
        return;
    }
}

// A leave counts only for the remembered step. If the pointer's arrival on the next button was
// recorded first, the late leave of the previous one must not wipe it.
void StepBar::setHovered(CampaignStep step, bool hovered)
{
    if (hovered)
        m_hoveredStep = step;
    else if (m_hoveredStep == step)
        m_hoveredStep.reset();
    else
        return;
    refresh();
}

void StepBar::paintEvent(QPaintEvent *)
{
    const QColor fill = StepBarItemState::trackFill(palette());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    painter.fillPath(shape, fill);
}

} // namespace kestrelay
