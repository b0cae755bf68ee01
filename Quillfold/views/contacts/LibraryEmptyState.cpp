/*
 * Chooses the symbol, texts and actions for a contact library without rows, and names the actions.
 * The choice is a chain of early returns in which each test relies on the ones before it having
 * failed, so their order is part of the result. Nothing is stored and no action is run here.
 */
#include "views/contacts/LibraryEmptyState.h"

#include "foundation/Localization.h"
#include "foundation/OutsideText.h"

using namespace Qt::StringLiterals;

namespace kestrelay {

std::optional<LibraryEmptyState> emptyStateFor(const LibraryEmptyStateInput &input)
{
    // Comes before the tests for rows and search: with nothing stored, a leftover search text must
    // not lead to the "no matches" state.
    if (!input.storeHasListsOrContacts) {
        const QString title = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Skapa din första kontaktlista"));
        // Real recipients make saving them the primary action and move file import to second
        // place; otherwise import comes first.
        if (input.campaignHasRealRecipients)
            return LibraryEmptyState{
                u"person.3.sequence"_s, title,
                uiText(QT_TRANSLATE_NOOP("Kestrelay",
                                         "Spara mottagarna från det här utskicket eller börja med en tom lista.")),
                LibraryEmptyAction::saveCampaignRecipientsAsList, LibraryEmptyAction::importFile};
        return LibraryEmptyState{
            u"person.3.sequence"_s, title,
            uiText(QT_TRANSLATE_NOOP("Kestrelay",
                                     "Importera en Excel-, CSV-, TSV- eller TXT-fil och välj sedan vad "
                                     "varje kolumn innehåller, eller börja med en tom lista.")),
            LibraryEmptyAction::importFile, LibraryEmptyAction::addContactManually};
    }
    if (input.hasDisplayedContacts)
        return std::nullopt;
    // Any text counts, spaces too: a search is what hid the rows.
    if (!input.searchText.isEmpty())
        return LibraryEmptyState{
            // The text is filled in after translation, so a translated message has to keep its %1.
            u"magnifyingglass"_s, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Inga sökträffar")),
            uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ingen kontakt matchar “%1”.")).arg(outsideText(input.searchText)),
            LibraryEmptyAction::clearSearch, std::nullopt};
    if (input.isListSelected && input.registerHasContacts)
        return LibraryEmptyState{
            // Adding existing contacts is offered only here, where the register has some to pick
            // from.
            u"person.2.badge.plus"_s, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Listan är tom")),
            uiText(QT_TRANSLATE_NOOP("Kestrelay",
                                     "Lägg till personer från kontaktregistret eller importera en kontaktfil.")),
            LibraryEmptyAction::importFile, LibraryEmptyAction::addExistingContacts};
    if (input.isListSelected)
        return LibraryEmptyState{
            // Reached only with a register without contacts, so the second way out is a new
            // contact.
            u"person.crop.circle.badge.plus"_s, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Listan är tom")),
            uiText(QT_TRANSLATE_NOOP("Kestrelay", "Importera en kontaktfil eller skapa den första kontakten.")),
            LibraryEmptyAction::importFile, LibraryEmptyAction::addBlankContactToList};
    // What remains is no selected list, no search and no rows, for example when lists exist but
    // the register is empty.
    return LibraryEmptyState{
        u"person.crop.circle.badge.plus"_s, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Inga kontakter")),
        uiText(QT_TRANSLATE_NOOP(
            "Kestrelay", "Importera en Excel-, CSV-, TSV- eller TXT-fil med en e-postkolumn till kontaktregistret.")),
        LibraryEmptyAction::importFile, LibraryEmptyAction::addNewContact};
}

QString libraryEmptyActionTitle(LibraryEmptyAction action)
{
    // There is no default case, so compilers that check enum switches can point out a new action
    // without a title. The return after the switch serves values outside the enum.
    switch (action) {
    case LibraryEmptyAction::clearSearch:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Rensa sökning"));
    case LibraryEmptyAction::importFile:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Importera fil"));
    case LibraryEmptyAction::addExistingContacts:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Lägg till befintliga"));
    // Shares its title with addNewContact but stays a separate action, so the caller can tell the
    // two apart.
    case LibraryEmptyAction::addBlankContactToList:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ny kontakt"));
    case LibraryEmptyAction::addNewContact:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ny kontakt"));
    case LibraryEmptyAction::addContactManually:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Lägg till en kontakt manuellt"));
    case LibraryEmptyAction::saveCampaignRecipientsAsList:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Spara utskicket som lista"));
    }
    return QString();
}

} // namespace kestrelay
