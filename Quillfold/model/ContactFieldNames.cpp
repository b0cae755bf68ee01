/*
 * Decides whether two spellings of a contact field name mean the same field, and picks the stored
 * key that stands for a requested name. Names are compared in two strengths: NFC equality, which
 * ignores only how characters are encoded, and folded equality, which also ignores case and
 * accents. An index from folded titles to source names adds a third step, linking the titles of
 * one standard field across languages. The index for the main bundle is shared by the lookups, the
 * display functions and the comparison keys.
 */
#include "model/ContactFieldNames.h"

#include "foundation/Localization.h"
#include "foundation/OutsideText.h"
#include "foundation/TextRules.h"

#include <QtGlobal>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// The source names are translation keys, also looked up in a campaign's language; the markers let
// the table tools find them.
const char *const standardNameKeys[] = {
    KESTRELAY_MESSAGE_TEXT("Kestrelay", "Förnamn"),    KESTRELAY_MESSAGE_TEXT("Kestrelay", "Efternamn"),
    KESTRELAY_MESSAGE_TEXT("Kestrelay", "Titel"),      KESTRELAY_MESSAGE_TEXT("Kestrelay", "Företag"),
    KESTRELAY_MESSAGE_TEXT("Kestrelay", "Kundnummer"), KESTRELAY_MESSAGE_TEXT("Kestrelay", "Avsändare"),
};

// The stored key NFC-equal to `name`, preferring the exact key.
std::optional<QString> keyEqualTo(const QString &name, const ContactFields &fields)
{
    // The exact test is a plain map lookup; the scan below runs only on a miss and normalises each
    // key it passes.
    if (fields.contains(name))
        return name;
    const QString wanted = nfc(name);
    for (auto it = fields.keyBegin(); it != fields.keyEnd(); ++it) {
        if (nfc(*it) == wanted)
            return *it;
    }
    return std::nullopt;
}

// The smallest key in code-point order among those the predicate accepts; the map's own order
// is UTF-16 order, which differs for characters outside the Basic Multilingual Plane.
template<typename Predicate>
std::optional<QString> smallestKey(const ContactFields &fields, Predicate accepts)
{
    std::optional<QString> best;
    for (auto it = fields.keyBegin(); it != fields.keyEnd(); ++it) {
        // The first accepted key fills `best`, and after that only a strictly smaller one replaces
        // it. When no key is accepted the result stays empty.
        if (accepts(*it) && (!best || codePointLess(*it, *best)))
            best = *it;
    }
    return best;
}

} // namespace

const QStringList &standardContactFieldNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (const char *key : standardNameKeys)
            list.append(QString::fromUtf8(key));
        return list;
    }();
    return names;
}

bool isStandardContactFieldName(QStringView name)
{
    for (const QString &standard : standardContactFieldNames()) {
        if (nfcEqual(standard, name))
            return true;
    }
    return false;
}

QString foldedName(QStringView name)
{
    return fold(name);
}

QHash<QString, QString> buildStandardFieldNameIndex(const LocalizationBundle &bundle)
{
    QHash<QString, QString> index;
    const QStringList &names = standardContactFieldNames();
    // `insert` replaces the value under an equal key, so a title added in the loop below can take
    // over a folded source name entered here.
    for (const QString &name : names)
        index.insert(foldedName(name), name);

    QStringList languages = bundle.localizations();
    languages << u"sv"_s << u"en"_s << u"es"_s;
    languages.removeDuplicates();
    languages.removeAll(u"Base"_s);
    sortByCodePoints(languages);
    for (const QString &language : std::as_const(languages)) {
        for (const QString &name : names)
            index.insert(foldedName(localizedStandardFieldTitle(name, language, bundle)), name);
    }
    return index;
}

const QHash<QString, QString> &standardFieldNameIndex()
{
    // A function-local static is initialised under a guard, so threads that arrive together on
    // first use wait for a single build.
    static const QHash<QString, QString> index = buildStandardFieldNameIndex(LocalizationBundle::main());
    return index;
}

std::optional<QString> standardFieldName(QStringView name)
{
    const auto &index = standardFieldNameIndex();
    const auto found = index.constFind(foldedName(name));
    if (found == index.constEnd())
        return std::nullopt;
    return *found;
}

QString localizedStandardFieldTitle(const QString &name, const QString &languageCode, const LocalizationBundle &bundle)
{
    // This test is exact, not folded: "företag" in lower case comes back as it is. Callers that
    // hold another spelling must go through `standardFieldName` first.
    if (!standardContactFieldNames().contains(name))
        return name;
    return localizedString(name, languageCode, bundle);
}

QString localizedFieldDisplayName(const QString &name)
{
    if (const auto standard = standardFieldName(name))
        return uiText(*standard);
    return name;
}

QString shownFieldDisplayName(const QString &name)
{
    if (const auto standard = standardFieldName(name))
        return uiText(*standard);
    return outsideText(name);
}

std::optional<QString> matchingFieldName(const QString &name, const ContactFields &fields, bool allowStandardSynonyms)
{
    if (auto exact = keyEqualTo(name, fields))
        return exact;
    const QString folded = foldedName(name);
    if (auto alike = smallestKey(fields, [&](const QString &key) { return foldedName(key) == folded; }))
        return alike;
    if (!allowStandardSynonyms)
        return std::nullopt;
    const auto &index = standardFieldNameIndex();
    const auto standard = index.constFind(folded);
    if (standard == index.constEnd())
        return std::nullopt;
    if (auto exact = keyEqualTo(*standard, fields))
        return exact;
    // With "Company" as the only key and "Företag" as the name, the exact and folded steps both
    // miss, the index gives "Företag" for each, and "Company" is returned.
    return smallestKey(fields, [&](const QString &key) {
        const auto named = index.constFind(foldedName(key));
        return named != index.constEnd() && *named == *standard;
    });
}

QString foldedFieldKey(QStringView name)
{
    const QString folded = foldedName(name);
    const auto &index = standardFieldNameIndex();
    const auto standard = index.constFind(folded);
    // The source name is folded too, so standard and other names come back in the same form and
    // can be compared directly.
    return standard == index.constEnd() ? folded : foldedName(*standard);
}

} // namespace kestrelay
