#pragma once

#include <QFlags>

// What changed in one open campaign, by the parts its screens draw: a CampaignDocument emits one
// value per store operation that touched its campaign (or the records its screens show beside it,
// the contact lists and the suppression list), so a screen redraws only on the parts it reads.

namespace kestrelay {

struct Campaign;

enum class CampaignPart {
    title = 0x1,
    step = 0x2,
    status = 0x4,
    // Subject and body of every variant, the variants themselves, the language, the text style.
    message = 0x8,
    // The single sender, the sender plan and assignments, the test mails and their requirement.
    senders = 0x10,
    // The recipients, their source list and its columns.
    recipients = 0x20,
    attachments = 0x40,
    // What a run keeps: the delivery log and message snapshots, the resend source.
    run = 0x80,
    schedule = 0x100,
    // The sending settings (pace, limits).
    settings = 0x200,
    // The saved contact lists (the recipient section names the campaign's).
    contactLists = 0x400,
    suppressionList = 0x800,
    // The campaign left the store.
    removed = 0x1000,
    // Another campaign of the store was added, removed or edited: what reads every campaign (the
    // send step's figures of the last 24 hours) follows it.
    otherCampaigns = 0x2000,
};
Q_DECLARE_FLAGS(CampaignParts, CampaignPart)

} // namespace kestrelay

// Outside the namespace, as Qt's own: operators declared in it would hide the global ones (Qt's
// key combinations, Ctrl | B) from code inside the namespace.
Q_DECLARE_OPERATORS_FOR_FLAGS(kestrelay::CampaignParts)

namespace kestrelay {

// Every part of the campaign itself (not the shared lists).
inline constexpr CampaignParts everyCampaignPart = CampaignParts(CampaignPart::title) | CampaignPart::step
    | CampaignPart::status | CampaignPart::message | CampaignPart::senders | CampaignPart::recipients
    | CampaignPart::attachments | CampaignPart::run | CampaignPart::schedule | CampaignPart::settings;

// The parts in which `after` differs from `before`; the edit stamp alone is no change. Unchanged
// lists that share their data compare in constant time.
CampaignParts changedParts(const Campaign &before, const Campaign &after);

} // namespace kestrelay
