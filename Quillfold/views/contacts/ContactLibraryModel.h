#pragma once

#include "contacts/SavedContact.h"
#include "views/contacts/ContactLibraryCommands.h"
#include "views/contacts/ContactPickerModel.h"
#include "views/contacts/LibraryEmptyState.h"

#include <QObject>
#include <QSet>
#include <QUuid>

#include <array>
#include <optional>

// The contact library screen's own state beside its lists, search, columns, removals, "Skicka
// inte" and campaign: the selected rows, the contact editor request and its save, the sheets
// shown, the import's alerts and whether an import is under way, what the empty state offers,
// and the commands the menus reach. Without widgets; the screen's widgets read it and call it,
// and every change of contacts goes through the library's document. GUI thread only; what it is
// given outlives it.

namespace kestrelay {

class ContactCampaignPickerModel;
class ContactColumnsModel;
class ContactLibraryDocument;
class ContactListSelectionModel;
class ContactSearchModel;
struct ContactLibraryChange;
struct ContactList;

enum class ContactLibrarySheet { fieldManager, contactPicker, importer, importGuide, suppressionList };

class ContactLibraryModel : public QObject
{
    Q_OBJECT

public:
    ContactLibraryModel(ContactLibraryDocument &document, ContactListSelectionModel &selection,
                        ContactSearchModel &search, const ContactColumnsModel &columns,
                        ContactCampaignPickerModel &picker, QObject *parent = nullptr);

    // --- Rows. Another list clears them.
    const QSet<QUuid> &selectedContactIDs() const { return m_selectedContactIDs; }
    void setSelectedContactIDs(const QSet<QUuid> &ids);

    // --- The contact editor
    const std::optional<QUuid> &contactEditorRequest() const { return m_contactEditorRequest; }
    void setContactEditorRequest(const std::optional<QUuid> &contactID);
    // The register contact the editor request names; none when there is no request or the
    // contact is gone.
    std::optional<SavedContact> contactForEditor() const;
    // What the contact editor offers under "Övriga uppgifter": the shown optional columns, then
    // the context's other field names, one per field.
    QStringList editorFieldNames() const;
    // The editor's "Spara".
    void saveContact(const SavedContact &contact);
    // The editor sheet closed, saved or not: the request goes. A contact "Ny kontakt" made that
    // is still blank when its editor is cancelled is deleted again, so no empty contact stays.
    void contactEditorClosed(bool saved);
    bool canEditSelectedContact() const { return m_selectedContactIDs.size() == 1; }
    // With exactly one selected contact still in the register, opens its editor.
    void editSelectedContact();
    // Selects exactly that contact and opens its editor; nothing when it is not in the register.
    void editContact(const QUuid &contactID);

    // --- "Lägg till befintliga": the register's contacts that are not members of the list, and
    // the picker's choice added to it.
    ContactPickerModel contactPicker(const ContactList &list) const;
    void addToList(const QSet<QUuid> &contactIDs, const QUuid &listID);

    // --- Header and empty-state actions
    // A blank contact (in the selected list too, if any), the search cleared, its editor opened.
    void addNewContact();
    // A blank contact in that list; no editor.
    void addBlankContactToSelectedList(const QUuid &listID);
    std::optional<LibraryEmptyState> emptyState() const;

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

    ContactLibraryCommands commands();

signals:
    void selectedContactIDsChanged();
    void contactEditorRequestChanged();
    void sheetsChanged();
    void alertsChanged();
    // canEditSelectedContact or another command value changed.
    void commandsChanged();
    // emptyState() differs from what it was when last announced.
    void emptyStateChanged();

private:
    void followEmptyState();

    ContactLibraryDocument &m_document;
    ContactListSelectionModel &m_selection;
    ContactSearchModel &m_search;
    const ContactColumnsModel &m_columns;
    ContactCampaignPickerModel &m_picker;
    QSet<QUuid> m_selectedContactIDs;
    std::optional<QUuid> m_contactEditorRequest;
    // The blank contact "Ny kontakt" made, while its editor is open.
    std::optional<QUuid> m_newContactID;
    std::array<bool, 5> m_shownSheets{};
    std::optional<QString> m_importError;
    std::optional<QString> m_templateError;
    bool m_importBusy = false;
    std::optional<LibraryEmptyState> m_emptyState;
};

} // namespace kestrelay
