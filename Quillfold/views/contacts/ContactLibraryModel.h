#pragma once

#include "model/Campaign.h"
#include "model/ImportSummary.h"
#include "platform/Clock.h"
#include "views/contacts/ContactLibraryCommands.h"
#include "views/contacts/ContactProjectionModel.h"
#include "views/contacts/ContactRemovalUndo.h"
#include "views/contacts/LibraryEmptyState.h"
#include "views/contacts/SuppressionItems.h"

#include <QObject>
#include <QSet>
#include <QUuid>

#include <array>
#include <functional>
#include <memory>
#include <optional>

// The state of one contact library screen and its reactions, without widgets: which list is
// shown (the caller's selection when it keeps one), the search text and its debounce, the sort
// and its settings, the selected rows, the contact editor request, the sheets and alerts shown,
// and the list name as the user types it. The screen's widgets read it and call it; the store
// does every change of contacts and lists.
//
// Delays run on the injected clock: the search re-filters 0.14 s after the last keystroke, a
// typed list name is stored 0.3 s after the last one (and at once when the field loses focus,
// the list changes, the screen goes away or the application quits); a rebuild or a sort change
// supersedes a pending search; the undo banner of a removal goes 7 s after the removal (a newer
// removal replaces it and starts the 7 s again). GUI thread only; store, settings and clock
// outlive the model.

namespace kestrelay {

class AccessibilityPreferences;
class FileRevealer;
class Announcer;
class CampaignStore;
class SettingsStore;
class StoreChange;

// A list selection kept by someone else (the window's navigation).
struct ContactListSelection
{
    std::function<std::optional<QUuid>()> get;
    std::function<void(const std::optional<QUuid> &)> set;
};

enum class ContactLibrarySheet { fieldManager, contactPicker, importer, importGuide, suppressionList };

class ContactLibraryModel : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 searchDebounceMilliseconds = 140;
    static constexpr qint64 listNameCommitMilliseconds = 300;
    static constexpr qint64 removalUndoMilliseconds = 7000;

    struct Inputs
    {
        Inputs(CampaignStore &store, SettingsStore &settings, Clock &clock, Announcer &announcer)
            : store(store)
            , settings(settings)
            , clock(clock)
            , announcer(announcer)
        {}

        CampaignStore &store;
        SettingsStore &settings;
        Clock &clock;
        // Says the outcomes of the screen's actions to assistive technology.
        Announcer &announcer;
        // The campaign the screen works for, and its title for the campaign bars.
        std::optional<QUuid> campaignID;
        QString campaignTitle;
        // When given, it is the screen's list selection.
        std::optional<ContactListSelection> externalSelectedListID;
        // The campaign may not take recipient changes.
        bool isCampaignLocked = false;
        // The screen was opened to pick a list for the campaign.
        bool campaignSelectionMode = false;
        // Every later change of the counter makes a new list.
        int createListRequest = 0;
        // After a list was applied to the campaign, and the selection bar's "Avbryt".
        std::function<void()> done;
        std::function<void(const ImportSummary &)> applied = [](const ImportSummary &) {};
        // Reduced motion shows and hides the screen's banners without animation; none: animated.
        const AccessibilityPreferences *accessibility = nullptr;
        // Shows a saved file (the CSV template) in the file manager; none: its folder is opened.
        FileRevealer *revealer = nullptr;
    };

    explicit ContactLibraryModel(Inputs inputs, QObject *parent = nullptr);
    // The screen goes away: the typed list name is stored, pending work dropped.
    ~ContactLibraryModel() override;

    const Inputs &inputs() const { return m_inputs; }
    CampaignStore &store() const { return m_inputs.store; }
    Clock &clock() const { return m_inputs.clock; }
    SettingsStore &settings() const { return m_inputs.settings; }
    Announcer &announcer() const { return m_inputs.announcer; }

    // --- Inputs that change while the screen stays
    void setCampaignTitle(const QString &title);
    void setCampaignLocked(bool locked);
    void setCampaignSelectionMode(bool picking);
    // A value other than the last one makes a new list, selects it and asks for its name field.
    void setCreateListRequest(int request);
    // The caller's selection may have changed.
    void externalSelectionChanged();

    // --- Derived values
    std::optional<QUuid> selectedListID() const;
    // None when nothing is selected or the selected list no longer exists.
    std::optional<ContactList> selectedList() const;
    std::optional<Campaign> campaign() const;
    bool campaignHasRealRecipients() const;
    // Selects through the caller's binding when there is one.
    void selectList(const std::optional<QUuid> &listID);

