/*
 * Describes why scheduling failed in two forms: a translated text for the user, which can name the
 * sender, and fixed English words from what(), which leave the address out.
 */
#include "store/CampaignSchedulingError.h"

#include "foundation/Localization.h"

namespace kestrelay {

// Leaves the address empty, so an error of kind missingSignature should come from the factory
// below; otherwise its description has a gap where the sender belongs.
CampaignSchedulingError::CampaignSchedulingError(Kind kind)
    : m_kind(kind)
{}

CampaignSchedulingError CampaignSchedulingError::missingSignature(QString senderAddress)
{
    CampaignSchedulingError error(Kind::missingSignature);
    error.m_senderAddress = std::move(senderAddress);
    return error;
}

QString CampaignSchedulingError::description() const
{
    switch (m_kind) {
    case Kind::missingSignature:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Signaturen för %1 kunde inte låsas för utskicket."))
            .arg(m_senderAddress);
    case Kind::campaignMissing:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Utskicket kunde inte hittas."));
    case Kind::tooSoon:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Välj en tid minst två minuter framåt eller använd Skicka nu."));
    case Kind::notReady:
        return uiText(QT_TRANSLATE_NOOP(
            "Kestrelay",
            "Utskicket är inte redo. Kontrollera mottagare, avsändare, signaturer och valet för testmejl."));
    case Kind::integrityUnavailable:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Utskickets kontrollavtryck kunde inte skapas."));
    }
    // Only a value outside the enumerators gets here, as the cases above all return.
    return {};
}

// Returns string literals, so nothing is allocated that could throw, and the pointer stays valid
// after the error object is gone.
const char *CampaignSchedulingError::what() const noexcept
{
    switch (m_kind) {
    case Kind::missingSignature:
        return "closing could not be locked";
    case Kind::campaignMissing:
        return "campaign missing";
    case Kind::tooSoon:
        return "start too soon";
    case Kind::notReady:
        return "campaign not ready";
    case Kind::integrityUnavailable:
        return "fingerprint unavailable";
    }
    // Keeps the result a readable string, not null, for a value outside the enumerators.
    return "scheduling error";
}

} // namespace kestrelay
