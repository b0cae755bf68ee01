#pragma once

#include "model/Campaign.h"
#include "model/CampaignSchedule.h"
#include "text/DeliveryVariableIssues.h"

#include <QSet>
#include <QString>

#include <optional>
#include <variant>

// Scheduling past the warnings in force: which warnings are in force, the key of exactly the
// state the user accepted, the question that asks for the acceptance, and the schedule built from
// an acceptance, or the reason it is refused. Pure functions.

namespace kestrelay {

struct SendStepSnapshot;

// What the user accepted before the schedule sheet opened.
struct ScheduleApprovalGrant
{
    QSet<QString> approvedWarningIDs;
    QString safetyContextKey;

    bool operator==(const ScheduleApprovalGrant &) const = default;
};

namespace ScheduleApproval {

// The ids of the current report's checks that did not pass, and "missing-variable-values" when
// some recipient lacks values.
QSet<QString> warningIDs(const SendStepSnapshot &snapshot);
// The pre-flight key, then "check:<id>:<status>:<detail>" of each check that did not pass (by id,
// stable), then "variable:<RECIPIENT-UUID>:<tokens sorted, joined by ','>" sorted as whole texts;
// joined by "|". Texts compare by code point and nothing is escaped: the key only lives in memory.
QString safetyContextKey(const SendStepSnapshot &snapshot);
// The question's paragraphs, joined by a blank line.
QString warningsMessage(const SendStepSnapshot &snapshot);

struct ScheduleInput
{
    // The state now, as the screen reads it.
    const SendStepSnapshot *snapshot = nullptr;
    std::optional<ScheduleApprovalGrant> grant;
    // The store's campaigns now; the campaign is found by the snapshot's campaign id.
    QList<Campaign> storedCampaigns;
    // Each active sender's closing in the campaign language, by address as stored; none: missing.
    QList<std::pair<QString, std::optional<QByteArray>>> closings;
    Timestamp now;
    Timestamp scheduledAt;
    QString timeZoneIdentifier;
};

// The new schedule, or the message that refuses it (the campaign then stays as it was).
std::variant<CampaignSchedule, QString> buildSchedule(const ScheduleInput &input);

} // namespace ScheduleApproval

} // namespace kestrelay