    // --- Projection
    ContactProjectionModel &projectionModel() { return m_projection; }
    const ContactViewProjection &projection() const { return m_projection.projection(); }
    // Cancels a pending search and rebuilds from `contacts` (the store's when absent).
    void rebuildProjection(const std::optional<QList<SavedContact>> &contacts = std::nullopt);
    // Cancels a pending search and filters and sorts the current context again.
    void refreshDisplayedContacts();

    const QString &searchText() const { return m_searchText; }
    // Re-filters after the debounce.
    void setSearchText(const QString &text);
    bool hasPendingSearch() const { return m_searchAlarm != nullptr; }
    const ContactSortOrder &sortOrder() const { return m_sortOrder; }
    // Stores a non-empty order in the settings and re-sorts at once.
    void setSortOrder(const ContactSortOrder &order);

    // --- Rows and the editor
    const QSet<QUuid> &selectedContactIDs() const { return m_selectedContactIDs; }
    void setSelectedContactIDs(const QSet<QUuid> &ids);
    const std::optional<QUuid> &contactEditorRequest() const { return m_contactEditorRequest; }
    void setContactEditorRequest(const std::optional<QUuid> &contactID);
    // The editor sheet closed, saved or not: the request goes. A contact "Ny kontakt" made that
    // is still blank when its editor is cancelled is deleted again, so no empty contact stays.
    void contactEditorClosed(bool saved);
    bool canEditSelectedContact() const { return m_selectedContactIDs.size() == 1; }
    // With exactly one selected contact still in the register, opens its editor.
    void editSelectedContact();
    // Selects exactly that contact and opens its editor; nothing when it is not in the register.
    void editContact(const QUuid &contactID);
    ContactLibraryCommands commands();
    // What the contact editor offers under "Övriga uppgifter": the shown optional columns, then
    // the context's other field names, one per field.
    QStringList editorFieldNames() const;
    // The register contact the editor request names; none when there is no request or the
    // contact is gone.
    std::optional<SavedContact> contactForEditor() const;

    // --- Sheets and alerts
    bool isShown(ContactLibrarySheet sheet) const;
    void setShown(ContactLibrarySheet sheet, bool shown);
    const std::optional<QString> &importError() const { return m_importError; }
    void setImportError(const std::optional<QString> &message);
    const std::optional<QString> &templateError() const { return m_templateError; }
    void setTemplateError(const std::optional<QString> &message);
    // An import is under way: the import button and command are off until it ends.
    bool canImportContacts() const { return !m_importBusy; }
    void setImportBusy(bool busy);

    // --- Focus
    void focusSearch();
    void focusListNameField();
    bool isListNameFocused() const { return m_listNameFocused; }
    // Losing the focus stores the typed name.
    void setListNameFocused(bool focused);

    // --- The list name as typed
    const QString &listNameDraft() const { return m_listNameDraft; }
    const std::optional<QUuid> &listNameDraftListID() const { return m_listNameDraftListID; }
    bool hasPendingListNameCommit() const { return m_listNameAlarm != nullptr; }
    // A keystroke: stored after the pause unless another one comes first.
    void setListNameDraft(const QString &text);
    // Stores the draft as typed when it differs; a blank draft gets the stored name back instead.
    void commitListNameDraft();
    // The draft becomes the name of that list (or "").
    void resetListNameDraft(const std::optional<QUuid> &listID);

    // --- Columns (the table's optional columns and the columns sheet)
    QStringList visibleOptionalColumnNames() const;
    QStringList suggestedFieldNames() const;
    // "Alla kontakter", or the selected list's name between typographic quotes.
    QString fieldsContextName() const;
    // With a list selected the store changes the list; else the stored columns of all contacts
    // change. Adding throws CustomFieldManagementError.
    void addVisibleField(const QString &name);
    void removeVisibleField(const QString &name);
    void moveVisibleFields(const QList<int> &offsets, int destination);
    // Writes the columns of all contacts as a JSON array.
    void storeAllContactsVisibleColumns(const QStringList &names);

    // --- Header and empty-state actions
    // A blank contact (in the selected list too, if any), the search cleared, its editor opened.
    void addNewContact();
    // A blank contact in that list; no editor.
    void addBlankContactToSelectedList(const QUuid &listID);
    // The campaign's real recipients as a new list, which is then selected.
    void saveCampaignRecipientsAsNewList();
    std::optional<LibraryEmptyState> emptyState() const;

    // The application is about to quit: the typed name is stored and the store written now.
    void applicationWillTerminate();

