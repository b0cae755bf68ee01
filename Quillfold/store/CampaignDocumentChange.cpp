/*
 * Compares two states of a campaign group by group and sets one flag for each group with a
 * difference. A change of status and delivery log, for example, gives 0x4 | 0x80 = 0x84. A field
 * not listed here changes without being announced, so a new Campaign field that screens show must
 * join a group.
 */
#include "store/CampaignDocumentChange.h"

#include "model/Campaign.h"

namespace kestrelay {

CampaignParts changedParts(const Campaign &before, const Campaign &after)
{
    CampaignParts parts;
    // Different ids mean two different campaigns, so all its own parts count as changed. The flags
    // for shared lists, removal and other campaigns are not included.
    if (before.id != after.id)
        return everyCampaignPart;
    if (before.title != after.title)
        parts |= CampaignPart::title;
    if (before.step != after.step)
        parts |= CampaignPart::step;
    if (before.status != after.status)
        parts |= CampaignPart::status;
    // Besides the text, this group also covers the starter example mark and the creation time.
    if (before.subjectTemplate != after.subjectTemplate || before.bodyRTF != after.bodyRTF
        || before.additionalVariants != after.additionalVariants || before.languageCode != after.languageCode
        || before.textStyle != after.textStyle || before.isStarterExample != after.isStarterExample
        || before.createdAt != after.createdAt)
        parts |= CampaignPart::message;
    if (before.senderAddress != after.senderAddress || before.senderPlan != after.senderPlan
        || before.recipientSenderAssignments != after.recipientSenderAssignments
        || before.senderTestDates != after.senderTestDates || before.testSentAt != after.testSentAt
        || before.requiresTestEmailBeforeSending != after.requiresTestEmailBeforeSending)
        parts |= CampaignPart::senders;
    if (before.recipients != after.recipients || before.customFieldNames != after.customFieldNames
        || before.recipientSourceListID != after.recipientSourceListID
        || before.recipientSourceListName != after.recipientSourceListName
        || before.recipientSourceSnapshotAt != after.recipientSourceSnapshotAt
        || before.recipientSourceModified != after.recipientSourceModified)
        parts |= CampaignPart::recipients;
    if (before.attachments != after.attachments)
        parts |= CampaignPart::attachments;
    // Outcomes kept in the recipients themselves are caught by the recipients group above, not
    // here.
    if (before.deliveryLog != after.deliveryLog || before.deliveryMessages != after.deliveryMessages
        || before.resendSourceCampaignID != after.resendSourceCampaignID)
        parts |= CampaignPart::run;
    if (before.schedule != after.schedule)
        parts |= CampaignPart::schedule;
    if (before.settings != after.settings)
        parts |= CampaignPart::settings;
    return parts;
}

} // namespace kestrelay
