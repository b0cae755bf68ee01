#pragma once

#include "contacts/ContactList.h"
#include "model/ImportSummary.h"

#include <QString>

#include <optional>

// The texts of the compose step's recipient list section, in the interface language. Singular
// and plural are separate texts, not plural forms of one.

namespace kestrelay::RecipientListTexts {

// "1 kontakt", else "%lld kontakter" (0 included).
QString contactCount(qint64 count);
// A list as the picker offers it: its name, " · ", its number of contacts.
QString listOption(const ContactList &list);
// "%n mottagare redo", singular or plural by the count.
QString readyCount(qint64 pendingCount);
// What the last copy of a list left out: "1 ogiltig adress" or "%lld ogiltiga adresser" and "1
// dubblett" or "%lld dubbletter", joined by " och " inside "%@ hoppades över.". Nothing when there
// is no summary or it skipped nothing; its other counts are not shown.
std::optional<QString> skippedLine(const std::optional<ImportSummary> &summary);

} // namespace kestrelay::RecipientListTexts