    // --- Removing contacts, with undo (ContactLibraryRemoval.cpp)
    // Takes those of the contacts that are members of the stored list out of it at once, drops
    // them from the selection and offers the undo; nothing when none is a member.
    void removeFromList(const QSet<QUuid> &contactIDs, const QUuid &listID);
    // Asks for the confirmation of deleting these contacts from the register.
    void requestDeletion(const QSet<QUuid> &contactIDs);
    const QSet<QUuid> &contactDeletionCandidateIDs() const { return m_contactDeletionCandidateIDs; }
    // The confirmation closed without deleting.
    void cancelDeletion();
    // The confirmed deletion, with a snapshot for the undo.
    void deleteFromRegister(const QSet<QUuid> &contactIDs);
    const std::optional<ContactRemovalUndo> &contactRemovalUndo() const { return m_contactRemovalUndo; }
    void showRemovalUndo(const ContactRemovalUndo &undo);
    // The banner's close button: the removal stays.
    void dismissRemovalUndo();
    void undoContactRemoval();
    // What the table's remove action (and the Delete key) does for a set of contacts: takes them
    // out of the selected list, or asks to delete them when no list is selected.
    void removeContacts(const QSet<QUuid> &contactIDs);

    // --- "Skicka inte" (ContactLibrarySuppression.cpp)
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

    // --- A list as the campaign's recipients (ContactLibraryCampaign.cpp)
    // Asks before replacing real recipients; applies at once otherwise.
    void useList(const ContactList &list);
    void applyList(const ContactList &list, bool replace);
    const std::optional<ContactList> &replacementCandidate() const { return m_replacementCandidate; }
    void cancelReplacement();
    // Why a list could not be applied (the campaign started sending meanwhile); its alert shows
    // while it is set, and the screen stays.
    const std::optional<QString> &listUseError() const { return m_listUseError; }
    void clearListUseError();
    // The campaign's real recipients merged into the register and into that list.
    void addCampaignRecipientsToList(const QUuid &listID);
    // "Använd listan" and "Lägg till i utskicket" may be used for the list.
    bool canApplyList(const ContactList &list) const;

signals:
    void inputsChanged();
    void selectedListChanged();
    void projectionChanged();
    void searchTextChanged();
    void sortOrderChanged();
    void selectedContactIDsChanged();
    void contactEditorRequestChanged();
    void sheetsChanged();
    void alertsChanged();
    void listNameDraftChanged();
    // The stored columns of all contacts changed (a list's columns change in the store).
    void columnsChanged();
    // The store's contacts, lists or campaigns changed (what the header shows).
    void storeContentChanged();
    // canEditSelectedContact or another command value changed.
    void commandsChanged();
    // The screen should move the keyboard focus (the name field also selects its whole text).
    void searchFocusRequested();
    void listNameFocusRequested();
    // The undo banner came or went; `animated` unless it was closed by hand or motion is reduced.
    void removalUndoChanged(bool animated);
    void suppressedEmailsChanged();

private:
    void storeChanged(const StoreChange &change);
    // Reacts to a new selected list id: stores the old draft, clears the rows, takes the new name.
    void followSelection();
    void rebuildWhenScopeChanged();
    std::optional<ContactList> listWithID(const std::optional<QUuid> &listID) const;
    std::optional<SavedContact> contactWithID(const QUuid &contactID) const;
    bool animates() const;
    void clearRemovalUndo(bool animated);
    // A list removal's banner goes when its list is deleted: there is nothing to give back to.
    void dropUndoOfDeletedList();

    Inputs m_inputs;
    std::optional<QUuid> m_localSelectedListID;
    std::optional<QUuid> m_followedListID;
    ContactListProjectionInput m_projectionInput;
    QString m_searchText;
    ContactSortOrder m_sortOrder;
    ContactProjectionModel m_projection;
    std::unique_ptr<ClockAlarm> m_searchAlarm;
    QSet<QUuid> m_selectedContactIDs;
    std::optional<QUuid> m_contactEditorRequest;
    // The blank contact "Ny kontakt" made, while its editor is open.
    std::optional<QUuid> m_newContactID;
    std::array<bool, 5> m_shownSheets{};
    std::optional<QString> m_importError;
    std::optional<QString> m_templateError;
    bool m_importBusy = false;
    QString m_listNameDraft;
    std::optional<QUuid> m_listNameDraftListID;
    std::unique_ptr<ClockAlarm> m_listNameAlarm;
    bool m_listNameFocused = false;
    QSet<QUuid> m_contactDeletionCandidateIDs;
    std::optional<ContactRemovalUndo> m_contactRemovalUndo;
    std::unique_ptr<ClockAlarm> m_removalUndoAlarm;
    QSet<QString> m_suppressedEmails;
    QStringList m_allowanceCandidateEmails;
    std::optional<ContactList> m_replacementCandidate;
    std::optional<QString> m_listUseError;
};

} // namespace kestrelay
