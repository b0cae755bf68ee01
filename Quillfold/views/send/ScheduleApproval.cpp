/*
 * Decides whether a campaign may be scheduled in spite of its warnings, and assembles the schedule
 * when it may. An acceptance consists of warning ids and a context key taken from a snapshot;
 * buildSchedule() computes both again from the snapshot it is given and refuses when they no
 * longer fit. It then turns to the stored campaign and returns the message of the first check that
 * fails. The functions store nothing, so keeping the finished schedule is up to the caller.
 */
#include "views/send/ScheduleApproval.h"

#include "foundation/Localization.h"
#include "foundation/TextRules.h"
#include "foundation/UuidText.h"
#include "model/CampaignScheduleIntegrity.h"
#include "richtext/RichTextConversion.h"
#include "sending/ScheduledStartChecks.h"
#include "store/CampaignSchedulingError.h"
#include "views/send/SendConfirmation.h"
#include "views/send/SendReadiness.h"
#include "views/send/SendStepSnapshot.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kestrelay::ScheduleApproval {

namespace {

QList<DeliveryCheck> nonPassingChecks(const SendStepSnapshot &snapshot)
{
    // An empty result can mean that all checks passed or that there is no current report.
    // buildSchedule() tells these apart by asking isPreflightCurrent() first.
    const std::optional<DeliveryPreflightReport> report = SendReadiness::currentPreflightReport(snapshot);
    return report ? report->nonPassingChecks() : QList<DeliveryCheck>();
}

QString changedChecksMessage()
{
    return uiText(
        QT_TRANSLATE_NOOP("Kestrelay", "Kontrollerna har ändrats. Granska varningarna igen innan du schemalägger."));
}

QString refusal(const CampaignSchedulingError &error)
{
    return error.description();
}

} // namespace

QSet<QString> warningIDs(const SendStepSnapshot &snapshot)
{
    // A set, so checks that share an id count once.
    QSet<QString> ids;
    for (const DeliveryCheck &check : nonPassingChecks(snapshot))
        ids.insert(check.id);
    // One id covers missing values however many recipients lack them. Which recipients and which
    // tokens is recorded in safetyContextKey(), so a change there voids an acceptance even though
    // this set stays the same.
    if (!snapshot.derived.variableIssues.isEmpty())
        ids.insert(QString::fromLatin1(missingVariableValuesWarningID));
    return ids;
}

QString safetyContextKey(const SendStepSnapshot &snapshot)
{
    QStringList entries{snapshot.contextKey};
    QList<DeliveryCheck> checks = nonPassingChecks(snapshot);
    // Works on a copy, so the report keeps its order. Sorting makes the key independent of the
    // order in which the checks were listed; checks with equal ids keep their relative order,
    // which therefore still affects the key.
    std::stable_sort(checks.begin(), checks.end(),
                     [](const DeliveryCheck &a, const DeliveryCheck &b) { return codePointLess(a.id, b.id); });
    for (const DeliveryCheck &check : checks)
        entries.append(u"check:"_s + check.id + u':' + rawValue(check.status) + u':' + check.detail);
    QStringList variables;
    for (const CampaignDeliveryVariableIssue &issue : snapshot.derived.variableIssues) {
        QStringList tokens = issue.unresolvedTokens;
        // Tokens listed as "namn", "datum" and as "datum", "namn" both give "datum,namn", so a
        // mere change of order does not void an acceptance.
        std::sort(tokens.begin(), tokens.end(), [](const QString &a, const QString &b) { return codePointLess(a, b); });
        variables.append(u"variable:"_s + uuidText(issue.recipientID) + u':' + tokens.join(u','));
    }
    std::sort(variables.begin(), variables.end(),
              [](const QString &a, const QString &b) { return codePointLess(a, b); });
    entries.append(variables);
    return entries.join(u'|');
}

QString warningsMessage(const SendStepSnapshot &snapshot)
{
    QStringList paragraphs;
    if (!snapshot.derived.variableIssues.isEmpty())
        paragraphs.append(SendConfirmation::missingValuesLine(snapshot.derived.variableIssues.size()));
    const std::optional<DeliveryPreflightReport> report = SendReadiness::currentPreflightReport(snapshot);
    if (report && !report->nonPassingChecks().isEmpty())
        paragraphs.append(SendConfirmation::checksLine(report->summaryText()));
    // This paragraph is added in every case, so the message is not empty even when no warning is
    // in force.
    paragraphs.append(uiText(QT_TRANSLATE_NOOP(
        "Kestrelay", "Fortsätt bara om du har granskat detta och vill spara godkännandet med schemaläggningen.")));
    return paragraphs.join(u"\n\n"_s);
}

