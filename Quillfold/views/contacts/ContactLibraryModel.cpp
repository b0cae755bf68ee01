/*
 * Keeps the state of the contact library screen: the selected rows, the contact being edited, the
 * open sheets, the error messages and which empty state applies. Changes to contacts and lists go
 * to the document, and views learn of new state through signals and then read it back. Signals
 * from the document, list selection, search and campaign picker all lead to followEmptyState,
 * which works the empty state out anew. A contact made by addNewContact is remembered until its
 * editor closes, so that contactEditorClosed can take an untouched one away again.
 */
#include "views/contacts/ContactLibraryModel.h"

#include "contacts/ContactColumnNames.h"
#include "store/ContactLibraryDocument.h"
#include "views/contacts/ContactCampaignPickerModel.h"
#include "views/contacts/ContactColumnsModel.h"
#include "views/contacts/ContactListSelectionModel.h"
#include "views/contacts/ContactSearchModel.h"

#include <algorithm>

namespace kestrelay {

namespace {

// As "Ny kontakt" makes it: no character in any value, no sender.
bool holdsNothing(const SavedContact &contact)
{
    // A field that exists with an empty value still counts as nothing, but a single space in any
    // value is content and keeps the contact.
    return contact.name.isEmpty() && contact.email.isEmpty() && contact.company.isEmpty()
        && !contact.preferredSenderAddress
        && std::all_of(contact.fields.cbegin(), contact.fields.cend(),
                       [](const QString &value) { return value.isEmpty(); });
}

} // namespace

ContactLibraryModel::ContactLibraryModel(ContactLibraryDocument &document, ContactListSelectionModel &selection,
                                         ContactSearchModel &search, const ContactColumnsModel &columns,
                                         ContactCampaignPickerModel &picker, QObject *parent)
    : QObject(parent)
    , m_document(document)
    , m_selection(selection)
    , m_search(search)
    , m_columns(columns)
    , m_picker(picker)
{
    // Worked out before the connections, so the first signal is compared with the real state and
    // not announced as a change when nothing differs.
    m_emptyState = emptyState();
    connect(&m_selection, &ContactListSelectionModel::selectedListChanged, this, [this] {
        // Rows selected in the former list must not stay as the target of actions in the new one.
        // setSelectedContactIDs sends commandsChanged only when editing turns on or off, so it is
        // also sent here whatever the selection was.
        setSelectedContactIDs({});
        emit commandsChanged();
        followEmptyState();
    });
    connect(&m_selection, &ContactListSelectionModel::selectedListEdited, this, &ContactLibraryModel::followEmptyState);
    connect(&m_search, &ContactSearchModel::projectionChanged, this, &ContactLibraryModel::followEmptyState);
    connect(&m_search, &ContactSearchModel::searchTextChanged, this, &ContactLibraryModel::followEmptyState);
    connect(&m_picker, &ContactCampaignPickerModel::campaignChanged, this, &ContactLibraryModel::followEmptyState);
    connect(&m_document, &ContactLibraryDocument::changed, this, [this](const ContactLibraryChange &change) {
        // Whether the register holds contacts or lists at all.
        if (change.touchesAny(ContactLibraryParts(ContactLibraryPart::contacts) | ContactLibraryPart::lists))
            followEmptyState();
    });
}

void ContactLibraryModel::setSelectedContactIDs(const QSet<QUuid> &ids)
{
    // An unchanged set ends here, so a view that writes back the selection it was just told of
    // starts no loop.
    if (ids == m_selectedContactIDs)
        return;
    // Must be read before the set is replaced. Going from one row to two turns editing off and
    // sends commandsChanged; going from two to three does not.
    const bool couldEdit = canEditSelectedContact();
    m_selectedContactIDs = ids;
    emit selectedContactIDsChanged();
    if (couldEdit != canEditSelectedContact())
        emit commandsChanged();
}

// --- The contact editor

void ContactLibraryModel::setContactEditorRequest(const std::optional<QUuid> &contactID)
{
    if (contactID == m_contactEditorRequest)
        return;
    m_contactEditorRequest = contactID;
    emit contactEditorRequestChanged();
}

std::optional<SavedContact> ContactLibraryModel::contactForEditor() const
{
    // Looked up on each call, so the editor gets the contact as stored now, and none when it has
    // been deleted since the request.
    return m_contactEditorRequest ? m_document.contact(*m_contactEditorRequest) : std::nullopt;
}

QStringList ContactLibraryModel::editorFieldNames() const
{
    const ContactViewProjection &projection = m_search.projection();
    const ContactRows &context = projection.contextContacts;
    // The visible columns come first, then the other known names. The contacts are handed over as
    // a walk that stops once the visitor returns false. It refers to the projection's rows without
    // copying them, so it is only for use during this call.
    return displayedContactFieldNames(m_columns.visibleOptionalColumnNames() + projection.knownFieldNames,
                                      [&context](const SavedContactVisitor &visit) {
                                          for (const SavedContact &contact : context) {
                                              if (!visit(contact))
                                                  return;
                                          }
                                      });
}

void ContactLibraryModel::saveContact(const SavedContact &contact)
{
    m_document.updateContact(contact);
}

void ContactLibraryModel::contactEditorClosed(bool saved)
{
    // Both IDs are taken before the request is cleared. The new contact is forgotten whatever the
    // outcome, so cancelling a later edit of the same contact can never delete it.
    const std::optional<QUuid> closed = m_contactEditorRequest;
    const std::optional<QUuid> made = std::exchange(m_newContactID, std::nullopt);
    setContactEditorRequest(std::nullopt);
    // Only a cancelled editor of the contact that addNewContact just made goes on. Saving, or
    // cancelling the edit of an older contact, leaves the register alone.
    if (saved || !closed || closed != made)
        return;
    // Read again from the document, since the contact may have been removed or filled in while the
    // editor was open.
    const std::optional<SavedContact> contact = m_document.contact(*closed);
    if (!contact || !holdsNothing(*contact))
        return;
    // Deselected before the deletion, so the selection does not name a contact that is gone. Other
    // selected rows stay selected.
    QSet<QUuid> selected = m_selectedContactIDs;
    selected.remove(*closed);
    setSelectedContactIDs(selected);
    m_document.deleteContacts({*closed});
}

void ContactLibraryModel::editSelectedContact()
{
    // The selection is a set without order, so only a single entry says which contact is meant.
    if (m_selectedContactIDs.size() != 1)
        return;
    editContact(*m_selectedContactIDs.cbegin());
}

void ContactLibraryModel::editContact(const QUuid &contactID)
{
    if (!m_document.contact(contactID))
        return;
    // The row is selected first, so whoever answers the editor request already finds the contact
    // selected.
    setSelectedContactIDs({contactID});
    setContactEditorRequest(contactID);
}

// --- "Lägg till befintliga"

ContactPickerModel ContactLibraryModel::contactPicker(const ContactList &list) const
{
    return ContactPickerModel(m_document.contacts(), QSet<QUuid>(list.contactIDs.cbegin(), list.contactIDs.cend()));
}

void ContactLibraryModel::addToList(const QSet<QUuid> &contactIDs, const QUuid &listID)
{
    m_document.addToList(contactIDs, listID);
}

// --- Header and empty-state actions

void ContactLibraryModel::addNewContact()
{
    std::optional<QUuid> added;
    // With a list selected the contact is made in that list, where its row will show; otherwise it
    // goes into the register alone.
    if (const std::optional<ContactList> list = m_selection.selectedList())
        added = m_document.addBlankContactToList(list->id);
    else
        added = m_document.addBlankContact();
    // No ID and a null ID both mean that nothing was added, so the search text and any open editor
    // are left untouched.
    if (!added || added->isNull())
        return;
    // The new row must be there before its editor opens.
    m_search.clearSearch();
    editContact(*added);
    // Marks the contact as made here, which is what lets contactEditorClosed delete it if it is
    // cancelled while still blank.
    m_newContactID = added;
}

void ContactLibraryModel::addBlankContactToSelectedList(const QUuid &listID)
{
    // Opens no editor and does not mark the contact as new, so the blank row stays until someone
    // deletes it.
    m_document.addBlankContactToList(listID);
}

std::optional<LibraryEmptyState> ContactLibraryModel::emptyState() const
{
    // Used for two flags that differ when there are lists but no contacts: then
    // registerHasContacts is false and storeHasListsOrContacts is true.
    const bool hasContacts = !m_document.contacts().isEmpty();
    return emptyStateFor({
        .hasDisplayedContacts = !m_search.projection().displayedContacts.isEmpty(),
        .searchText = m_search.searchText(),
        .isListSelected = m_selection.selectedList().has_value(),
        .registerHasContacts = hasContacts,
        .storeHasListsOrContacts = hasContacts || !m_document.lists().isEmpty(),
        .campaignHasRealRecipients = m_picker.campaignHasRealRecipients(),
    });
}

void ContactLibraryModel::followEmptyState()
{
    // Several signals may follow one action, such as a changed search text and then its new
    // projection. Comparing with the last state keeps emptyStateChanged to real changes.
    std::optional<LibraryEmptyState> now = emptyState();
    if (now == m_emptyState)
        return;
    m_emptyState = std::move(now);
    emit emptyStateChanged();
}

// --- Sheets and alerts

bool ContactLibraryModel::isShown(ContactLibrarySheet sheet) const
{
    return m_shownSheets.at(static_cast<size_t>(sheet));
}

void ContactLibraryModel::setShown(ContactLibrarySheet sheet, bool shown)
{
    // The sheet's enum value is its index, and the reference lets the flag be compared and set in
    // place.
    bool &flag = m_shownSheets.at(static_cast<size_t>(sheet));
    if (flag == shown)
        return;
    flag = shown;
    emit sheetsChanged();
}

void ContactLibraryModel::setImportError(const std::optional<QString> &message)
{
    // Not compared with the former message, so the same failure twice in a row is announced twice.
    // An empty optional clears the alert.
    m_importError = message;
    emit alertsChanged();
}

void ContactLibraryModel::setTemplateError(const std::optional<QString> &message)
{
    m_templateError = message;
    emit alertsChanged();
}

void ContactLibraryModel::setImportBusy(bool busy)
{
    if (m_importBusy == busy)
        return;
    m_importBusy = busy;
    emit commandsChanged();
}

ContactLibraryCommands ContactLibraryModel::commands()
{
    // The functions hold this model, so they must not be called after it is gone. They act on the
    // state at the time of the call, but the two flags are fixed when this is built, so holders
    // must fetch the commands again on commandsChanged.
    return {
        .importContacts = [this] { setShown(ContactLibrarySheet::importer, true); },
        .focusSearch = [this] { m_search.focusSearch(); },
        .editSelectedContact = [this] { editSelectedContact(); },
        .canEditSelectedContact = canEditSelectedContact(),
        .canImportContacts = canImportContacts(),
    };
}

} // namespace kestrelay
