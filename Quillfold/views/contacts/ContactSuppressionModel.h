#pragma once

#include "views/contacts/SuppressionItems.h"

#include <QObject>
#include <QSet>
#include <QStringList>
#include <QUuid>

// The contact library's "Skicka inte" actions for selected contacts: adding their addresses at
// once, allowing listed ones again after a confirmation; neither offers an undo. Keeps the listed
// addresses the table marks. GUI thread only; the document and the announcer outlive the model.

namespace kestrelay {

class Announcer;
class ContactLibraryDocument;
class ContactSearchModel;
struct ContactLibraryChange;

class ContactSuppressionModel : public QObject
{
    Q_OBJECT

public:
    // `search` gives the register by id, contacts the search hides included.
    ContactSuppressionModel(ContactLibraryDocument &document, const ContactSearchModel &search, Announcer &announcer,
                            QObject *parent = nullptr);

    // The listed addresses, trimmed and lower-cased; kept until the suppression list changes.
    const QSet<QString> &suppressedEmails() const { return m_suppressedEmails; }
    // The contacts' valid addresses split by whether they are listed; contacts the search hides
    // count, ids no longer in the register do not.
    SuppressionCandidates suppressionCandidates(const QSet<QUuid> &contactIDs) const;
    SuppressionItems suppressionItems(const QSet<QUuid> &contactIDs) const;
    void addToSuppression(const QStringList &addresses);
    // Asks for the confirmation of allowing these addresses again.
    void requestAllowance(const QStringList &addresses);
    const QStringList &allowanceCandidateEmails() const { return m_allowanceCandidateEmails; }
    void cancelAllowance();
    void allowAgain();

signals:
    void suppressedEmailsChanged();
    // The allowance candidates changed.
    void alertsChanged();

private:
    void documentChanged(const ContactLibraryChange &change);

    ContactLibraryDocument &m_document;
    const ContactSearchModel &m_search;
    Announcer &m_announcer;
    QSet<QString> m_suppressedEmails;
    QStringList m_allowanceCandidateEmails;
};

} // namespace kestrelay
