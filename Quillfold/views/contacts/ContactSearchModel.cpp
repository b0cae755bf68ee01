/*
 * Turns changes of the document, the selected list, the search text and the sort order into
 * updates of one projection. Changed contacts go through follow(), a new scope through rebuild(),
 * and a search or sort through update(). m_projectionInput remembers the scope last used, so a
 * change that leaves it equal is ignored. Each path that reaches the projection drops the pending
 * alarm first, because it already applies the current search text.
 */
#include "views/contacts/ContactSearchModel.h"

#include "platform/Clock.h"
#include "store/ContactLibraryDocument.h"
#include "views/contacts/ContactListSelectionModel.h"
#include "views/contacts/ContactSortSettings.h"

namespace kestrelay {

// m_projection is built from m_sortOrder, so m_sortOrder must stay declared before it in the
// class.
ContactSearchModel::ContactSearchModel(ContactLibraryDocument &document, ContactListSelectionModel &selection,
                                       SettingsStore &settings, Clock &clock, QObject *parent)
    : QObject(parent)
    , m_document(document)
    , m_selection(selection)
    , m_settings(settings)
    , m_clock(clock)
    , m_projectionInput(ContactListProjectionInput::of(selection.selectedList()))
    , m_sortOrder(contactSortOrderFromDefaults(settings))
    , m_projection(document.contacts(), selection.selectedList(), m_sortOrder)
{
    connect(&m_projection, &ContactProjectionModel::projectionChanged, this, &ContactSearchModel::projectionChanged);
    connect(&m_document, &ContactLibraryDocument::changed, this, &ContactSearchModel::documentChanged);
    connect(&m_selection, &ContactListSelectionModel::selectedListChanged, this,
            &ContactSearchModel::rebuildWhenScopeChanged);
}

// Defined here because the header only forward-declares ClockAlarm, and unique_ptr needs the full
// type to delete it.
ContactSearchModel::~ContactSearchModel()
{
    m_searchAlarm.reset();
}

void ContactSearchModel::documentChanged(const ContactLibraryChange &change)
{
    if (change.touches(ContactLibraryPart::contacts)) {
        m_searchAlarm.reset();
        const std::optional<ContactList> list = m_selection.selectedList();
        m_projectionInput = ContactListProjectionInput::of(list);
        m_projection.follow(m_document.contacts(), list, change.contacts, m_searchText, m_sortOrder);
        // follow() was given the list as it stands now, so a list change in the same notification
        // needs no second pass.
        return;
    }
    // A list's name or columns leave the rows as they are; its members or its going do not.
    const std::optional<QUuid> listID = m_selection.selectedListID();
    if (listID && change.lists.touches(*listID)
        && change.touchesAny(ContactLibraryParts(ContactLibraryPart::lists) | ContactLibraryPart::listMembers))
        rebuildWhenScopeChanged();
}

void ContactSearchModel::rebuildWhenScopeChanged()
{
    if (ContactListProjectionInput::of(m_selection.selectedList()) == m_projectionInput)
        return;
    rebuildProjection();
}

void ContactSearchModel::rebuildProjection(const std::optional<QList<SavedContact>> &contacts)
{
    m_searchAlarm.reset();
    const std::optional<ContactList> list = m_selection.selectedList();
    m_projectionInput = ContactListProjectionInput::of(list);
    m_projection.rebuild(contacts ? *contacts : m_document.contacts(), list, m_searchText, m_sortOrder);
}

void ContactSearchModel::refreshDisplayedContacts()
{
    m_searchAlarm.reset();
    m_projection.update(m_searchText, m_sortOrder);
}

void ContactSearchModel::setSearchText(const QString &text)
{
    if (text == m_searchText)
        return;
    m_searchText = text;
    // Replacing the alarm cancels the one armed by the previous keystroke.
    m_searchAlarm = m_clock.callAfter(searchDebounceMilliseconds, this, [this] { refreshDisplayedContacts(); });
    emit searchTextChanged();
}

void ContactSearchModel::clearSearch()
{
    setSearchText(QString());
    // Cancels the alarm that setSearchText has just armed, so the rows are filtered at once and
    // not again later. If the text was already empty, the setter returns early and this still
    // runs.
    refreshDisplayedContacts();
}

void ContactSearchModel::setSortOrder(const ContactSortOrder &order)
{
    if (order == m_sortOrder)
        return;
    m_sortOrder = order;
    storeContactSortOrder(m_settings, order);
    refreshDisplayedContacts();
    emit sortOrderChanged();
}

void ContactSearchModel::focusSearch()
{
    emit searchFocusRequested();
}

} // namespace kestrelay
