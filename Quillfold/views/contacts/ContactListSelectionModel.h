#pragma once

#include "contacts/ContactList.h"

#include <QObject>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

// Which list the contact library shows, and its name as the user types it in the header. The
// selection is the caller's when it keeps one (the window's navigation), else the screen's own.
// A typed name is stored 0.3 s after the last keystroke on the injected clock, and at once when
// the field loses focus, another list is selected, the screen goes away or the application
// quits; a blank name gets the stored one back instead. GUI thread only; the document and the
// clock outlive the model.

namespace kestrelay {

class Clock;
class ClockAlarm;
class ContactLibraryDocument;
struct ContactLibraryChange;

// A list selection kept by someone else (the window's navigation).
struct ContactListSelection
{
    std::function<std::optional<QUuid>()> get;
    std::function<void(const std::optional<QUuid> &)> set;
};

class ContactListSelectionModel : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 listNameCommitMilliseconds = 300;

    // `createListRequest` is the caller's counter as the screen opens: only a later value makes a
    // list.
    ContactListSelectionModel(ContactLibraryDocument &document, Clock &clock,
                              std::optional<ContactListSelection> external, int createListRequest,
                              QObject *parent = nullptr);
    // The screen goes away: the typed name is stored.
    ~ContactListSelectionModel() override;

    std::optional<QUuid> selectedListID() const;
    // None when nothing is selected or the selected list no longer exists.
    std::optional<ContactList> selectedList() const;
    // Selects through the caller's selection when there is one.
    void selectList(const std::optional<QUuid> &listID);
    // The caller's selection may have changed.
    void externalSelectionChanged();
    // A value other than the last one makes a new list, selects it and asks for its name field.
    void setCreateListRequest(int request);

    // --- The name as typed
    const QString &listNameDraft() const { return m_listNameDraft; }
    const std::optional<QUuid> &listNameDraftListID() const { return m_listNameDraftListID; }
    bool hasPendingListNameCommit() const { return m_listNameAlarm != nullptr; }
    // A keystroke: stored after the pause unless another one comes first.
    void setListNameDraft(const QString &text);
    // Stores the draft as typed when it differs; a blank draft gets the stored name back instead.
    void commitListNameDraft();
    bool isListNameFocused() const { return m_listNameFocused; }
    // Losing the focus stores the typed name.
    void setListNameFocused(bool focused);
    void focusListNameField();

    // The application is about to quit: the typed name is stored and the store written now.
    void applicationWillTerminate();

signals:
    // Another list, or none, is selected.
    void selectedListChanged();
    // The selected list's name, members or columns changed, or it came or went, without another
    // list being selected.
    void selectedListEdited();
    void listNameDraftChanged();
    // The screen should move the keyboard focus to the name field and select its whole text.
    void listNameFocusRequested();

private:
    void documentChanged(const ContactLibraryChange &change);
    // Reacts to a new selected list id: stores the old draft and takes the new name.
    void followSelection();
    // The draft becomes the name of that list (or "").
    void resetListNameDraft(const std::optional<QUuid> &listID);

    ContactLibraryDocument &m_document;
    Clock &m_clock;
    std::optional<ContactListSelection> m_external;
    int m_createListRequest;
    std::optional<QUuid> m_localSelectedListID;
    std::optional<QUuid> m_followedListID;
    QString m_listNameDraft;
    std::optional<QUuid> m_listNameDraftListID;
    std::unique_ptr<ClockAlarm> m_listNameAlarm;
    bool m_listNameFocused = false;
};

} // namespace kestrelay