// The text alternative of the result is a refusal, ready to show. The same input gives the same
// outcome apart from the schedule's new id. The start must lie at least 120 seconds after
// input.now: exactly 120 passes, 119.9 is refused.
std::variant<CampaignSchedule, QString> buildSchedule(const ScheduleInput &input)
{
    // The caller must set the snapshot: it is null by default and is read here without a test.
    const SendStepSnapshot &snapshot = *input.snapshot;
    // 1–3: the acceptance still describes the state now.
    if (!SendReadiness::isPreflightCurrent(snapshot) || !input.grant)
        return changedChecksMessage();
    // The key must match exactly, while the approved ids need only include those in force; an
    // approval that covers more than that still passes.
    const QSet<QString> inForce = warningIDs(snapshot);
    if (safetyContextKey(snapshot) != input.grant->safetyContextKey
        || !input.grant->approvedWarningIDs.contains(inForce))
        return changedChecksMessage();

    // 4: the closings locked with the schedule, by trimmed lower-cased address; a later sender
    // with the same key decides.
    QMap<QString, QByteArray> keyed;
    // Entries apply in order, and one without a closing erases an earlier one under the same key.
    // If "A" comes with a closing and "a" follows without, nothing is left for "a", and an active
    // sender with that address is refused below.
    for (const auto &[address, closing] : input.closings) {
        const QString key = address.trimmed().toLower();
        if (closing)
            keyed.insert(key, *closing);
        else
            keyed.remove(key);
    }
    // The sender check, the fingerprint and the finished schedule all use this one map, so they
    // agree on the closings.
    QMap<QString, QByteArray> locked;
    for (const auto &[address, closing] : normalizedAddressEntries(keyed))
        locked.insert(address, closing);

    // 6: the stored campaign decides from here on.
    const auto stored = std::find_if(input.storedCampaigns.cbegin(), input.storedCampaigns.cend(),
                                     [&](const Campaign &c) { return c.id == snapshot.campaign.id; });
    if (stored == input.storedCampaigns.cend())
        return refusal(CampaignSchedulingError(CampaignSchedulingError::Kind::campaignMissing));
    const Campaign &campaign = *stored;
    // The sheet may have been open while the schedule it changes started its run: a campaign
    // being sent takes no new schedule.
    if (campaign.status == CampaignStatus::running || campaign.status == CampaignStatus::paused)
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Utskicket är låst medan det skickas"));
    // 7–10.
    if (input.scheduledAt.secondsSince(input.now) < 120.0)
        return refusal(CampaignSchedulingError(CampaignSchedulingError::Kind::tooSoon));
    // A campaign with no setting of its own counts as requiring the test. Review issues, a missing
    // test and an empty next run share one message.
    const bool testRequired = campaign.requiresTestEmailBeforeSending.value_or(true);
    if (!campaign.reviewIssues().isEmpty() || (testRequired && !campaign.hasTestedAllSenders())
        || campaign.recipientsForNextRun().isEmpty())
        return refusal(CampaignSchedulingError(CampaignSchedulingError::Kind::notReady));
    // 11: every sender signs with a closing that has text.
    for (const CampaignSender &sender : campaign.activeSenders()) {
        // The key must be formed as it was for the map, or an address in other letter case would
        // miss its closing.
        const auto closing = locked.constFind(sender.address.trimmed().toLower());
        // The end test comes first because the iterator is dereferenced after it. A closing that
        // holds formatting or white space alone counts as missing.
        if (closing == locked.cend() || plainTextFromRTF(*closing).trimmed().isEmpty())
            return refusal(CampaignSchedulingError::missingSignature(sender.address));
    }
    // 12.
    const std::optional<QString> fingerprint = CampaignScheduleIntegrity::fingerprint(campaign, locked);
    // No schedule leaves this function without a fingerprint, made over the same closings that it
    // stores.
    if (!fingerprint)
        return refusal(CampaignSchedulingError(CampaignSchedulingError::Kind::integrityUnavailable));
    // 13.
    CampaignSchedule schedule;
    schedule.id = QUuid::createUuid();
    schedule.scheduledAt = input.scheduledAt;
    schedule.timeZoneIdentifier = input.timeZoneIdentifier;
    schedule.createdAt = input.now;
    schedule.gracePeriod = CampaignSchedule::defaultGracePeriod;
    schedule.state = CampaignScheduleState::scheduled;
    schedule.campaignFingerprint = *fingerprint;
    schedule.closingRTFBySender = locked;
    // A set has no fixed order, so the ids are sorted to give equal approvals equal lists. All
    // approved ids are kept, also those beyond the warnings in force.
    QStringList approved(input.grant->approvedWarningIDs.cbegin(), input.grant->approvedWarningIDs.cend());
    std::sort(approved.begin(), approved.end(), [](const QString &a, const QString &b) { return codePointLess(a, b); });
    schedule.approvedWarningIDs = approved;
    return schedule;
}

} // namespace kestrelay::ScheduleApproval
