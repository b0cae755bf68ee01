/*
 * Turns counts, flags and lists into the texts and actions of the library's bottom bars. The
 * functions keep no state and call on no store: the caller gathers the facts, calls again when
 * they change, and gets a fresh value to show. List names come from users and go through
 * outsideText before they enter a sentence, while the plural form follows the number of contacts.
 */
#include "views/contacts/ContactLibraryBars.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "foundation/OutsideText.h"

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// The values are given by position, so they must stay in the order in which SelectionBarAction
// declares its fields.
SelectionBarAction suppressionAction(SelectionBarActionKind kind, const SuppressionItem &item, const QString &symbol)
{
    return {kind, item.title, symbol, item.help, item.enabled, item.addresses};
}

// Help and addresses stay empty and the action stays enabled, by the defaults of
// SelectionBarAction. Without a symbol it is shown as a link.
SelectionBarAction plainAction(SelectionBarActionKind kind, const QString &title, const QString &symbol = {})
{
    return {.kind = kind, .title = title, .symbol = symbol};
}

} // namespace

ContactSelectionBarContent ContactSelectionBarContent::of(qsizetype selected, qsizetype displayed, qsizetype inScope,
                                                          const SuppressionItems &suppression, bool isListSelected,
                                                          const QString &searchText)
{
    ContactSelectionBarContent content;
    // With nothing selected neither branch runs and the text stays empty. One contact has a phrase
    // of its own, so the other never has to handle the singular.
    if (selected == 1)
        content.selectionText = uiText(QT_TRANSLATE_NOOP("Kestrelay", "1 kontakt markerad"));
    else if (selected > 1)
        content.selectionText = uiText(QT_TRANSLATE_NOOP("Kestrelay", "%1 kontakter markerade")).arg(selected);
    // "of 1 contact": the noun goes with the number in scope.
    content.countText =
        uiPluralFormat(QT_TRANSLATE_N_NOOP("Kestrelay", "%lld av %n kontakter"), inScope, {qint64(displayed)});
    // The order of the appends is the order in the bar. Each suppression action depends on its own
    // item, so none, one or both can appear. Removing from a list needs a selected list, but
    // deleting from the register and deselecting are offered for every selection.
    if (selected > 0) {
        if (suppression.add)
            content.selectionActions.append(
                suppressionAction(SelectionBarActionKind::addToSuppression, *suppression.add, u"nosign"_s));
        if (suppression.allow)
            content.selectionActions.append(
                suppressionAction(SelectionBarActionKind::allowAgain, *suppression.allow, u"checkmark.circle"_s));
        if (isListSelected)
            content.selectionActions.append(plainAction(SelectionBarActionKind::removeFromList,
                                                        uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ta bort från listan")),
                                                        u"minus.circle"_s));
        content.selectionActions.append(
            plainAction(SelectionBarActionKind::deleteFromRegister,
                        uiText(QT_TRANSLATE_NOOP("Kestrelay", "Radera från kontaktregistret…")), u"trash"_s));
        content.selectionActions.append(
            plainAction(SelectionBarActionKind::deselect, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avmarkera"))));
    }
    // Any character counts, a space too: the search is used as typed.
    if (!searchText.isEmpty())
        content.clearSearch =
            plainAction(SelectionBarActionKind::clearSearch, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Rensa sökning")));
    // Clearing the search does not depend on the selection, so hasActions() can be true with
    // nothing selected.
    return content;
}

CampaignSelectionBarContent CampaignSelectionBarContent::of(const std::optional<ContactList> &list,
                                                            bool isCampaignLocked, bool hasCampaign,
                                                            bool campaignHasRealRecipients)
{
    CampaignSelectionBarContent content;
    // Without a list only the prompt is set. The flags keep their false defaults, so nothing can
    // be applied or saved.
    if (!list) {
        content.status = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Välj en sparad lista i vänsterspalten"));
        return content;
    }
    content.hasList = true;
    content.status = uiPluralFormat(QT_TRANSLATE_N_NOOP("Kestrelay", "%n kontakter i “%@”"), list->contactIDs.size(),
                                    {outsideText(list->name)});
    // The same rule as ContactLibraryModel::canApplyList: an empty list or a locked campaign rules
    // it out. Keep the two alike, or the bar and the model will disagree.
    content.canApply = !list->contactIDs.isEmpty() && !isCampaignLocked;
    // Neither the lock nor an empty list matters here, because this action adds to the list and
    // leaves the campaign's recipients as they are.
    content.offersSavingRecipients = hasCampaign && campaignHasRealRecipients;
    return content;
}

QString replacementConfirmationMessage(const ContactList &list)
{
    // The count picks the plural form and fills %n, and the name fills %@, both from the list as
    // passed in.
    return uiPluralFormat(QT_TRANSLATE_N_NOOP("Kestrelay", "Utskickets mottagare ersätts med %n kontakter från “%@”."),
                          list.contactIDs.size(), {outsideText(list.name)});
}

} // namespace kestrelay
