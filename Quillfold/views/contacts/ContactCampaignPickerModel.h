#pragma once

#include "contacts/ContactList.h"
#include "model/Campaign.h"
#include "model/ImportSummary.h"

#include <QObject>
#include <QPointer>
#include <QUuid>

#include <functional>
#include <optional>

// The contact library's side of the campaign it was opened for: the campaign bar that uses a
// saved list as the campaign's recipients (asking first before real recipients are replaced),
// adds a list's members after them, or adds the campaign's recipients to a list; and saving the
// campaign's recipients as a new list from the empty library. Every one of these goes through the
// campaign's document. Without a campaign none of it is offered.
//
// GUI thread only; the document outlives the model (a campaign that left the store is no campaign).

namespace kestrelay {

class CampaignDocument;
class ContactListSelectionModel;

class ContactCampaignPickerModel : public QObject
{
    Q_OBJECT

public:
    struct Inputs
    {
        // The campaign the screen works for, if any, and its title for the campaign bars.
        CampaignDocument *campaign = nullptr;
        QString campaignTitle{};
        // The campaign may not take recipient changes.
        bool isCampaignLocked = false;
        // The screen was opened to pick a list for the campaign.
        bool campaignSelectionMode = false;
        // After a list was applied to the campaign, and the selection bar's "Avbryt".
        std::function<void()> done{};
        std::function<void(const ImportSummary &)> applied{};
    };

    ContactCampaignPickerModel(Inputs inputs, ContactListSelectionModel &selection, QObject *parent = nullptr);

    bool hasCampaign() const;
    // The campaign's id, whether or not it is still in the store.
    std::optional<QUuid> campaignID() const;
    const QString &campaignTitle() const { return m_inputs.campaignTitle; }
    bool isCampaignLocked() const { return m_inputs.isCampaignLocked; }
    bool isCampaignSelectionMode() const { return m_inputs.campaignSelectionMode; }
    void setCampaignTitle(const QString &title);
    void setCampaignLocked(bool locked);
    void setCampaignSelectionMode(bool picking);
    // The campaign bar's "Avbryt": back to the campaign.
    void finish();

    // None without a campaign, or once it left the store.
    std::optional<Campaign> campaign() const;
    bool campaignHasRealRecipients() const;

    // "Använd listan" and "Lägg till i utskicket" may be used for the list.
    bool canApplyList(const ContactList &list) const;
    // Asks before replacing real recipients; applies at once otherwise.
    void useList(const ContactList &list);
    void applyList(const ContactList &list, bool replace);
    const std::optional<ContactList> &replacementCandidate() const { return m_replacementCandidate; }
    void cancelReplacement();
    // Why a list could not be applied (the campaign started sending meanwhile); its alert shows
    // while it is set, and the screen stays.
    const std::optional<QString> &listUseError() const { return m_listUseError; }
    void clearListUseError();
    // The campaign's real recipients merged into the register and into that list.
    void addCampaignRecipientsToList(const QUuid &listID);
    // The campaign's real recipients as a new list named after it, which is then selected.
    void saveCampaignRecipientsAsNewList();

signals:
    // The title, the lock or the picking changed.
    void inputsChanged();
    // The campaign's recipients or status changed, or it left the store.
    void campaignChanged();
    void alertsChanged();

private:
    Inputs m_inputs;
    QPointer<CampaignDocument> m_campaign;
    ContactListSelectionModel &m_selection;
    std::optional<ContactList> m_replacementCandidate;
    std::optional<QString> m_listUseError;
};

} // namespace kestrelay
