/*
 * Gives each kind of rejected field name its interface text, and holds the checks that throw every
 * kind but duplicateName.
 */
#include "store/CustomFieldManagementError.h"

#include "foundation/Localization.h"
#include "foundation/TextRules.h"
#include "model/ContactFieldNames.h"

using namespace Qt::StringLiterals;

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
    // Reached only if m_kind holds no listed enumerator; with no default above, compilers can warn
    // about a kind left without a text.
    return QString();
}

const char *CustomFieldManagementError::what() const noexcept
{
    return "custom field management error";
}

QString checkedFieldName(const QString &name, const QSet<QString> &reservedFoldedNames)
{
    const QString trimmedName = trimmed(name);
    if (trimmedName.isEmpty())
        throw CustomFieldManagementError(CustomFieldManagementError::Kind::emptyName);
    if (trimmedName.contains(u'{') || trimmedName.contains(u'}'))
        throw CustomFieldManagementError(CustomFieldManagementError::Kind::invalidCharacters);
    // The set must hold names already passed through foldedName, or a match is missed. With
    // foldedNamesOfFixedColumns(), " namn " is trimmed to "namn" and rejected.
    if (reservedFoldedNames.contains(foldedName(trimmedName)))
        throw CustomFieldManagementError(CustomFieldManagementError::Kind::reservedName);
    return trimmedName;
}

const QSet<QString> &foldedNamesOfFixedColumns()
{
    // Built once, on the first call, so the returned reference stays valid until static
    // destruction at exit.
    static const QSet<QString> names = [] {
        QSet<QString> folded;
        // Folded by the same function as the lookup in checkedFieldName, so both sides compare
        // alike.
        for (const QString &name : {u"name"_s, u"namn"_s, u"email"_s, u"e-post"_s, u"epost"_s, u"mejl"_s})
            folded.insert(foldedName(name));
        return folded;
    }();
    return names;
}

} // namespace kestrelay
