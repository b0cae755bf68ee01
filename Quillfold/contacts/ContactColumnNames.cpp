#include "contacts/ContactColumnNames.h"

#include "contacts/SavedContact.h"
#include "foundation/TextRules.h"
#include "model/ContactFieldNames.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

const QString customerNumber = u"Kundnummer"_s;

// Folded forms, as isGenericColumnName compares a folded name.
constexpr QStringView genericColumnNamePrefixes[] = {
    u"column ", u"kolumn ", u"columna ", u"spalte ", u"colonne ", u"kolom ", u"coluna ", u"colonna ",
    u"列 ",     u"列",      u"열 ",      u"열",      u"欄 ",      u"欄",     u"欄位 ",   u"欄位",
};

// An optional sign and one or more ASCII digits, nothing else, in the range of a signed 64-bit
// integer.
bool isDecimalInteger(QStringView text)
{
    QStringView digits = text;
    if (!digits.isEmpty() && (digits.front() == u'+' || digits.front() == u'-'))
        digits = digits.mid(1);
    if (digits.isEmpty())
        return false;
    if (!std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return false;
    bool ok = false;
    static_cast<void>(text.toLongLong(&ok, 10)); // only whether it fits matters
    return ok;
}

// The folded names of every key any of the contacts keeps. Registers repeat a handful of keys
// over thousands of contacts, so each distinct key is folded once.
QSet<QString> foldedKeysOf(const std::function<void(const SavedContactVisitor &)> &forEachContact)
{
    QHash<QString, QString> foldedByKey;
    QSet<QString> folded;
    forEachContact([&](const SavedContact &contact) {
        for (auto it = contact.fields.keyBegin(); it != contact.fields.keyEnd(); ++it) {
            auto cached = foldedByKey.constFind(*it);
            if (cached == foldedByKey.constEnd())
                cached = foldedByKey.insert(*it, foldedName(*it));
            folded.insert(*cached);
        }
        return true;
    });
    return folded;
}

bool anyHasValue(const std::function<void(const SavedContactVisitor &)> &forEachContact, const QString &name)
{
    bool found = false;
    forEachContact([&](const SavedContact &contact) {
        found = !isBlank(contact.fieldValue(name));
        return !found;
    });
    return found;
}

} // namespace

QStringList customFieldNamesExcludingCustomerNumber(const QStringList &names)
{
    QStringList result;
    for (const QString &name : names) {
        if (standardFieldName(name) != customerNumber)
            result.append(name);
    }
    return result;
}

void appendDistinctFieldNames(QStringList &names, const QStringList &more)
{
    QSet<QString> taken;
    taken.reserve(names.size() + more.size());
    for (const QString &name : std::as_const(names))
        taken.insert(foldedName(name));
    for (const QString &name : more) {
        const QString folded = foldedName(name);
        if (taken.contains(folded))
            continue;
        taken.insert(folded);
        names.append(name);
    }
}

QStringList optionalContactFieldNames(const QStringList &customFieldNames)
{
    QStringList result{u"Företag"_s, customerNumber, u"Avsändare"_s};
    appendDistinctFieldNames(result, customFieldNamesExcludingCustomerNumber(customFieldNames));
    return result;
}

bool isGenericColumnName(const QString &name)
{
    const QString folded = foldedName(name);
    for (QStringView prefix : genericColumnNamePrefixes) {
        if (!folded.startsWith(prefix))
            continue;
        // The rest is taken as it is: "Kolumn  3" (two blanks) is not an untitled-column label.
        if (isDecimalInteger(QStringView(folded).mid(prefix.size())))
            return true;
    }
    if (folded.size() >= 2 && folded.startsWith(u'第') && folded.endsWith(u'列')) {
        const QString between = trimmed(QStringView(folded).mid(1, folded.size() - 2));
        if (isDecimalInteger(between))
            return true;
    }
    return false;
}

QStringList displayedContactFieldNames(const QStringList &names, const QList<SavedContact> &contacts)
{
    return displayedContactFieldNames(names, [&contacts](const SavedContactVisitor &visit) {
        for (const SavedContact &contact : contacts) {
            if (!visit(contact))
                return;
        }
    });
}

QStringList displayedContactFieldNames(const QStringList &names,
                                       const std::function<void(const SavedContactVisitor &)> &forEachContact)
{
    // A contact keeps a field under a spelling exactly when its key folds like that spelling.
    const QSet<QString> keptFolded = foldedKeysOf(forEachContact);
    QSet<QString> taken;
    QStringList result;
    for (const QString &name : names) {
        const QString standard = standardFieldName(name).value_or(name);
        const bool keepSpelling = nfcEqual(standard, name) || keptFolded.contains(foldedName(name));
        const QString shown = keepSpelling ? name : standard;
        const QString folded = foldedName(shown);
        if (taken.contains(folded))
            continue;
        taken.insert(folded);
        if (isGenericColumnName(shown) && !anyHasValue(forEachContact, shown))
            continue;
        result.append(shown);
    }
    return result;
}

} // namespace kestrelay
