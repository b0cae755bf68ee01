/*
 * Carries a chosen contact list into a campaign, and a campaign's recipients back into lists,
 * through the campaign's document. useList() either applies a list at once or parks it as the
 * replacement candidate until the owner calls applyList() or cancelReplacement(). A successful
 * applyList() reports its summary through the applied callback and then calls finish(). The
 * candidate and the error text are the two alert states, and alertsChanged() announces changes to
 * both.
 */
#include "views/contacts/ContactCampaignPickerModel.h"

#include "foundation/Localization.h"
#include "foundation/TextRules.h"
#include "store/CampaignDocument.h"
#include "views/contacts/ContactListSelectionModel.h"

#include <algorithm>

namespace kestrelay {

// m_campaign is read from m_inputs because the parameter has been moved from by then; this relies
// on m_inputs being declared before m_campaign.
ContactCampaignPickerModel::ContactCampaignPickerModel(Inputs inputs, ContactListSelectionModel &selection,
                                                       QObject *parent)
    : QObject(parent)
    , m_inputs(std::move(inputs))
    , m_campaign(m_inputs.campaign)
    , m_selection(selection)
{
    if (m_campaign) {
        // Changes to other parts of the campaign are dropped here, so listeners do not refresh for
        // them.
        connect(m_campaign, &CampaignDocument::changed, this, [this](CampaignParts parts) {
            if (parts & (CampaignParts(CampaignPart::recipients) | CampaignPart::status | CampaignPart::removed))
                emit campaignChanged();
        });
    }
}

// Tells whether the screen was opened for a campaign. It stays true after that campaign has left
// the store, when campaign() returns none.
bool ContactCampaignPickerModel::hasCampaign() const
{
    return m_inputs.campaign != nullptr;
}

std::optional<QUuid> ContactCampaignPickerModel::campaignID() const
{
    return m_campaign ? std::optional<QUuid>(m_campaign->campaignID()) : std::nullopt;
}

void ContactCampaignPickerModel::setCampaignTitle(const QString &title)
{
    if (title == m_inputs.campaignTitle)
        return;
    m_inputs.campaignTitle = title;
    emit inputsChanged();
}

void ContactCampaignPickerModel::setCampaignLocked(bool locked)
{
    if (locked == m_inputs.isCampaignLocked)
        return;
    m_inputs.isCampaignLocked = locked;
    emit inputsChanged();
}

void ContactCampaignPickerModel::setCampaignSelectionMode(bool picking)
{
    if (picking == m_inputs.campaignSelectionMode)
        return;
    m_inputs.campaignSelectionMode = picking;
    emit inputsChanged();
}

void ContactCampaignPickerModel::finish()
{
    if (m_inputs.done)
        m_inputs.done();
}

std::optional<Campaign> ContactCampaignPickerModel::campaign() const
{
    if (!m_campaign || !m_campaign->exists())
        return std::nullopt;
    return m_campaign->campaign();
}

// Sample recipients do not count: a campaign with none, or with samples only, gives false, and one
// recipient of another status makes it true.
bool ContactCampaignPickerModel::campaignHasRealRecipients() const
{
    const std::optional<Campaign> found = campaign();
    if (!found)
        return false;
    return std::any_of(found->recipients.cbegin(), found->recipients.cend(),
                       [](const Recipient &recipient) { return recipient.status != RecipientStatus::sample; });
}

bool ContactCampaignPickerModel::canApplyList(const ContactList &list) const
{
    return !list.contactIDs.isEmpty() && !m_inputs.isCampaignLocked;
}

void ContactCampaignPickerModel::useList(const ContactList &list)
{
    if (campaignHasRealRecipients()) {
        m_replacementCandidate = list;
        emit alertsChanged();
        return;
    }
    applyList(list, true);
}

void ContactCampaignPickerModel::applyList(const ContactList &list, bool replace)
{
    if (!m_campaign)
        return;
    // The store takes no list into a campaign that is sending (its recipients are being handed
    // over one by one). The run may have started while the question was open: say so and stay,
    // rather than go back to the campaigns as if the list had been used.
    if (const std::optional<Campaign> target = campaign(); target && target->status == CampaignStatus::running) {
        // Closes the replacement question before the error is set, so the two alerts are not set
        // together.
        cancelReplacement();
        m_listUseError = uiText(QT_TRANSLATE_NOOP(
            "Kestrelay",
            "Utskicket skickas just nu, så dess mottagare kan inte ändras. Försök igen när det är pausat."));
        emit alertsChanged();
        return;
    }
    // The list may be a reference to the stored candidate, so its id must be used before
    // cancelReplacement() resets that candidate.
    const ImportSummary summary = m_campaign->applyContactList(list.id, replace);
    cancelReplacement();
    if (m_inputs.applied)
        m_inputs.applied(summary);
    // Called last, after the question is closed and the summary delivered, since the done callback
    // may take the user away from the screen.
    finish();
}

void ContactCampaignPickerModel::cancelReplacement()
{
    if (!m_replacementCandidate)
        return;
    m_replacementCandidate.reset();
    emit alertsChanged();
}

void ContactCampaignPickerModel::clearListUseError()
{
    if (!m_listUseError)
        return;
    m_listUseError.reset();
    emit alertsChanged();
}

void ContactCampaignPickerModel::addCampaignRecipientsToList(const QUuid &listID)
{
    if (m_campaign)
        m_campaign->addRecipientsToList(listID);
}

void ContactCampaignPickerModel::saveCampaignRecipientsAsNewList()
{
    if (!m_campaign || !campaignHasRealRecipients())
        return;
    // A title "Vår" gives "Vår – kontakter" before translation; a blank title falls back to the
    // general name.
    const QString title = trimmed(m_inputs.campaignTitle);
    const QString name = title.isEmpty() ? uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ny kontaktlista"))
                                         : uiText(QT_TRANSLATE_NOOP("Kestrelay", "%1 – kontakter")).arg(title);
    // When no id comes back, the selection stays as it was.
    if (const std::optional<QUuid> listID = m_campaign->saveRecipientsAsList(name))
        m_selection.selectList(listID);
}

} // namespace kestrelay
