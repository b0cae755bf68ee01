#pragma once

#include "contacts/ContactLibraryImportOutcome.h"
#include "contacts/ContactList.h"
#include "contacts/SavedContact.h"
#include "model/ImportSummary.h"
#include "model/Recipient.h"

#include <QHash>
#include <QSet>
#include <QUuid>

#include <functional>
#include <optional>

// The contact register: the saved contacts, the lists that group them and the fields each list
// shows, and the ways contacts move between the register and campaigns. A part of the campaign
// store, reached as `store.contactRegister()`.
//
// Lists and contacts are found by the first record with the id; an id that names nothing makes an
// operation do nothing (with the result each states). Every operation is linear in the sizes of
// the register and the lists it touches, and ends with a save requested at once unless it says
// otherwise.

namespace kestrelay {

class CampaignStore;
class StoreEditor;
class SuppressionList;

class ContactRegister
{
public:
    // `campaigns` is the store's owner, through which a list reaches a campaign.
    ContactRegister(StoreEditor &editor, CampaignStore &campaigns, const SuppressionList &suppression);

    // The stored fields.
    const QList<SavedContact> &contacts() const;
    const QList<ContactList> &contactLists() const;

    // --- Lists (ContactRegisterLists.cpp)
    // A new empty list at the end of the lists, named `name` trimmed (the default name when absent
    // or blank) made unique.
    QUuid createContactList(const std::optional<QString> &name = std::nullopt);
    // "Ny lista", else "Ny lista 2", "Ny lista 3"…: the first that no list's name equals exactly.
    QString defaultContactListName() const;
    // `name`, else "name (2)", "name (3)"…: the first that no list's name equals ignoring case.
    QString uniqueContactListName(const QString &name) const;
    // Stores the name as typed (a blank one is ignored) and saves after the typing pause.
    void renameContactList(const QUuid &listID, const QString &name);
    // The contacts stay; campaigns that came from the list keep their record of it.
    void deleteContactList(const QUuid &listID);
    // A new list holding the campaign's recipients; none (and no list left) when the campaign has
    // no recipient other than samples.
    std::optional<QUuid> saveCampaignRecipientsAsList(const QUuid &campaignID,
                                                      const std::optional<QString> &name = std::nullopt);
    // Adds the campaign's sendable recipients to the register (existing contacts unchanged) and
    // to the list.
    void addCampaignRecipientsToList(const QUuid &campaignID, const QUuid &listID);
    // Merges reviewed file rows into the register, updating contacts with the same address, and
    // into the list (or into nothing, without a list that exists). Saves, always.
    ContactLibraryImportOutcome importContactsIntoLibrary(const QList<Recipient> &recipients,
                                                          const QStringList &customFieldNames,
                                                          const std::optional<QUuid> &listID);
    // Gives the campaign the list's members as new recipients, replacing its recipients or after
    // them, re-checks every status and withdraws approvals (resetAfterContentChange, which also
    // decides the status). Counts the campaign's recipients. A running campaign is left alone,
    // with a summary of zeros, as for an unknown list or campaign.
    // Replacing never makes an address the campaign already has an outcome for sendable again:
    // that recipient stays in place of the list's copy, with its id, status, times, message
    // snapshot and sender; recipients whose address the list no longer has leave (the delivery log
    // keeps their history).
    ImportSummary applyContactList(const QUuid &listID, const QUuid &campaignID, bool replace);

    // --- Contacts (ContactRegister.cpp)
    std::optional<QUuid> addBlankContactToList(const QUuid &listID);
    QUuid addBlankContact();
    // Stores the contact as given, except that it keeps the stored `createdAt` and gets a new
    // `updatedAt`.
    void updateContact(const SavedContact &contact);
    void removeContactsFromList(const QSet<QUuid> &contactIDs, const QUuid &listID);
    // Appends the ids of contacts in the register that are not members yet.
    void addContactsToList(const QSet<QUuid> &contactIDs, const QUuid &listID);
    // Removes the contacts from the register and from every list (the lists keep their dates).
    void deleteContacts(const QSet<QUuid> &contactIDs);
    // Puts deleted contacts back at the end of the register and of the lists that still exist;
    // a contact whose id is present already is not replaced.
    void restoreDeletedContacts(const QList<SavedContact> &contacts, const QHash<QUuid, QSet<QUuid>> &memberships);

    // --- List fields (ContactRegisterListFields.cpp)
    // Shows a field in the list: "Företag" and "Avsändare" as columns, any other name as a
    // custom field. Throws CustomFieldManagementError; an unknown list is no error.
    void addListField(const QString &name, const QUuid &listID);
    void addCustomListField(const QString &name, const QUuid &listID);
    // Hides a column or drops a custom field; contacts keep their values.
    void removeListField(const QString &name, const QUuid &listID);
    void removeCustomListField(const QString &name, const QUuid &listID);
    // Reorders the list's current columns; any other set of names is ignored.
    void setListVisibleColumns(const QStringList &names, const QUuid &listID);

private:
    // Changes the list in place, stamps it and commits it.
    void changeContactList(qsizetype index, const std::function<void(ContactList &)> &change);

    StoreEditor &m_editor;
    CampaignStore &m_campaigns;
    const SuppressionList &m_suppression;
};

} // namespace kestrelay
