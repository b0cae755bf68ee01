/*
 * Composes the section's visible texts from counts and list names, with no state of its own.
 * contactCount() supplies the second half of listOption(), while the other two texts stand alone.
 */
#include "views/compose/RecipientListTexts.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "foundation/OutsideText.h"

namespace kestrelay::RecipientListTexts {

QString contactCount(qint64 count)
{
    if (count == 1)
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "1 kontakt"));
    return uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "%lld kontakter"), {count});
}

QString listOption(const ContactList &list)
{
    // A list named "Kunder" with 3 contacts gives "Kunder · 3 kontakter" in the source language.
    // The name is the user's data, so it passes through outsideText() first.
    return uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "%@ · %@"),
                    {outsideText(list.name), contactCount(list.contactIDs.size())});
}

QString readyCount(qint64 pendingCount)
{
    return uiPluralText(QT_TRANSLATE_N_NOOP("Kestrelay", "%n mottagare redo"), pendingCount);
}

std::optional<QString> skippedLine(const std::optional<ImportSummary> &summary)
{
    if (!summary)
        return std::nullopt;
    // A count of 0 adds no part, so the separator appears only when both kinds occur: 2 invalid
    // and 1 duplicate give "2 ogiltiga adresser och 1 dubblett hoppades över."
    QStringList parts;
    if (summary->invalid == 1)
        parts.append(uiText(QT_TRANSLATE_NOOP("Kestrelay", "1 ogiltig adress")));
    else if (summary->invalid > 1)
        parts.append(uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "%lld ogiltiga adresser"), {summary->invalid}));
    if (summary->duplicates == 1)
        parts.append(uiText(QT_TRANSLATE_NOOP("Kestrelay", "1 dubblett")));
    else if (summary->duplicates > 1)
        parts.append(uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "%lld dubbletter"), {summary->duplicates}));
    if (parts.isEmpty())
        return std::nullopt;
    return uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "%@ hoppades över."),
                    {parts.join(uiText(QT_TRANSLATE_NOOP("Kestrelay", " och ")))});
}

} // namespace kestrelay::RecipientListTexts
