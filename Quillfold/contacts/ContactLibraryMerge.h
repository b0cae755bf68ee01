#pragma once

#include "contacts/ContactList.h"
#include "contacts/SavedContact.h"

#include <QList>
#include <QStringList>

namespace kestrelay {

struct Recipient;

// The register and the target list after a merge. Never stored.
struct ContactLibraryMergeResult
{
    QList<SavedContact> contacts; // the whole register, in register order
    ContactList list;             // the target list
    qint64 insertedCount = 0;     // contacts the merge created
    qint64 updatedCount = 0;      // recipients that overwrote a matched contact
};

// Folds recipients into the register and into one list. A pure function of its arguments; the
// campaign store calls it on the main thread and publishes the result. Two callers:
//  - an import of a contact file: the reviewed rows, the import's custom field names, the chosen
//    (or a temporary) list, `updateExisting` true;
//  - adding a campaign's recipients to a saved list: all its recipients, its non-blank custom
//    field names, that list, `updateExisting` false.
//
// Recipients whose status is sample, invalid or duplicate are skipped (they still count when a
// fresh list's columns are chosen). Every other recipient is matched on its address, trimmed and
// lower-cased; the first contact of the register with that address is its contact, and an empty
// address matches nothing.
//  - A match with `updateExisting` takes over the recipient's non-blank name, e-mail, company,
//    trimmed preferred sender and non-blank fields (under the contact's matching key), and gets
//    `now` as `updatedAt`; it counts in `updatedCount` even when nothing changed. Blank values
//    never erase anything. When two of a recipient's field names land on one key of the contact,
//    the first name in code-point order wins. Without `updateExisting` the contact stays as it is.
//  - Otherwise a new contact is appended to the register with the recipient's values as given
//    (all fields, blank ones included; the preferred sender trimmed and lower-cased) and `now` as
//    both dates; later recipients of the same merge with its address match it.
//  - The contact joins the list at its end unless it is a member already.
// The list gains the custom field names whose folded names it lacks. A fresh list (no members, no
// custom field names, visible columns present and empty, as the store creates it) gets its first
// visible columns from what the recipients carry: "Förnamn", "Efternamn", the custom field names,
// "Företag", "Avsändare". The list's `updatedAt` becomes `now` even when nothing else changed.
//
// Matching goes through a hash of addresses and membership through a set of identifiers, both
// built once per call: linear in the sizes of the register, the list and the recipients. Pass
// `contacts` and `list` as rvalues (std::move) to avoid copying the register.
ContactLibraryMergeResult mergeImportedRecipients(const QList<Recipient> &recipients,
                                                  const QStringList &customFieldNames, QList<SavedContact> contacts,
                                                  ContactList list, bool updateExisting, Timestamp now);

} // namespace kestrelay
