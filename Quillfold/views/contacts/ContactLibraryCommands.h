#pragma once

#include <functional>

namespace kestrelay {

// What the contact library offers the menus while it is shown: import a contact file, focus the
// search field, open the editor of the one selected contact (disabled unless exactly one is).
// Importing is off while an import is under way.
struct ContactLibraryCommands
{
    std::function<void()> importContacts;
    std::function<void()> focusSearch;
    std::function<void()> editSelectedContact;
    bool canEditSelectedContact = false;
    bool canImportContacts = true;
};

} // namespace kestrelay
