#pragma once

#include <QString>

namespace kestrelay {

// The counts of one contact-file import into the register. Never stored.
struct ContactLibraryImportOutcome
{
    qint64 newContacts = 0;
    qint64 existingContacts = 0;
    qint64 addedToList = 0;
    qint64 invalid = 0;
    qint64 duplicates = 0;

    bool operator==(const ContactLibraryImportOutcome &) const = default;

    // The sentence the contact library announces, in the interface language.
    QString announcementText() const;
};

} // namespace kestrelay
