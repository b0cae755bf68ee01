/*
 * Builds the token menu from one constant table. standardTokens() translates the table,
 * standardTokenKeys() gives its raw keys, and insertableTokens() starts from the translated tokens
 * and adds custom fields whose folded names are not yet taken.
 */
#include "text/MailMergeTokenCatalog.h"

#include "foundation/Localization.h"
#include "foundation/TextRules.h"
#include "model/ContactFieldNames.h"
#include "text/MailMergeTokens.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace kestrelay::MailMergeTokenCatalog {

namespace {

// Holds plain UTF-8 literals so that the table can be constexpr; translation and conversion to
// QString wait until a function reads it.
struct CatalogEntry
{
    const char *tokenKey;
    const char *labelKey;
    const char *canonicalFieldName;
};

// The token and label texts are translation keys; canonical field names are never translated.
constexpr CatalogEntry catalog[] = {
    {KESTRELAY_MESSAGE_TEXT("Kestrelay", "{{Name}}"), QT_TRANSLATE_NOOP("Kestrelay", "Fullständigt namn"), "Namn"},
    {KESTRELAY_MESSAGE_TEXT("Kestrelay", "{{Förnamn}}"), QT_TRANSLATE_NOOP("Kestrelay", "Förnamn"), "Förnamn"},
    {KESTRELAY_MESSAGE_TEXT("Kestrelay", "{{Efternamn}}"), QT_TRANSLATE_NOOP("Kestrelay", "Efternamn"), "Efternamn"},
    {KESTRELAY_MESSAGE_TEXT("Kestrelay", "{{Titel}}"), QT_TRANSLATE_NOOP("Kestrelay", "Titel"), "Titel"},
    {KESTRELAY_MESSAGE_TEXT("Kestrelay", "{{Company}}"), QT_TRANSLATE_NOOP("Kestrelay", "Företag"), "Företag"},
    {KESTRELAY_MESSAGE_TEXT("Kestrelay", "{{Email}}"), QT_TRANSLATE_NOOP("Kestrelay", "E-post"), "E-post"},
    {KESTRELAY_MESSAGE_TEXT("Kestrelay", "{{Kundnummer}}"), QT_TRANSLATE_NOOP("Kestrelay", "Kundnummer"), "Kundnummer"},
};

} // namespace

// The texts are looked up on each call and not kept, because they depend on the interface
// language.
QList<StandardToken> standardTokens()
{
    QList<StandardToken> tokens;
    tokens.reserve(std::size(catalog));
    for (const CatalogEntry &entry : catalog)
        tokens.append({uiText(entry.tokenKey), uiText(entry.labelKey), QString::fromUtf8(entry.canonicalFieldName)});
    return tokens;
}

const QStringList &standardTokenKeys()
{
    // Filled on the first call, with initialization guarded by the language, and then shared. The
    // keys can be kept because they are not translated.
    static const QStringList keys = [] {
        QStringList list;
        for (const CatalogEntry &entry : catalog)
            list.append(QString::fromUtf8(entry.tokenKey));
        return list;
    }();
    return keys;
}

QStringList insertableTokens(const QStringList &customFieldNames)
{
    QStringList result;
    QSet<QString> usedKeys;
    for (const StandardToken &token : standardTokens()) {
        result.append(token.token);
        // The field name is recorded, not the token text: "{{Name}}" stands for "Namn", so a
        // custom field called "namn" is later left out.
        usedKeys.insert(foldedTokenKey(token.canonicalFieldName));
    }
    const auto &index = standardFieldNameIndex();
    for (const QString &name : customFieldNames) {
        const QString trimmedName = trimmed(name);
        if (trimmedName.isEmpty())
            continue;
        // A translated title of a standard field ("Company" for "Företag") counts as that field.
        const QString comparisonName = index.value(foldedTokenKey(trimmedName), trimmedName);
        // Folded again because the index returns a name as written. "Company" becomes "Företag"
        // and then "foretag", which the standard token has already taken.
        const QString key = foldedTokenKey(comparisonName);
        if (usedKeys.contains(key))
            continue;
        // Recording the key also stops later repeats: after "Projektkod", a field named
        // "PROJEKTKOD" is skipped.
        usedKeys.insert(key);
        // The token uses the campaign's own spelling, not the comparison name.
        result.append(u"{{"_s + trimmedName + u"}}"_s);
    }
    return result;
}

} // namespace kestrelay::MailMergeTokenCatalog
