/*
 * Words the counts of a contact import in two ways: a summary joined with middle dots and an
 * announcement joined with commas. Both begin with the new contacts, even when there are none, and
 * then go through existing, list, invalid and duplicate counts in that order. They differ in when
 * the list part appears and in how some plurals are chosen.
 */
#include "contacts/ContactLibraryImportOutcome.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace kestrelay {

// Each count in its own text with a singular and a plural form: a summary with several counts
// reads right whichever of them is one.
QString importBannerSummary(const ContactLibraryImportOutcome &outcome, const std::optional<QString> &listName)
{
    // Added without a test, so the summary is never empty.
    QStringList parts{uiPluralText(QT_TRANSLATE_N_NOOP("Kestrelay", "%n nya kontakter"), outcome.newContacts)};
    if (outcome.existingContacts > 0)
        parts.append(uiPluralText(QT_TRANSLATE_N_NOOP("Kestrelay", "%n uppdaterades"), outcome.existingContacts));
    // The presence of a name decides here, not the count: an import into a list that added nobody
    // still reports its zero.
    if (listName)
        parts.append(
            uiPluralFormat(QT_TRANSLATE_N_NOOP("Kestrelay", "%n tillagda i %@"), outcome.addedToList, {*listName}));
    if (outcome.invalid > 0)
        parts.append(uiPluralText(QT_TRANSLATE_N_NOOP("Kestrelay", "%n ogiltiga hoppades över"), outcome.invalid));
    if (outcome.duplicates > 0)
        parts.append(uiPluralText(QT_TRANSLATE_N_NOOP("Kestrelay", "%n dubbletter hoppades över"), outcome.duplicates));
    // With 3 new, 2 invalid, no list and the rest zero, the Swedish text is "3 nya kontakter · 2
    // ogiltiga hoppades över".
    return parts.join(u" · "_s);
}

QString ContactLibraryImportOutcome::announcementText() const
{
    QStringList parts;
    // Singular and plural are separate texts chosen by the comparison with 1, so zero takes the
    // plural one.
    parts.append(newContacts == 1 ? uiText(QT_TRANSLATE_NOOP("Kestrelay", "1 ny kontakt"))
                                  : uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "%lld nya kontakter"), {newContacts}));
    if (existingContacts > 0) {
        parts.append(existingContacts == 1
                         ? uiText(QT_TRANSLATE_NOOP("Kestrelay", "1 befintlig kontakt"))
                         : uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "%lld befintliga kontakter"), {existingContacts}));
    }
    // No list name is at hand here, so the count alone decides and a zero is left out.
    if (addedToList > 0)
        parts.append(uiPluralText(QT_TRANSLATE_N_NOOP("Kestrelay", "%n tillagda i listan"), addedToList));
    if (invalid > 0)
        parts.append(uiPluralText(QT_TRANSLATE_N_NOOP("Kestrelay", "%n ogiltiga hoppades över"), invalid));
    if (duplicates > 0) {
        parts.append(duplicates == 1
                         ? uiText(QT_TRANSLATE_NOOP("Kestrelay", "1 dubblett hoppades över"))
                         : uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "%lld dubbletter hoppades över"), {duplicates}));
    }
    return parts.join(u", "_s);
}

} // namespace kestrelay
