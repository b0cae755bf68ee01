/*
 * Turns a stored number back into a setup step and gives each step its title and symbol name. The
 * functions hold no state: fromInt checks a number before it becomes an enum value, and title and
 * symbol map that value with a switch each.
 */
#include "views/settings/KestrelaySetupStep.h"

#include "foundation/Localization.h"

using namespace Qt::StringLiterals;

namespace kestrelay::SetupStep {

QList<KestrelaySetupStep> allSteps()
{
    return {KestrelaySetupStep::installed, KestrelaySetupStep::mailAccess, KestrelaySetupStep::defaultSender,
            KestrelaySetupStep::signature, KestrelaySetupStep::testRecipient};
}

std::optional<KestrelaySetupStep> fromInt(qint64 value)
{
    // The check runs on the full 64-bit value, before the cast narrows it: 4294967296 is refused
    // here, though its low 32 bits would read as 0, mailAccess. Both ends are included, so -1 and
    // 3 pass while -2 and 4 give nullopt.
    if (value < rawValue(KestrelaySetupStep::installed) || value > rawValue(KestrelaySetupStep::testRecipient))
        return std::nullopt;
    return static_cast<KestrelaySetupStep>(value);
}

QString title(KestrelaySetupStep step)
{
    switch (step) {
    case KestrelaySetupStep::installed:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kestrelay installerat"));
    case KestrelaySetupStep::mailAccess:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Anslut Apple Mail"));
    case KestrelaySetupStep::defaultSender:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Standardavsändare"));
    case KestrelaySetupStep::signature:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Signatur"));
    case KestrelaySetupStep::testRecipient:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Testadress"));
    }
    // Reached only by a value that is no enumerator. Without a default case, compilers can warn
    // when a new step lacks its title.
    return {};
}

QString symbol(KestrelaySetupStep step)
{
    switch (step) {
    case KestrelaySetupStep::installed:
        return u"checkmark.circle.fill"_s;
    case KestrelaySetupStep::mailAccess:
        return u"envelope.badge.shield.half.filled"_s;
    case KestrelaySetupStep::defaultSender:
        return u"person.crop.circle.badge.checkmark"_s;
    case KestrelaySetupStep::signature:
        return u"signature"_s;
    case KestrelaySetupStep::testRecipient:
        return u"checkmark.message"_s;
    }
    return {};
}

} // namespace kestrelay::SetupStep
