/*
 * Holds the campaign copy, the filter and the selected ids behind the recovery view, and derives
 * the rest from them on demand. Counts, permissions and the request handed on go through
 * selectedRecipients(), which matches the stored ids against the current campaign. The view is
 * expected to pass in a new copy when the campaign changes, since the model does not follow the
 * document itself.
 */
#include "views/send/RecoveryModel.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// Wider than mayBeConfirmed() by sentViaMail: with one sentViaMail and one failed recipient
// selected, a resend can be offered but a manual confirmation cannot.
bool mayBeResent(RecipientStatus status)
{
    return status == RecipientStatus::sentViaMail || status == RecipientStatus::failed
        || status == RecipientStatus::uncertain;
}

bool mayBeConfirmed(RecipientStatus status)
{
    return status == RecipientStatus::failed || status == RecipientStatus::uncertain;
}

} // namespace

RecoveryModel::RecoveryModel(SuppressionLookup suppressionMessage)
    : m_suppressionMessage(std::move(suppressionMessage))
{}

void RecoveryModel::setCampaign(const Campaign &campaign)
{
    // Compare before the copy below is replaced; afterwards the ids would always match and another
    // campaign would inherit the old selection.
    if (campaign.id != m_campaign.id)
        m_selection.clear();
    m_campaign = campaign;
}

void RecoveryModel::setFilter(RecipientStatusFilter filter)
{
    // Setting the current filter again must not cost the user the selection.
    if (filter == m_filter)
        return;
    m_filter = filter;
    m_selection.clear();
}

void RecoveryModel::selectVisible()
{
    m_selection.clear();
    for (const Recipient &recipient : visibleRecipients())
        m_selection.insert(recipient.id);
}

QList<Recipient> RecoveryModel::visibleRecipients() const
{
    QList<Recipient> visible;
    for (const Recipient &recipient : m_campaign.recipients) {
        if (accepts(m_filter, recipient.status))
            visible.append(recipient);
    }
    return visible;
}

QList<Recipient> RecoveryModel::selectedRecipients() const
{
    QList<Recipient> selected;
    // Walking the campaign rather than the id set gives stored order and drops stale ids: three
    // selected ids, one of them no longer a recipient, yield two recipients.
    for (const Recipient &recipient : m_campaign.recipients) {
        if (m_selection.contains(recipient.id))
            selected.append(recipient);
    }
    return selected;
}

QSet<QUuid> RecoveryModel::actionRecipientIDs() const
{
    QSet<QUuid> ids;
    for (const Recipient &recipient : selectedRecipients())
        ids.insert(recipient.id);
    return ids;
}

qsizetype RecoveryModel::selectedCount() const
{
    return actionRecipientIDs().size();
}

bool RecoveryModel::isLocked() const
{
    return m_running || m_campaign.isScheduled();
}

bool RecoveryModel::canPrepareResend() const
{
    const QList<Recipient> selected = selectedRecipients();
    // The empty check is needed because std::all_of is true for an empty range.
    if (isLocked() || selected.isEmpty())
        return false;
    return std::all_of(selected.cbegin(), selected.cend(), [this](const Recipient &recipient) {
        // The status is tested first, so the suppression lookup runs only for recipients whose
        // status permits a resend. One unsuitable recipient blocks the whole selection.
        return mayBeResent(recipient.status) && !m_suppressionMessage(recipient.email).has_value();
    });
}

bool RecoveryModel::canConfirmManualSend() const
{
    const QList<Recipient> selected = selectedRecipients();
    if (isLocked() || selected.isEmpty())
        return false;
    return std::all_of(selected.cbegin(), selected.cend(),
                       [](const Recipient &recipient) { return mayBeConfirmed(recipient.status); });
}

QStringList RecoveryModel::resendConfirmationParagraphs() const
{
    QStringList paragraphs{
        uiPluralText(QT_TRANSLATE_N_NOOP("Kestrelay",
                                         "Ett separat utskick skapas för %n mottagare. Inget skickas förrän "
                                         "du granskat och startat det."),
                     qint64(selectedCount())),
        uiText(QT_TRANSLATE_NOOP("Kestrelay",
                                 "Kontrollera Skickat och Utkorgen i Apple Mail först. Mejlen kan redan "
                                 "ha skickats eller fortfarande vänta på att skickas. Omskick kan ge "
                                 "dubbletter."))};
    const QList<Recipient> selected = selectedRecipients();
    // One selected recipient without a kept message is enough to add the third paragraph.
    const bool someWithoutKeptMessage = std::any_of(selected.cbegin(), selected.cend(), [this](const Recipient &r) {
        return !m_campaign.deliveryMessage(r.id).has_value();
    });
    if (someWithoutKeptMessage) {
        paragraphs.append(uiText(QT_TRANSLATE_NOOP("Kestrelay",
                                                   "För äldre mejl saknas sparat originalinnehåll. "
                                                   "Nuvarande text, signatur och avsändare används. "
                                                   "Granska varje mejl noggrant.")));
    }
    return paragraphs;
}

QString RecoveryModel::resendConfirmationMessage() const
{
    return resendConfirmationParagraphs().join(u"\n\n"_s);
}

std::optional<RecoveryModel::ActionRequest> RecoveryModel::actionRequest() const
{
    // Only the lock is tested again here; status and suppression rules stay with the two can...
    // methods.
    if (isLocked())
        return std::nullopt;
    return ActionRequest{m_campaign.id, actionRecipientIDs()};
}

} // namespace kestrelay
