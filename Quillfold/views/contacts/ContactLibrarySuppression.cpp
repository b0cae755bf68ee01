#include "views/contacts/ContactLibraryModel.h"

#include "model/SuppressionEntry.h"
#include "store/CampaignStore.h"
#include "store/SuppressionAnnouncements.h"

// The contact library's "Skicka inte" actions: adding at once, allowing again after a
// confirmation; neither offers an undo.

namespace kestrelay {

SuppressionCandidates ContactLibraryModel::suppressionCandidates(const QSet<QUuid> &contactIDs) const
{
    // contactsByID holds the whole register, so contacts hidden by the search count too.
    return suppressionCandidateEmails(selectedContacts(contactIDs, projection().contactsByID), contactIDs,
                                      m_suppressedEmails);
}

SuppressionItems ContactLibraryModel::suppressionItems(const QSet<QUuid> &contactIDs) const
{
    return SuppressionItems::of(suppressionCandidates(contactIDs));
}

void ContactLibraryModel::addToSuppression(const QStringList &addresses)
{
    if (addresses.isEmpty())
        return;
    const qint64 added = m_inputs.store.suppression().add(addresses, SuppressionReason::manual);
    announceSuppressionAdded(m_inputs.announcer, added);
}

void ContactLibraryModel::requestAllowance(const QStringList &addresses)
{
    if (addresses == m_allowanceCandidateEmails)
        return;
    m_allowanceCandidateEmails = addresses;
    emit alertsChanged();
}

void ContactLibraryModel::cancelAllowance()
{
    requestAllowance({});
}

void ContactLibraryModel::allowAgain()
{
    const QStringList addresses = m_allowanceCandidateEmails;
    cancelAllowance();
    if (addresses.isEmpty())
        return;
    const qint64 removed = m_inputs.store.suppression().remove(addresses);
    // Allowed elsewhere meanwhile: nothing changed here, so nothing is said.
    announceSuppressionReleased(m_inputs.announcer, removed);
}

} // namespace kestrelay
