/*
 * Decides the marks, selections and texts of the contact table as free functions that take their
 * input as arguments and keep no state. The model asks for the address marks, column kinds and
 * spoken texts, and the delegate measures and paints the badge text. The texts go through uiText
 * as Swedish source strings, with names put in for %1 afterwards.
 */
#include "views/contacts/ContactTableCells.h"

#include "foundation/Localization.h"
#include "model/ContactFieldNames.h"
#include "model/EmailAddress.h"

using namespace Qt::StringLiterals;

namespace kestrelay {

EmailMark emailMark(const QString &email)
{
    if (email.isEmpty())
        return EmailMark::missing;
    // An address of blanks alone is not empty, so it goes through the validity check and is not
    // reported as missing.
    return isValidEmailAddress(email) ? EmailMark::none : EmailMark::invalid;
}

QString emailMarkHelp(EmailMark mark)
{
    switch (mark) {
    case EmailMark::missing:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "E-postadress saknas"));
    case EmailMark::invalid:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "E-postadressen verkar vara felaktig"));
    case EmailMark::none:
        break;
    }
    return {};
}

QString emailMarkLabel(EmailMark mark)
{
    if (mark == EmailMark::invalid)
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Felaktig e-postadress"));
    return emailMarkHelp(mark);
}

bool senderMark(const SavedContact &contact)
{
    const std::optional<QString> sender = contact.normalizedPreferredSenderAddress();
    return sender && !isValidEmailAddress(*sender);
}

OptionalCellKind optionalCellKind(const QString &columnName)
{
    // Both sides are folded so that they compare in one form. The Swedish names are fixed keys and
    // do not go through uiText, so the interface language does not change which column is special.
    const QString key = foldedName(columnName);
    if (key == foldedName(u"Företag"))
        return OptionalCellKind::company;
    if (key == foldedName(u"Avsändare"))
        return OptionalCellKind::sender;
    return OptionalCellKind::field;
}

QString optionalColumnID(const QString &columnName)
{
    // The prefix keeps a custom field whose folded name is "email" apart from the fixed column
    // with that id: it becomes "optional.email".
    return u"optional."_s + foldedName(columnName);
}

QSet<QUuid> dragContactIDs(const QUuid &contactID, const QSet<QUuid> &selection)
{
    if (selection.contains(contactID))
        return selection;
    return {contactID};
}

QSet<QUuid> selectFromDragHandle(const QSet<QUuid> &selection, const QUuid &contactID, bool extending)
{
    if (extending) {
        QSet<QUuid> toggled = selection;
        // remove() reports whether the contact was there, so one call tests and deselects: with A
        // and B selected, B leaves {A} and C gives {A, B, C}.
        if (!toggled.remove(contactID))
            toggled.insert(contactID);
        return toggled;
    }
    if (selection.contains(contactID))
        return selection;
    return {contactID};
}

QString deleteLabel(const QString &displayName, bool isListSelected)
{
    if (isListSelected)
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ta bort %1 från listan")).arg(displayName);
    return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Radera %1 från kontaktregistret")).arg(displayName);
}

QString dragHandleLabel(const QString &displayName)
{
    return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Dra %1 till en annan kontaktlista")).arg(displayName);
}

QString dragHandleHelp()
{
    return uiText(
        QT_TRANSLATE_NOOP("Kestrelay", "Dra kontakten eller de markerade kontakterna till en lista i vänsterspalten"));
}

QString cellAccessibleText(const QString &label, const QString &value)
{
    if (!value.isEmpty())
        return value;
    return uiText(QT_TRANSLATE_NOOP("Kestrelay", "%1, tomt")).arg(label);
}

QString cellAccessibleHint()
{
    return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Välj Redigera kontakt för att ändra uppgifterna"));
}

QString suppressionBadgeText()
{
    return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Skicka inte"));
}

QString suppressionBadgeLabel()
{
    return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Status: %1")).arg(suppressionBadgeText());
}

QString suppressionBadgeHelp()
{
    return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Adressen finns i Skicka inte och hoppas över i alla utskick."));
}

} // namespace kestrelay
