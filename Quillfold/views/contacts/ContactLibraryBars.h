#pragma once

#include "contacts/ContactList.h"
#include "views/contacts/SuppressionItems.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What the two bars along the bottom of the contact library show, worked out without widgets:
// the selection bar under the table (counts, and the actions on the selection and the search)
// and the campaign bar of list picking (status, and whether a list can be used). Pure.

namespace kestrelay {

enum class SelectionBarActionKind {
    addToSuppression,
    allowAgain,
    removeFromList,
    deleteFromRegister,
    deselect,
    clearSearch
};

struct SelectionBarAction
{
    SelectionBarActionKind kind;
    QString title;
    // A symbol name, or "" for the link-style actions.
    QString symbol{};
    QString help{};
    bool enabled = true;
    // The addresses of the suppression actions.
    QStringList addresses{};
};

struct ContactSelectionBarContent
{
    // "1 kontakt markerad" / "N kontakter markerade"; "" without a selection.
    QString selectionText;
    // "X av Y kontakter": shown after the search, of those in scope.
    QString countText;
    // The actions on the selection, in order; empty without a selection.
    QList<SelectionBarAction> selectionActions;
    // "Rensa sökning", while any search text is typed.
    std::optional<SelectionBarAction> clearSearch;

    bool hasActions() const { return !selectionActions.isEmpty() || clearSearch.has_value(); }

    static ContactSelectionBarContent of(qsizetype selected, qsizetype displayed, qsizetype inScope,
                                         const SuppressionItems &suppression, bool isListSelected,
                                         const QString &searchText);
};

struct CampaignSelectionBarContent
{
    QString status;
    bool hasList = false;
    // "Använd listan" and "Lägg till i utskicket".
    bool canApply = false;
    // "Spara utskickets mottagare i listan".
    bool offersSavingRecipients = false;

    static CampaignSelectionBarContent of(const std::optional<ContactList> &list, bool isCampaignLocked,
                                          bool hasCampaign, bool campaignHasRealRecipients);
};

QString replacementConfirmationMessage(const ContactList &list);

} // namespace kestrelay
