/*
 * Words each reason for refusing a sender alias twice, translated for the user and in plain
 * English for what(). Neither switch has a default, so a kind added without a case of its own ends
 * at the last return: an empty description, or the general English text.
 */
#include "mail/SenderAliasError.h"

#include "foundation/Localization.h"

#include <QtGlobal>

namespace kestrelay {

QString SenderAliasError::description() const
{
    switch (m_kind) {
    case Kind::invalidAddress:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ange en giltig e-postadress."));
    case Kind::missingAccount:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Välj vilket Apple Mail-konto adressen ska skickas via."));
    case Kind::alreadyExists:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Adressen finns redan bland avsändarna."));
    }
    return QString();
}

const char *SenderAliasError::what() const noexcept
{
    switch (m_kind) {
    case Kind::invalidAddress:
        return "invalid sender alias address";
    case Kind::missingAccount:
        return "sender alias without a mail account";
    case Kind::alreadyExists:
        return "sender alias already exists";
    }
    return "sender alias error";
}

} // namespace kestrelay
