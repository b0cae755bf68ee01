#pragma once

#include "contacts/ContactLibraryImportOutcome.h"
#include "contacts/ContactList.h"
#include "contacts/ContactRegisterDeletion.h"
#include "contacts/SavedContact.h"
#include "model/Recipient.h"
#include "model/SuppressionEntry.h"
#include "store/ContactLibraryChange.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QUuid>

#include <optional>

// The contact library as its screens see it: the contact register, its lists and the "Skicka
// inte" list. The library screen's models, the contact import, the "Skicka inte" sheet and the
// data pane hold it instead of the store: it reads what they show and makes every write they make.
// A campaign's recipients reach a list, and a list a campaign, through that campaign's
// CampaignDocument instead.
//
// Changes: the document follows the store's changed(StoreChange) and answers those that touch
// the contacts, the lists or the suppression list with one changed(ContactLibraryChange): the
// parts changed and the contacts and lists by id. A list counts as edited only where its name,
// members or columns differ from the list as last announced. Anything else (campaigns, the
// selection) emits nothing.
//
// Holds the store weakly, as a campaign's document does: once the store is gone, reads are empty
// and writes are dropped. GUI thread only.

namespace kestrelay {

class CampaignStore;
class StoreChange;

class ContactLibraryDocument : public QObject
{
    Q_OBJECT

public:
    explicit ContactLibraryDocument(CampaignStore &store, QObject *parent = nullptr);
    ~ContactLibraryDocument() override;

    // --- Reads. Lists are copies that share their data: cheap, and safe to keep or hand to
    // background work.
    QList<SavedContact> contacts() const;
    // The first contact with the id.
    std::optional<SavedContact> contact(const QUuid &contactID) const;
    QList<ContactList> lists() const;
    // The first list with the id.
    std::optional<ContactList> list(const QUuid &listID) const;
    QList<SuppressionEntry> suppressionEntries() const;
    // The listed addresses, trimmed and lower-cased.
    QSet<QString> suppressedAddresses() const;
    // How many addresses the list keeps, as stored.
    qsizetype suppressedAddressCount() const;

    // --- Lists (see ContactRegister for what each does)
    QUuid createList(const std::optional<QString> &name = std::nullopt);
    void renameList(const QUuid &listID, const QString &name);
    // Adds the register contacts that are not members yet.
    void addToList(const QSet<QUuid> &contactIDs, const QUuid &listID);
    // Takes those of the contacts that are members out of the list and returns them; none when no
    // list has the id or none of them is a member (nothing changes then).
    QSet<QUuid> removeFromList(const QSet<QUuid> &contactIDs, const QUuid &listID);
    // A field shown in the list; throws CustomFieldManagementError.
    void addListField(const QString &name, const QUuid &listID);
    void removeListField(const QString &name, const QUuid &listID);
    void setListColumns(const QStringList &names, const QUuid &listID);

    // --- Contacts
    QUuid addBlankContact();
    // None when no list has the id.
    std::optional<QUuid> addBlankContactToList(const QUuid &listID);
    void updateContact(const SavedContact &contact);
    // Deletes the contacts from the register and every list, and returns what undoing it needs.
    ContactRegisterDeletion deleteContacts(const QSet<QUuid> &contactIDs);
    // Puts deleted contacts back, and into the lists that still exist.
    void restoreDeletedContacts(const ContactRegisterDeletion &deletion);
    // Merges reviewed file rows into the register and into the list (none: into no list).
    ContactLibraryImportOutcome mergeImport(const QList<Recipient> &recipients, const QStringList &customFieldNames,
                                            const std::optional<QUuid> &listID);

    // --- "Skicka inte": each returns how many addresses it took (see SuppressionList).
    // Lists the addresses as added by hand.
    qint64 suppress(const QStringList &addresses);
    qint64 allow(const QStringList &addresses);

    // Writes the store's file now (the application is quitting).
    void saveNow();

signals:
    // What one store operation changed in the library; never empty.
    void changed(const kestrelay::ContactLibraryChange &change);

private:
    void storeChanged(const StoreChange &change);

    QPointer<CampaignStore> m_store;
    // The lists as last announced, to tell what an edit of a list changed.
    QList<ContactList> m_seenLists;
};

} // namespace kestrelay
