#pragma once

#include "model/Recipient.h"

#include <QString>

// What the recipient picker shows of a recipient and how its search matches. Pure functions,
// any thread.

namespace kestrelay {

class ReviewRecipientSearch
{
public:
    // The name trimmed; the e-mail address as stored when the name is blank.
    static QString displayName(const Recipient &recipient);
    // Company and e-mail address as stored, the empty ones left out, joined with " · ".
    static QString detailLine(const Recipient &recipient);

    // Whether the name, the e-mail address or the company contains the search text, ignoring
    // case but not accents ("e" does not find "é", in either Unicode form). Nothing is trimmed:
    // a search of spaces looks for spaces. Every recipient matches an empty search.
    static bool matches(const Recipient &recipient, const QString &searchText);

    // Whether `text` contains `part`, ignoring case but not accents: both compared in their
    // composed form, and a match counts only where it starts and ends between two characters
    // as a reader sees them, so a plain letter never matches the base of an accented one.
    static bool containsIgnoringCase(const QString &text, const QString &part);
};

} // namespace kestrelay
