/*
 * Builds the user-visible texts for removals, the undo and the deletion confirmation. The
 * functions work from their arguments alone, pick a whole sentence where there is a separate
 * singular, and fill in the count or the name. The sentences stay whole as literals inside
 * QT_TRANSLATE_NOOP because the translation tools collect them from the source.
 */
#include "views/contacts/ContactRemovalUndo.h"

#include "foundation/Localization.h"
#include "foundation/OutsideText.h"

using namespace Qt::StringLiterals;

namespace kestrelay {

QString listRemovalBannerText(qsizetype count)
{
    if (count == 1)
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kontakten togs bort från listan"));
    return uiText(QT_TRANSLATE_NOOP("Kestrelay", "%1 kontakter togs bort från listan")).arg(count);
}

QString listRemovalAnnouncement(qsizetype count)
{
    return uiText(QT_TRANSLATE_NOOP("Kestrelay", "%1 kontakter togs bort från listan. Åtgärden kan ångras."))
        .arg(count);
}

QString deletionBannerText(qsizetype count)
{
    if (count == 1)
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kontakten raderades"));
    return uiText(QT_TRANSLATE_NOOP("Kestrelay", "%1 kontakter raderades")).arg(count);
}

QString deletionAnnouncement(qsizetype count)
{
    return uiText(QT_TRANSLATE_NOOP("Kestrelay", "%1 kontakter raderades. Åtgärden kan ångras.")).arg(count);
}

QString removalUndoneAnnouncement()
{
    return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Raderingen ångrades."));
}

QString deletionConfirmationTitle(const QSet<QUuid> &contactIDs)
{
    if (contactIDs.size() == 1)
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Radera kontakten?"));
    return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Radera kontakterna?"));
}

QString deletionConfirmationMessage(const QSet<QUuid> &contactIDs, const QList<SavedContact> &contacts)
{
    if (contactIDs.size() == 1) {
        // The size check makes this dereference valid: the set holds exactly one ID.
        const QUuid id = *contactIDs.cbegin();
        for (const SavedContact &contact : contacts) {
            // A single arg() call does not scan what it inserts, so a “%1” within a name is not
            // replaced.
            if (contact.id == id)
                return uiText(QT_TRANSLATE_NOOP("Kestrelay",
                                                "“%1” tas bort från kontaktregistret och alla sparade "
                                                "listor. Befintliga utskick påverkas inte."))
                    .arg(outsideText(contact.displayName()));
        }
    }
    // Reached with several IDs, with none, or when the one ID matches no contact. The number is
    // that of the IDs passed in, whether or not they are all among the contacts.
    return uiText(QT_TRANSLATE_NOOP("Kestrelay",
                                    "%1 kontakter tas bort från kontaktregistret och alla sparade listor. "
                                    "Befintliga utskick påverkas inte."))
        .arg(contactIDs.size());
}

} // namespace kestrelay
