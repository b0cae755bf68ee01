#pragma once

#include <QStringList>

namespace kestrelay {

// The counts a contact import, or copying a saved list into a campaign, reports. Recipients with
// another status than pending, invalid or duplicate are counted in none of the numbers. Not
// stored.
struct ImportSummary
{
    qint64 imported = 0;   // recipients now pending
    qint64 invalid = 0;    // recipients now invalid
    qint64 duplicates = 0; // recipients now duplicate
    qint64 emptyRows = 0;  // empty source rows skipped
    QStringList headers;   // the source file's column headers

    bool operator==(const ImportSummary &) const = default;
};

} // namespace kestrelay
