#pragma once

#include <QString>

#include <optional>

// What the contact library shows when it has no rows to show, and the ways out of it: a search
// that found nothing, an empty list (with or without contacts in the register to add), an empty
// register, or no contacts and no lists at all (then saving the campaign's recipients is offered
// when it has real ones). Pure: the screen turns the actions into calls.

namespace kestrelay {

enum class LibraryEmptyAction {
    clearSearch,
    importFile,
    addExistingContacts,
    addBlankContactToList,
    addNewContact,
    // The same as addNewContact, titled for a first start.
    addContactManually,
    saveCampaignRecipientsAsList,
};

struct LibraryEmptyState
{
    QString symbol;
    QString title;
    QString message;
    LibraryEmptyAction primary;
    std::optional<LibraryEmptyAction> secondary;
    bool operator==(const LibraryEmptyState &) const = default;
};

struct LibraryEmptyStateInput
{
    bool hasDisplayedContacts = false;
    QString searchText;
    bool isListSelected = false;
    bool registerHasContacts = false;
    bool storeHasListsOrContacts = false;
    bool campaignHasRealRecipients = false;
};

// None while there are rows to show.
std::optional<LibraryEmptyState> emptyStateFor(const LibraryEmptyStateInput &input);
// The button title of an action, in the interface language.
QString libraryEmptyActionTitle(LibraryEmptyAction action);

} // namespace kestrelay
