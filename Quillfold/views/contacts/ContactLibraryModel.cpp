#include "views/contacts/ContactLibraryModel.h"

#include "contacts/ContactColumnNames.h"
#include "foundation/Localization.h"
#include "foundation/OutsideText.h"
#include "foundation/SettingsStore.h"
#include "foundation/TextRules.h"
#include "store/CampaignStore.h"
#include "views/contacts/ContactColumnRules.h"
#include "views/contacts/ContactSortSettings.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// As "Ny kontakt" makes it: no character in any value, no sender.
bool holdsNothing(const SavedContact &contact)
{
    return contact.name.isEmpty() && contact.email.isEmpty() && contact.company.isEmpty()
        && !contact.preferredSenderAddress
        && std::all_of(contact.fields.cbegin(), contact.fields.cend(), [](const QString &value) { return value.isEmpty(); });
}

} // namespace

ContactLibraryModel::ContactLibraryModel(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_inputs(std::move(inputs))
    , m_localSelectedListID(m_inputs.externalSelectedListID ? m_inputs.externalSelectedListID->get() : std::nullopt)
    , m_sortOrder(contactSortOrderFromDefaults(m_inputs.settings))
    , m_projection(m_inputs.store.contactRegister().contacts(), selectedList(), m_sortOrder)
{
    m_followedListID = selectedListID();
    m_projectionInput = ContactListProjectionInput::of(selectedList());
    resetListNameDraft(m_followedListID);
    connect(&m_projection, &ContactProjectionModel::projectionChanged, this, &ContactLibraryModel::projectionChanged);
    connect(&m_inputs.store, &CampaignStore::changed, this, &ContactLibraryModel::storeChanged);
    m_suppressedEmails = m_inputs.store.suppression().addressSet();
    connect(&m_inputs.store, &CampaignStore::suppressionListChanged, this, [this] {
        m_suppressedEmails = m_inputs.store.suppression().addressSet();
        emit suppressedEmailsChanged();
    });
    if (QCoreApplication *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &ContactLibraryModel::applicationWillTerminate);
}

ContactLibraryModel::~ContactLibraryModel()
{
    commitListNameDraft();
    m_searchAlarm.reset();
    m_listNameAlarm.reset();
    m_removalUndoAlarm.reset();
}

void ContactLibraryModel::setCampaignTitle(const QString &title)
{
    if (title == m_inputs.campaignTitle)
        return;
    m_inputs.campaignTitle = title;
    emit inputsChanged();
}

void ContactLibraryModel::setCampaignLocked(bool locked)
{
    if (locked == m_inputs.isCampaignLocked)
        return;
    m_inputs.isCampaignLocked = locked;
    emit inputsChanged();
}

void ContactLibraryModel::setCampaignSelectionMode(bool picking)
{
    if (picking == m_inputs.campaignSelectionMode)
        return;
    m_inputs.campaignSelectionMode = picking;
    emit inputsChanged();
}

void ContactLibraryModel::setCreateListRequest(int request)
{
    if (request == m_inputs.createListRequest)
        return;
    m_inputs.createListRequest = request;
    const QUuid listID = m_inputs.store.contactRegister().createContactList();
    selectList(listID);
    resetListNameDraft(listID);
    focusListNameField();
}

std::optional<QUuid> ContactLibraryModel::selectedListID() const
{
    if (m_inputs.externalSelectedListID) {
        if (const std::optional<QUuid> external = m_inputs.externalSelectedListID->get())
            return external;
    }
    return m_localSelectedListID;
}

std::optional<ContactList> ContactLibraryModel::listWithID(const std::optional<QUuid> &listID) const
{
    if (!listID)
        return std::nullopt;
    for (const ContactList &list : m_inputs.store.contactRegister().contactLists()) {
        if (list.id == *listID)
            return list;
    }
    return std::nullopt;
}

std::optional<ContactList> ContactLibraryModel::selectedList() const
{
    return listWithID(selectedListID());
}

std::optional<Campaign> ContactLibraryModel::campaign() const
{
    if (!m_inputs.campaignID)
        return std::nullopt;
    for (const Campaign &campaign : m_inputs.store.campaigns()) {
        if (campaign.id == *m_inputs.campaignID)
            return campaign;
    }
    return std::nullopt;
}

bool ContactLibraryModel::campaignHasRealRecipients() const
{
    const std::optional<Campaign> found = campaign();
    if (!found)
        return false;
    return std::any_of(found->recipients.cbegin(), found->recipients.cend(),
                       [](const Recipient &recipient) { return recipient.status != RecipientStatus::sample; });
}

void ContactLibraryModel::selectList(const std::optional<QUuid> &listID)
{
    m_localSelectedListID = listID;
    if (m_inputs.externalSelectedListID)
        m_inputs.externalSelectedListID->set(listID);
    followSelection();
}

void ContactLibraryModel::externalSelectionChanged()
{
    followSelection();
}

void ContactLibraryModel::followSelection()
{
    const std::optional<QUuid> listID = selectedListID();
    if (listID != m_followedListID) {
        // The draft still names the list that was selected.
        commitListNameDraft();
        m_followedListID = listID;
        setSelectedContactIDs({});
        resetListNameDraft(listID);
        emit selectedListChanged();
        emit commandsChanged();
    }
    rebuildWhenScopeChanged();
}

void ContactLibraryModel::rebuildWhenScopeChanged()
{
    const ContactListProjectionInput input = ContactListProjectionInput::of(selectedList());
    if (input == m_projectionInput)
        return;
    rebuildProjection();
}

void ContactLibraryModel::storeChanged(const StoreChange &change)
{
    if (change.touches(StoreChange::Records::contacts))
        rebuildProjection(m_inputs.store.contactRegister().contacts());
    else if (change.touches(StoreChange::Records::contactLists))
        rebuildWhenScopeChanged();
    if (change.touches(StoreChange::Records::contactLists))
        dropUndoOfDeletedList();
    if (change.touches(StoreChange::Records::contacts) || change.touches(StoreChange::Records::contactLists)
        || change.touches(StoreChange::Records::campaigns))
        emit storeContentChanged();
}

void ContactLibraryModel::rebuildProjection(const std::optional<QList<SavedContact>> &contacts)
{
    m_searchAlarm.reset();
    const std::optional<ContactList> list = selectedList();
    m_projectionInput = ContactListProjectionInput::of(list);
    m_projection.rebuild(contacts ? *contacts : m_inputs.store.contactRegister().contacts(), list, m_searchText,
                         m_sortOrder);
}

void ContactLibraryModel::refreshDisplayedContacts()
{
    m_searchAlarm.reset();
    m_projection.update(m_searchText, m_sortOrder);
}

void ContactLibraryModel::setSearchText(const QString &text)
{
    if (text == m_searchText)
        return;
    m_searchText = text;
    // Replacing the alarm cancels the one armed by the previous keystroke.
    m_searchAlarm = m_inputs.clock.callAfter(searchDebounceMilliseconds, this, [this] { refreshDisplayedContacts(); });
    emit searchTextChanged();
}

void ContactLibraryModel::setSortOrder(const ContactSortOrder &order)
{
    if (order == m_sortOrder)
        return;
    m_sortOrder = order;
    storeContactSortOrder(m_inputs.settings, order);
    refreshDisplayedContacts();
    emit sortOrderChanged();
}

void ContactLibraryModel::setSelectedContactIDs(const QSet<QUuid> &ids)
{
    if (ids == m_selectedContactIDs)
        return;
    const bool couldEdit = canEditSelectedContact();
    m_selectedContactIDs = ids;
    emit selectedContactIDsChanged();
    if (couldEdit != canEditSelectedContact())
        emit commandsChanged();
}

void ContactLibraryModel::setContactEditorRequest(const std::optional<QUuid> &contactID)
{
    if (contactID == m_contactEditorRequest)
        return;
    m_contactEditorRequest = contactID;
    emit contactEditorRequestChanged();
}

void ContactLibraryModel::contactEditorClosed(bool saved)
{
    const std::optional<QUuid> closed = m_contactEditorRequest;
    const std::optional<QUuid> made = std::exchange(m_newContactID, std::nullopt);
    setContactEditorRequest(std::nullopt);
    if (saved || !closed || closed != made)
        return;
    const std::optional<SavedContact> contact = contactWithID(*closed);
    if (!contact || !holdsNothing(*contact))
        return;
    QSet<QUuid> selected = m_selectedContactIDs;
    selected.remove(*closed);
    setSelectedContactIDs(selected);
    m_inputs.store.contactRegister().deleteContacts({*closed});
}

void ContactLibraryModel::editSelectedContact()
{
    if (m_selectedContactIDs.size() != 1)
        return;
    editContact(*m_selectedContactIDs.cbegin());
}

void ContactLibraryModel::editContact(const QUuid &contactID)
{
    const QList<SavedContact> &contacts = m_inputs.store.contactRegister().contacts();
    if (std::none_of(contacts.cbegin(), contacts.cend(),
                     [&contactID](const SavedContact &contact) { return contact.id == contactID; }))
        return;
    setSelectedContactIDs({contactID});
    setContactEditorRequest(contactID);
}

QStringList ContactLibraryModel::editorFieldNames() const
{
    return displayedContactFieldNames(visibleOptionalColumnNames() + projection().knownFieldNames,
                                      projection().contextContacts);
}

std::optional<SavedContact> ContactLibraryModel::contactWithID(const QUuid &contactID) const
{
    const QList<SavedContact> &contacts = m_inputs.store.contactRegister().contacts();
    const auto found = std::find_if(contacts.cbegin(), contacts.cend(),
                                    [&contactID](const SavedContact &contact) { return contact.id == contactID; });
    return found == contacts.cend() ? std::nullopt : std::optional<SavedContact>(*found);
}

std::optional<SavedContact> ContactLibraryModel::contactForEditor() const
{
    return m_contactEditorRequest ? contactWithID(*m_contactEditorRequest) : std::nullopt;
}

ContactLibraryCommands ContactLibraryModel::commands()
{
    return {
        [this] { setShown(ContactLibrarySheet::importer, true); },
        [this] { focusSearch(); },
        [this] { editSelectedContact(); },
        canEditSelectedContact(),
        canImportContacts(),
    };
}

bool ContactLibraryModel::isShown(ContactLibrarySheet sheet) const
{
    return m_shownSheets.at(static_cast<size_t>(sheet));
}

void ContactLibraryModel::setShown(ContactLibrarySheet sheet, bool shown)
{
    bool &flag = m_shownSheets.at(static_cast<size_t>(sheet));
    if (flag == shown)
        return;
    flag = shown;
    emit sheetsChanged();
}

void ContactLibraryModel::setImportError(const std::optional<QString> &message)
{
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

void ContactLibraryModel::focusSearch()
{
    emit searchFocusRequested();
}

void ContactLibraryModel::focusListNameField()
{
    emit listNameFocusRequested();
}

void ContactLibraryModel::setListNameFocused(bool focused)
{
    if (focused == m_listNameFocused)
        return;
    m_listNameFocused = focused;
    if (!focused)
        commitListNameDraft();
}

void ContactLibraryModel::setListNameDraft(const QString &text)
{
    if (text == m_listNameDraft)
        return;
    m_listNameDraft = text;
    m_listNameAlarm.reset();
    if (const std::optional<QUuid> listID = m_listNameDraftListID) {
        // Only the text typed last, for the list it was typed for, is stored.
        m_listNameAlarm = m_inputs.clock.callAfter(listNameCommitMilliseconds, this, [this, listID, text] {
            m_listNameAlarm.reset();
            if (m_listNameDraftListID == listID && m_listNameDraft == text)
                commitListNameDraft();
        });
    }
    emit listNameDraftChanged();
}

void ContactLibraryModel::commitListNameDraft()
{
    m_listNameAlarm.reset();
    const std::optional<ContactList> list = listWithID(m_listNameDraftListID);
    if (!list)
        return;
    if (isBlank(m_listNameDraft)) {
        m_listNameDraft = list->name;
        emit listNameDraftChanged();
        return;
    }
    if (m_listNameDraft != list->name)
        m_inputs.store.contactRegister().renameContactList(list->id, m_listNameDraft);
}

void ContactLibraryModel::resetListNameDraft(const std::optional<QUuid> &listID)
{
    m_listNameAlarm.reset();
    m_listNameDraftListID = listID;
    const std::optional<ContactList> list = listWithID(listID);
    m_listNameDraft = list ? list->name : QString();
    emit listNameDraftChanged();
}

void ContactLibraryModel::applicationWillTerminate()
{
    commitListNameDraft();
    m_inputs.store.saveNow();
}

QStringList ContactLibraryModel::visibleOptionalColumnNames() const
{
    return ContactColumnRules::visibleOptionalColumnNames(
        selectedList(),
        m_inputs.settings.string(QString::fromLatin1(ContactColumnRules::allContactsVisibleColumnsKey))
            .value_or(QString()));
}

QStringList ContactLibraryModel::suggestedFieldNames() const
{
    return ContactColumnRules::suggestedFieldNames(visibleOptionalColumnNames(), projection().knownFieldNames);
}

QString ContactLibraryModel::fieldsContextName() const
{
    if (const std::optional<ContactList> list = selectedList())
        return u"“"_s + outsideText(list->name) + u"”"_s;
    return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Alla kontakter"));
}

void ContactLibraryModel::addVisibleField(const QString &name)
{
    if (const std::optional<ContactList> list = selectedList()) {
        m_inputs.store.contactRegister().addListField(name, list->id);
        return;
    }
    storeAllContactsVisibleColumns(ContactColumnRules::withColumnAdded(visibleOptionalColumnNames(), name));
}

void ContactLibraryModel::removeVisibleField(const QString &name)
{
    if (const std::optional<ContactList> list = selectedList()) {
        m_inputs.store.contactRegister().removeListField(name, list->id);
        return;
    }
    storeAllContactsVisibleColumns(ContactColumnRules::withColumnRemoved(visibleOptionalColumnNames(), name));
}

void ContactLibraryModel::moveVisibleFields(const QList<int> &offsets, int destination)
{
    const QStringList moved = ContactColumnRules::withColumnsMoved(visibleOptionalColumnNames(), offsets, destination);
    if (const std::optional<ContactList> list = selectedList()) {
        m_inputs.store.contactRegister().setListVisibleColumns(moved, list->id);
        return;
    }
    storeAllContactsVisibleColumns(moved);
}

void ContactLibraryModel::storeAllContactsVisibleColumns(const QStringList &names)
{
    m_inputs.settings.setValue(QString::fromLatin1(ContactColumnRules::allContactsVisibleColumnsKey),
                               ContactColumnRules::encodeColumnNames(names));
    emit columnsChanged();
}

void ContactLibraryModel::addNewContact()
{
    ContactRegister &contacts = m_inputs.store.contactRegister();
    std::optional<QUuid> added;
    if (const std::optional<ContactList> list = selectedList())
        added = contacts.addBlankContactToList(list->id);
    else
        added = contacts.addBlankContact();
    if (!added)
        return;
    setSearchText(QString());
    // The new row must be there before its editor opens.
    refreshDisplayedContacts();
    editContact(*added);
    m_newContactID = added;
}

void ContactLibraryModel::addBlankContactToSelectedList(const QUuid &listID)
{
    m_inputs.store.contactRegister().addBlankContactToList(listID);
}

void ContactLibraryModel::saveCampaignRecipientsAsNewList()
{
    if (!m_inputs.campaignID || !campaignHasRealRecipients())
        return;
    const QString title = trimmed(m_inputs.campaignTitle);
    const QString name = title.isEmpty() ? uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ny kontaktlista"))
                                         : uiText(QT_TRANSLATE_NOOP("Kestrelay", "%1 – kontakter")).arg(title);
    if (const std::optional<QUuid> listID =
            m_inputs.store.contactRegister().saveCampaignRecipientsAsList(*m_inputs.campaignID, name))
        selectList(listID);
}

std::optional<LibraryEmptyState> ContactLibraryModel::emptyState() const
{
    const ContactRegister &contacts = m_inputs.store.contactRegister();
    return emptyStateFor({
        .hasDisplayedContacts = !projection().displayedContacts.isEmpty(),
        .searchText = m_searchText,
        .isListSelected = selectedList().has_value(),
        .registerHasContacts = !contacts.contacts().isEmpty(),
        .storeHasListsOrContacts = !contacts.contacts().isEmpty() || !contacts.contactLists().isEmpty(),
        .campaignHasRealRecipients = campaignHasRealRecipients(),
    });
}

} // namespace kestrelay
