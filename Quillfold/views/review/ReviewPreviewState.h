#pragma once

#include "model/Campaign.h"
#include "text/DeliveryVariableIssues.h"
#include "text/MessageRenderer.h"

#include <QList>

#include <optional>

// What the review step computed for one input: the recipients it can preview, the message of the
// one shown, who would keep empty variables and how many pending recipients wait for a later
// run. Replaced whole by each computation; choosing another recipient replaces only the
// rendered message.

namespace kestrelay {

struct ReviewPreviewState
{
    // The recipients that can be previewed, each with its variant index.
    QList<CampaignDeliveryPlanItem> plan;
    std::optional<RenderedMessage> renderedMessage; // of the shown recipient; none with an empty plan
    // The recipients of the campaign's delivery plan (not the preview plan) whose message keeps
    // unresolved tokens, in plan order.
    QList<CampaignDeliveryVariableIssue> variableIssues;
    bool isPrepared = false; // computed at least once
    std::optional<ReviewRunLimitSummary> runLimitSummary;

    bool operator==(const ReviewPreviewState &) const = default;
};

} // namespace kestrelay
