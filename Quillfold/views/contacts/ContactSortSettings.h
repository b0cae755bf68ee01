#pragma once

#include "views/contacts/ContactViewProjection.h"

// The contact table's sort, kept across starts in the user defaults as a field
// ("kestrelay.contactSortField": "email", anything else meaning the name) and a direction
// ("kestrelay.contactSortAscending": a Boolean, anything else meaning ascending).

namespace kestrelay {

class SettingsStore;

inline constexpr char contactSortFieldKey[] = "kestrelay.contactSortField";
inline constexpr char contactSortAscendingKey[] = "kestrelay.contactSortAscending";

// Exactly one comparator.
ContactSortOrder contactSortOrderFromDefaults(const SettingsStore &defaults);
// Writes the first comparator's field and direction; an empty order writes nothing.
void storeContactSortOrder(SettingsStore &defaults, const ContactSortOrder &order);

} // namespace kestrelay
