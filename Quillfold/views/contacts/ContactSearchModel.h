#pragma once

#include "views/contacts/ContactProjectionModel.h"

#include <QObject>

#include <memory>

// What the contact library's table shows of the selected list (or of the whole register): the
// search text and its debounce, the sort and its settings, and the projection they make. The
// projection follows the register's contacts as they change (in place where only some were edited
// or added), and is built again when the selected list's scope changes (another list, other
// members); a search or sort only filters and orders it again.
//
// The search re-filters 0.14 s after the last keystroke on the injected clock; a rebuild or a sort
// change supersedes a pending search. GUI thread only; the document, settings and clock outlive
// the model.

namespace kestrelay {

class Clock;
class ClockAlarm;
class ContactLibraryDocument;
class ContactListSelectionModel;
class SettingsStore;
struct ContactLibraryChange;

class ContactSearchModel : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 searchDebounceMilliseconds = 140;

    ContactSearchModel(ContactLibraryDocument &document, ContactListSelectionModel &selection, SettingsStore &settings,
                       Clock &clock, QObject *parent = nullptr);
    ~ContactSearchModel() override;

    ContactProjectionModel &projectionModel() { return m_projection; }
    const ContactViewProjection &projection() const { return m_projection.projection(); }
    // Cancels a pending search and rebuilds from `contacts` (the register's when absent).
    void rebuildProjection(const std::optional<QList<SavedContact>> &contacts = std::nullopt);
    // Cancels a pending search and filters and sorts the current context again.
    void refreshDisplayedContacts();

    const QString &searchText() const { return m_searchText; }
    // Re-filters after the debounce.
    void setSearchText(const QString &text);
    // Empties the search field and shows every contact in scope at once.
    void clearSearch();
    bool hasPendingSearch() const { return m_searchAlarm != nullptr; }
    const ContactSortOrder &sortOrder() const { return m_sortOrder; }
    // Stores a non-empty order in the settings and re-sorts at once.
    void setSortOrder(const ContactSortOrder &order);
    // Asks the screen to move the keyboard focus to the search field.
    void focusSearch();

signals:
    // After every rebuild and every new filtering.
    void projectionChanged();
    void searchTextChanged();
    void sortOrderChanged();
    void searchFocusRequested();

private:
    void documentChanged(const ContactLibraryChange &change);
    void rebuildWhenScopeChanged();

    ContactLibraryDocument &m_document;
    ContactListSelectionModel &m_selection;
    SettingsStore &m_settings;
    Clock &m_clock;
    ContactListProjectionInput m_projectionInput;
    QString m_searchText;
    ContactSortOrder m_sortOrder;
    ContactProjectionModel m_projection;
    std::unique_ptr<ClockAlarm> m_searchAlarm;
};

} // namespace kestrelay
