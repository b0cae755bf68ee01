#pragma once

#include <QString>

#include <optional>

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

// The import banner's line: the new contacts always, the updated ones when there are any, the
// contacts added to the list whenever a list is named, then the invalid and duplicate rows skipped
// when there are any; joined with " · ".
QString importBannerSummary(const ContactLibraryImportOutcome &outcome, const std::optional<QString> &listName);

} // namespace kestrelay
