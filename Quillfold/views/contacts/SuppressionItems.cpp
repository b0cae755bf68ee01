/*
 * Turns the two address lists of a selection into menu items, and words the question put before
 * sending is allowed again. The sizes of the lists decide which items exist: addresses to add give
 * an add item, listed ones an allow item, and neither gives a disabled add item without addresses.
 */
#include "views/contacts/SuppressionItems.h"

#include "foundation/Localization.h"

namespace kestrelay {

SuppressionItems SuppressionItems::of(const SuppressionCandidates &candidates)
{
    SuppressionItems items;
    const qsizetype toAdd = candidates.toAdd.size();
    const qsizetype listed = candidates.alreadySuppressed.size();
    const QString plainAdd = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Lägg i Skicka inte"));
    if (toAdd > 0) {
        QString title = plainAdd;
        // Counts appear only when both items are offered, to tell the two shares apart. With 2 to
        // add and 1 listed the titles say 2 and 1; with 2 to add and none listed the plain title
        // stays.
        if (listed > 0)
            title = toAdd == 1 ? uiText(QT_TRANSLATE_NOOP("Kestrelay", "Lägg 1 adress i Skicka inte"))
                               : uiText(QT_TRANSLATE_NOOP("Kestrelay", "Lägg %1 adresser i Skicka inte")).arg(toAdd);
        items.add = SuppressionItem{
            title, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kestrelay hoppar över adresserna i alla utskick")), true,
            candidates.toAdd};
    } else if (listed == 0) {
        // No selected contact has a valid address: the item shows what is missing, disabled.
        items.add = SuppressionItem{.title = plainAdd, .enabled = false};
    }
    if (listed > 0) {
        QString title = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Tillåt utskick igen…"));
        if (toAdd > 0)
            title = listed == 1
                ? uiText(QT_TRANSLATE_NOOP("Kestrelay", "Tillåt utskick till 1 adress igen…"))
                : uiText(QT_TRANSLATE_NOOP("Kestrelay", "Tillåt utskick till %1 adresser igen…")).arg(listed);
        items.allow = SuppressionItem{
            title, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Tillåt utskick till de valda adresserna igen")), true,
            candidates.alreadySuppressed};
    }
    return items;
}

QString allowanceConfirmationTitle(qsizetype count)
{
    // Only 1 takes the singular; every other count, 0 included, gets the plural text with the
    // number filled in.
    if (count == 1)
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Tillåta utskick till 1 adress igen?"));
    return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Tillåta utskick till %1 adresser igen?")).arg(count);
}

QString allowanceConfirmationMessage(qsizetype count)
{
    if (count == 1)
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Adressen kan då tas med i utskick igen."));
    return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Adresserna kan då tas med i utskick igen."));
}

} // namespace kestrelay
