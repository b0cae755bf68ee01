/*
 * Gives each drafting error two texts: description() in the interface language for the user, and
 * what() in fixed English for code that handles standard exceptions.
 */
#include "text/MailIntelligenceError.h"

#include "foundation/Localization.h"

#include <QtGlobal>

namespace kestrelay {

QString MailIntelligenceError::description() const
{
    switch (m_kind) {
    // The stored availability is used for this kind alone; for the others it keeps its default,
    // whose message says that drafting works.
    case Kind::unavailable:
        return m_availability.message();
    case Kind::emptyBrief:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Beskriv först vad mejlet ska handla om."));
    // The limit is spelled out in the text, so it has to change together with
    // MailIntelligence::maximumBriefLength.
    case Kind::briefTooLong:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Beskrivningen får innehålla högst 2 000 tecken."));
    case Kind::invalidOutput:
        return uiText(
            QT_TRANSLATE_NOOP("Kestrelay", "Förslaget blev ofullständigt. Förtydliga beskrivningen och försök igen."));
    case Kind::unsafeVariables:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay",
                                        "Förslaget innehöll en okänd eller ändrad variabel och användes därför inte."));
    case Kind::generationFailed:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Apple Intelligence kunde inte skapa ett förslag. Försök igen."));
    }
    return QString();
}

// Returns string literals, so nothing is allocated that could throw under noexcept, and the
// pointer stays valid after the error object is gone.
const char *MailIntelligenceError::what() const noexcept
{
    switch (m_kind) {
    case Kind::unavailable:
        return "on-device drafting unavailable";
    case Kind::emptyBrief:
        return "empty drafting brief";
    case Kind::briefTooLong:
        return "drafting brief too long";
    case Kind::invalidOutput:
        return "incomplete draft";
    case Kind::unsafeVariables:
        return "draft used a variable that is not allowed";
    case Kind::generationFailed:
        return "draft generation failed";
    }
    return "drafting error";
}

} // namespace kestrelay
