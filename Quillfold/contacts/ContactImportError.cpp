/*
 * Turns a failure kind into the sentence a screen shows. The kind is stored at construction, one
 * factory adds the column headers for the kind whose text lists them, and the text is looked up
 * each time it is asked for.
 */
#include "contacts/ContactImportError.h"

#include "foundation/Localization.h"

#include <QtGlobal>

using namespace Qt::StringLiterals;

namespace kestrelay {

// Leaves the headers empty, so a missingEmailColumn error should come from the factory below or
// its sentence lists no columns.
ContactImportError::ContactImportError(Kind kind)
    : m_kind(kind)
{}

ContactImportError ContactImportError::missingEmailColumn(QStringList headers)
{
    ContactImportError error(Kind::missingEmailColumn);
    error.m_headers = std::move(headers);
    return error;
}

QString ContactImportError::description() const
{
    // There is no default label, so a compiler that checks enum switches can point out a new kind
    // without a text.
    switch (m_kind) {
    case Kind::missingEmailColumn:
        // Headers "Namn" and "Ort" fill %1 as "Namn, Ort"; a translation has to keep the %1.
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ingen mejlkolumn hittades. Kolumner i filen: %1."))
            .arg(m_headers.join(u", "_s));
    case Kind::unreadableFile:
        return uiText(
            QT_TRANSLATE_NOOP("Kestrelay", "Filen kunde inte läsas. Kontrollera att den inte är lösenordsskyddad."));
    case Kind::unsupportedFormat:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Välj en Excel-fil (.xlsx), CSV-, TSV- eller TXT-fil."));
    case Kind::unsupportedLegacyExcel:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay",
                                        "Det äldre Excel-formatet stöds inte. Spara filen som .xlsx och försök igen."));
    case Kind::excelFileTooLarge:
        return uiText(QT_TRANSLATE_NOOP(
            "Kestrelay",
            "Excel-filen är för stor för en säker import. Dela upp kontaktlistan i mindre filer och försök igen."));
    case Kind::excelSheetTooLarge:
        return uiText(QT_TRANSLATE_NOOP(
            "Kestrelay",
            "Det första bladet innehåller för många rader eller kolumner. Dela upp kontaktlistan och försök igen."));
    case Kind::emptyFile:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Filen innehåller inga kontaktuppgifter."));
    case Kind::noValidContacts:
        return uiText(QT_TRANSLATE_NOOP(
            "Kestrelay", "Filen innehåller inga giltiga, unika mejladresser att lägga till i kontaktregistret."));
    }
    // Reached only by a value outside the enumerators.
    return QString();
}

const char *ContactImportError::what() const noexcept
{
    // A fixed literal allocates nothing, which keeps the noexcept promise; it is the same for
    // every kind, so callers tell failures apart by kind().
    return "contact import error";
}

} // namespace kestrelay
