/*
 * Carries the suppression actions on contacts to the library document. The listed addresses are a
 * cached set: addToSuppression and allowAgain write to the document alone, and documentChanged
 * refreshes the set when the document reports a change to its suppression part. Allowing again
 * takes two steps: requestAllowance holds the addresses, then allowAgain or cancelAllowance
 * settles them.
 */
#include "views/contacts/ContactSuppressionModel.h"

#include "store/ContactLibraryDocument.h"
#include "store/SuppressionAnnouncements.h"
#include "views/contacts/ContactSearchModel.h"

namespace kestrelay {

ContactSuppressionModel::ContactSuppressionModel(ContactLibraryDocument &document, const ContactSearchModel &search,
                                                 Announcer &announcer, QObject *parent)
    : QObject(parent)
    , m_document(document)
    , m_search(search)
    , m_announcer(announcer)
    , m_suppressedEmails(document.suppressedAddresses())
{
    connect(&m_document, &ContactLibraryDocument::changed, this, &ContactSuppressionModel::documentChanged);
}

void ContactSuppressionModel::documentChanged(const ContactLibraryChange &change)
{
    if (!change.touches(ContactLibraryPart::suppression))
        return;
    // The set is replaced before the signal goes out, so a slot that reads suppressedEmails() sees
    // the new addresses.
    m_suppressedEmails = m_document.suppressedAddresses();
    emit suppressedEmailsChanged();
}

SuppressionCandidates ContactSuppressionModel::suppressionCandidates(const QSet<QUuid> &contactIDs) const
{
    // contactsByID holds the whole register, so contacts hidden by the search count too.
    return suppressionCandidateEmails(selectedContacts(contactIDs, m_search.projection().contactsByID), contactIDs,
                                      m_suppressedEmails);
}

SuppressionItems ContactSuppressionModel::suppressionItems(const QSet<QUuid> &contactIDs) const
{
    return SuppressionItems::of(suppressionCandidates(contactIDs));
}

void ContactSuppressionModel::addToSuppression(const QStringList &addresses)
{
    if (addresses.isEmpty())
        return;
    announceSuppressionAdded(m_announcer, m_document.suppress(addresses));
}

void ContactSuppressionModel::requestAllowance(const QStringList &addresses)
{
    // Also keeps cancelAllowance quiet when nothing is pending, since it passes an empty list.
    if (addresses == m_allowanceCandidateEmails)
        return;
    m_allowanceCandidateEmails = addresses;
    emit alertsChanged();
}

void ContactSuppressionModel::cancelAllowance()
{
    requestAllowance({});
}

void ContactSuppressionModel::allowAgain()
{
    // Copied first because cancelAllowance empties the member; the request is thus settled before
    // the document is asked to change.
    const QStringList addresses = m_allowanceCandidateEmails;
    cancelAllowance();
    if (addresses.isEmpty())
        return;
    // Allowed elsewhere meanwhile: nothing changed here, so nothing is said.
    announceSuppressionReleased(m_announcer, m_document.allow(addresses));
}

} // namespace kestrelay
