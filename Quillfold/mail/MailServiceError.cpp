/*
 * Turns a mail failure into two texts: description() gives a sentence for the user in the
 * interface language, what() a short English one. Both choose by m_kind alone, and description()
 * also works the carried text into the three messages that have a place for it. failUnavailable()
 * is the short way to throw the unavailable kind with a translated reason.
 */
#include "mail/MailServiceError.h"

#include "foundation/Localization.h"

#include <QtGlobal>

namespace kestrelay {

QString MailServiceError::description() const
{
    switch (m_kind) {
    case Kind::mailRejected:
        // The marked text is looked up while it still holds %1, and the detail goes in afterwards;
        // filled in first, it would no longer match the marked text.
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Apple Mail kunde inte skicka meddelandet: %1")).arg(m_text);
    case Kind::unavailable:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Apple Mail är inte tillgängligt: %1")).arg(m_text);
    case Kind::invalidSender:
        return uiText(
                   QT_TRANSLATE_NOOP(
                       "Kestrelay",
                       "Avsändaren %1 finns inte bland de aktiva kontona i Apple Mail. Anslut Apple Mail igen och välj en av adresserna i listan."))
            .arg(m_text);
    case Kind::automationDenied:
        return uiText(QT_TRANSLATE_NOOP(
            "Kestrelay",
            "Kestrelay saknar tillåtelse att använda Apple Mail. Öppna Systeminställningar och tillåt automatisering."));
    case Kind::timedOut:
        return uiText(QT_TRANSLATE_NOOP(
            "Kestrelay", "Apple Mail svarade inte i tid. Meddelandet kan ha skickats och får därför osäker status."));
    case Kind::accessibilityRequired:
        return uiText(QT_TRANSLATE_NOOP(
            "Kestrelay",
            "För att placera den formaterade texten i rätt skrivfönster behöver Kestrelay tillåtelse under Systeminställningar › Integritet och säkerhet › Hjälpmedel. Tillåt appen där och försök igen."));
    }
    return QString();
}

void failUnavailable(const char *untranslatedReason)
{
    // Translated at the throw, so description() later sets an already translated reason into its
    // own translated sentence.
    throw MailServiceError::unavailable(uiText(untranslatedReason));
}

// Returns string literals only, so nothing is allocated under noexcept and the pointer outlives
// the exception. The carried text is left out here.
const char *MailServiceError::what() const noexcept
{
    switch (m_kind) {
    case Kind::mailRejected:
        return "mail client rejected the script";
    case Kind::unavailable:
        return "mail client unavailable";
    case Kind::invalidSender:
        return "sender is not an active address";
    case Kind::automationDenied:
        return "automation of the mail client denied";
    case Kind::timedOut:
        return "mail client timed out";
    case Kind::accessibilityRequired:
        return "accessibility permission required";
    }
    return "mail service error";
}

} // namespace kestrelay
