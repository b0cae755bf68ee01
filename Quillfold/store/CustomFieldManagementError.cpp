#include "store/CustomFieldManagementError.h"

#include "foundation/Localization.h"

namespace kestrelay {

QString CustomFieldManagementError::description() const
{
    switch (m_kind) {
    case Kind::emptyName:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Skriv ett namn på fältet."));
    case Kind::reservedName:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Det namnet används redan av ett standardfält."));
    case Kind::duplicateName:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ett fält med samma namn finns redan."));
    case Kind::invalidCharacters:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Fältnamnet får inte innehålla klamrar."));
    }
    return QString();
}

const char *CustomFieldManagementError::what() const noexcept
{
    return "custom field management error";
}

} // namespace kestrelay
