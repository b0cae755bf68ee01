/*
 * Maps each kind of availability to the text the user reads. The Swedish literals are looked up
 * when message() is called, and MailIntelligenceError::description() passes the result on for its
 * `unavailable` kind.
 */
#include "text/MailIntelligenceAvailability.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"

#include <QtGlobal>

namespace kestrelay {

// The literals double as translation keys, so rewording one here also requires updating its
// translations. QT_TRANSLATE_NOOP only marks a text for extraction; the lookup is left to uiText.
QString MailIntelligenceAvailability::message() const
{
    switch (kind) {
    // The name replaces %@: with "finska" the Swedish text reads "… har inte stöd för finska på
    // den här Macen."
    case Kind::languageUnavailable: {
        // One text with a place for the name, so a translation may put it where its grammar wants.
        return uiFormat(
            KESTRELAY_DESKTOP_TEXT("Kestrelay", "Den lokala modellen har inte stöd för %@ på den här Macen."),
            {languageName});
    }
    case Kind::available:
        return uiText(KESTRELAY_DESKTOP_TEXT(
            "Kestrelay", "Texten bearbetas lokalt på den här Macen utan API-nyckel eller användningsavgift."));
    case Kind::temporarilyDisabled:
        return uiText(
            QT_TRANSLATE_NOOP("Kestrelay", "Apple Intelligence-funktionerna är tillfälligt avstängda i Kestrelay."));
    case Kind::requiresMacOS26:
        return uiText(KESTRELAY_DESKTOP_TEXT(
            "Kestrelay", "Skapa utkast kräver macOS 26. Skrivhjälp fungerar fortfarande på kompatibla Macar."));
    case Kind::deviceNotEligible:
        return uiText(KESTRELAY_DESKTOP_TEXT(
            "Kestrelay",
            "Den här Macen kan inte använda Apples lokala språkmodell. Kestrelays vanliga funktioner påverkas inte."));
    case Kind::appleIntelligenceDisabled:
        return uiText(QT_TRANSLATE_NOOP(
            "Kestrelay", "Aktivera Apple Intelligence i Systeminställningar för att använda lokala mejlförslag."));
    case Kind::modelPreparing:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Språkmodellen laddas ned eller görs klar. Försök igen senare."));
    }
    // Reached only when `kind` holds a value that is none of the enumerators.
    return QString();
}

} // namespace kestrelay
