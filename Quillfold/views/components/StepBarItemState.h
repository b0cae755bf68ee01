#pragma once

#include "model/CampaignStatus.h"

#include <QColor>
#include <QString>

#include <array>
#include <functional>

class QPalette;

// What one item of the workflow step bar is and says, worked out from the selected step and the
// caller's rules, so the bar widget only draws it. Widget-free; the rules are called on the GUI
// thread.

namespace kestrelay {

// The campaign workspace's rules for the bar. Each may be left empty: an empty canSelect or
// canAttemptUnavailableSelection says no, an empty unavailableReason gives no reason.
struct StepBarRules
{
    // May the step be selected now.
    std::function<bool(CampaignStep)> canSelect;
    // Does a step that cannot be selected still react to a press.
    std::function<bool(CampaignStep)> canAttemptUnavailableSelection;
    // When present, a press runs this instead of changing the selection (also for an unavailable
    // step).
    std::function<void(CampaignStep)> selectionAction;
    // Why the step is not available.
    std::function<QString(CampaignStep)> unavailableReason;
};

struct StepBarItemState
{
    // The bar always shows these, in this order; the recipients step has no place in it.
    static constexpr std::array<CampaignStep, 3> barSteps{CampaignStep::compose, CampaignStep::review,
                                                          CampaignStep::send};

    enum class Press { runSelectionAction, select, nothing };

    // The colours of an item in one state.
    struct Colors
    {
        QColor fill;
        QColor border;
        QColor foreground;
    };

    CampaignStep step = CampaignStep::compose;
    bool isCurrent = false;
    bool isAvailable = false;
    // A button: available, or an unavailable step that still reacts to a press.
    bool isPressable = false;
    QString title;
    QString symbol;
    // "workflow-step-" and the step's raw value.
    QString objectName;
    QString toolTip;
    // "Aktuellt steg", "Tillgängligt", "Åtgärder krävs", or "Låst" for an item that is no button.
    QString accessibleValue;
    QString accessibleHint;

    static StepBarItemState make(CampaignStep step, CampaignStep selection, const StepBarRules &rules);
    static QString symbolFor(CampaignStep step);

    // Qt's buttons have no accessible value, so the value and the hint are read as the description.
    QString accessibleDescription() const;
    // What pressing the item does; nothing for an item that is no button.
    Press press(const StepBarRules &rules) const;
    // The fill, border and text colours; `hovered` counts only for a button that is not current.
    // The text reads at 4.5:1 on the fill laid over the bar's track on the palette's window.
    Colors colors(bool hovered, const QPalette &palette) const;
    // The translucent fill of the bar behind its items.
    static QColor trackFill(const QPalette &palette);
};

} // namespace kestrelay
