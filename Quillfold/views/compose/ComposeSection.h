#pragma once

#include "views/compose/ComposeAttentionTarget.h"

#include <QHashFunctions>
#include <QString>

// The four sections of the compose step ("Skriv"), in the order the screen shows them. A section
// is the identity the screen scrolls to and the unit that opens and closes in the one-column
// arrangement. SenderSelectionMode says whether the sender section offers one sender or several.

namespace kestrelay {

enum class ComposeSection { message, sender, recipients, attachments };

inline constexpr ComposeSection allComposeSections[] = {ComposeSection::message, ComposeSection::sender,
                                                        ComposeSection::recipients, ComposeSection::attachments};

enum class SenderSelectionMode { single, multiple };

// The section a workspace request leads to: the one of the same name.
ComposeSection composeSection(ComposeAttentionTarget target);

// The case names, for logs and test output.
QString toString(ComposeSection section);
QString toString(SenderSelectionMode mode);

inline size_t qHash(ComposeSection section, size_t seed = 0)
{
    return ::qHash(int(section), seed);
}

} // namespace kestrelay
