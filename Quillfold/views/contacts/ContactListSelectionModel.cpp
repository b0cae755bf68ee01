/*
 * Selection changes meet in followSelection(), which compares the id now selected with the last
 * one it handled, stores the draft under its own list and only then loads the new name. Typing
 * replaces one alarm, and the paths that end editing go through commitListNameDraft(), which looks
 * the list up afresh before it renames. Document changes are passed on when they touch the
 * followed list, but do not alter the draft.
 */
#include "views/contacts/ContactListSelectionModel.h"

#include "foundation/TextRules.h"
#include "platform/Clock.h"
#include "store/ContactLibraryDocument.h"

#include <QCoreApplication>

namespace kestrelay {

ContactListSelectionModel::ContactListSelectionModel(ContactLibraryDocument &document, Clock &clock,
                                                     std::optional<ContactListSelection> external,
                                                     int createListRequest, QObject *parent)
    : QObject(parent)
    , m_document(document)
    , m_clock(clock)
    , m_external(std::move(external))
    , m_createListRequest(createListRequest)
    , m_localSelectedListID(m_external ? m_external->get() : std::nullopt)
{
    // Recorded before any signal is connected, so followSelection() treats the opening selection
    // as handled and reports only later changes.
    m_followedListID = selectedListID();
    resetListNameDraft(m_followedListID);
    connect(&m_document, &ContactLibraryDocument::changed, this, &ContactListSelectionModel::documentChanged);
    if (QCoreApplication *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this,
                &ContactListSelectionModel::applicationWillTerminate);
}

ContactListSelectionModel::~ContactListSelectionModel()
{
    // A blank draft still makes this emit listNameDraftChanged(), so receivers must cope with a
    // model that is being destroyed.
    commitListNameDraft();
    m_listNameAlarm.reset();
}

std::optional<QUuid> ContactListSelectionModel::selectedListID() const
{
    // An external selection that holds none falls back to the local id; selectList() therefore
    // writes the same value to both.
    if (m_external) {
        if (const std::optional<QUuid> external = m_external->get())
            return external;
    }
    return m_localSelectedListID;
}

std::optional<ContactList> ContactListSelectionModel::selectedList() const
{
    const std::optional<QUuid> listID = selectedListID();
    return listID ? m_document.list(*listID) : std::nullopt;
}

void ContactListSelectionModel::selectList(const std::optional<QUuid> &listID)
{
    // Both copies are written before following, because followSelection() reads the id back. If
    // set() leads to externalSelectionChanged(), that nested call does the work and the outer one
    // returns early.
    m_localSelectedListID = listID;
    if (m_external)
        m_external->set(listID);
    followSelection();
}

void ContactListSelectionModel::externalSelectionChanged()
{
    followSelection();
}

void ContactListSelectionModel::followSelection()
{
    const std::optional<QUuid> listID = selectedListID();
    if (listID == m_followedListID)
        return;
    // The draft still names the list that was selected.
    commitListNameDraft();
    m_followedListID = listID;
    resetListNameDraft(listID);
    emit selectedListChanged();
}

void ContactListSelectionModel::setCreateListRequest(int request)
{
    // Opened with 3, another 3 does nothing, 4 makes one list and a second 4 makes none.
    if (request == m_createListRequest)
        return;
    m_createListRequest = request;
    const QUuid listID = m_document.createList();
    selectList(listID);
    // selectList() loads the name only if the id was not yet followed; this covers both cases
    // before the field takes focus.
    resetListNameDraft(listID);
    focusListNameField();
}

void ContactListSelectionModel::documentChanged(const ContactLibraryChange &change)
{
    if (m_followedListID && change.lists.touches(*m_followedListID))
        emit selectedListEdited();
}

void ContactListSelectionModel::setListNameDraft(const QString &text)
{
    if (text == m_listNameDraft)
        return;
    m_listNameDraft = text;
    m_listNameAlarm.reset();
    // Without a list the text stays as the draft, but no alarm is set.
    if (const std::optional<QUuid> listID = m_listNameDraftListID) {
        // Only the text typed last, for the list it was typed for, is stored.
        m_listNameAlarm = m_clock.callAfter(listNameCommitMilliseconds, this, [this, listID, text] {
            m_listNameAlarm.reset();
            if (m_listNameDraftListID == listID && m_listNameDraft == text)
                commitListNameDraft();
        });
    }
    emit listNameDraftChanged();
}

void ContactListSelectionModel::commitListNameDraft()
{
    m_listNameAlarm.reset();
    const std::optional<ContactList> list =
        m_listNameDraftListID ? m_document.list(*m_listNameDraftListID) : std::nullopt;
    if (!list)
        return;
    if (isBlank(m_listNameDraft)) {
        m_listNameDraft = list->name;
        emit listNameDraftChanged();
        return;
    }
    if (m_listNameDraft != list->name)
        m_document.renameList(list->id, m_listNameDraft);
}

void ContactListSelectionModel::resetListNameDraft(const std::optional<QUuid> &listID)
{
    // A pending alarm belongs to the list being left, so a caller that wants its text stored
    // commits first.
    m_listNameAlarm.reset();
    m_listNameDraftListID = listID;
    const std::optional<ContactList> list = listID ? m_document.list(*listID) : std::nullopt;
    m_listNameDraft = list ? list->name : QString();
    emit listNameDraftChanged();
}

void ContactListSelectionModel::setListNameFocused(bool focused)
{
    if (focused == m_listNameFocused)
        return;
    m_listNameFocused = focused;
    if (!focused)
        commitListNameDraft();
}

void ContactListSelectionModel::focusListNameField()
{
    emit listNameFocusRequested();
}

void ContactListSelectionModel::applicationWillTerminate()
{
    // The rename must come before saveNow(), or the last typed name would miss that write.
    commitListNameDraft();
    m_document.saveNow();
}

} // namespace kestrelay
