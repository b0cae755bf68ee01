/*
 * Works out column choices as plain name lists: every function takes the current names and returns
 * a new list, leaving the storing to the caller. Names are compared through foldedName(), while
 * the spelling that was passed in is what gets returned. The JSON pair converts the choice for all
 * contacts to and from its stored text.
 */
#include "views/contacts/ContactColumnRules.h"

#include "contacts/ContactColumnNames.h"
#include "model/ContactFieldNames.h"
#include "store/CustomFieldManagementError.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// The second argument must already be folded; only the names in the list are folded here.
bool containsFoldedName(const QStringList &names, const QString &folded)
{
    return std::any_of(names.cbegin(), names.cend(), [&](const QString &name) { return foldedName(name) == folded; });
}

} // namespace

std::optional<QStringList> ContactColumnRules::decodeColumnNames(const QString &json)
{
    if (json.isEmpty())
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    QStringList names;
    for (const QJsonValue &value : document.array()) {
        // One element that is not a text rejects the whole array, so a partly readable choice is
        // never returned: ["Ort", 3] gives none, while [] gives an empty list.
        if (!value.isString())
            return std::nullopt;
        names.append(value.toString());
    }
    return names;
}

QString ContactColumnRules::encodeColumnNames(const QStringList &names)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(names)).toJson(QJsonDocument::Compact));
}

QStringList ContactColumnRules::visibleOptionalColumnNames(const std::optional<ContactList> &list,
                                                           const QString &allContactsColumnsJSON)
{
    if (list)
        return list->visibleOptionalColumnNames.value_or(optionalContactFieldNames(list->customFieldNames));
    return decodeColumnNames(allContactsColumnsJSON).value_or(optionalContactFieldNames({}));
}

QStringList ContactColumnRules::suggestedFieldNames(const QStringList &visible, const QStringList &knownFieldNames)
{
    // Holds the folded names of the visible columns and of each suggestion so far. Standard names
    // are tried first, so their spelling wins over a contact field that folds to the same name.
    QSet<QString> taken;
    for (const QString &name : visible)
        taken.insert(foldedName(name));
    QStringList suggested;
    for (const QStringList &candidates : {standardContactFieldNames(), knownFieldNames}) {
        for (const QString &candidate : candidates) {
            const QString folded = foldedName(candidate);
            if (taken.contains(folded))
                continue;
            taken.insert(folded);
            suggested.append(candidate);
        }
    }
    return suggested;
}

QStringList ContactColumnRules::withColumnAdded(const QStringList &visible, const QString &name)
{
    // The order matters: the name is checked first, then turned into its standard name, and only
    // then compared, so that another title for a standard field is still caught as a duplicate.
    QString column = checkedFieldName(name, foldedNamesOfFixedColumns());
    if (const std::optional<QString> standard = standardFieldName(column))
        column = *standard;
    if (containsFoldedName(visible, foldedName(column)))
        throw CustomFieldManagementError(CustomFieldManagementError::Kind::duplicateName);
    return visible + QStringList{column};
}

QStringList ContactColumnRules::withColumnRemoved(const QStringList &visible, const QString &name)
{
    const QString folded = foldedName(name);
    QStringList remaining = visible;
    remaining.removeIf([&folded](const QString &column) { return foldedName(column) == folded; });
    return remaining;
}

QStringList ContactColumnRules::withColumnsMoved(const QStringList &visible, const QList<int> &offsets, int destination)
{
    // Flags instead of the offsets themselves make repeated offsets harmless and keep the moved
    // columns in their shown order.
    QList<bool> moving(visible.size(), false);
    for (int offset : offsets) {
        if (offset >= 0 && offset < visible.size())
            moving[offset] = true;
    }
    QStringList moved;
    QStringList before;
    QStringList after;
    for (qsizetype i = 0; i < visible.size(); ++i) {
        if (moving.at(i))
            moved.append(visible.at(i));
        else if (i < destination)
            before.append(visible.at(i));
        else
            after.append(visible.at(i));
    }
    // The destination counts positions before the move: with A, B, C, D, moving offset 0 to 3
    // gives B, C, A, D. A destination of 0 or less puts the columns first, and one past the end
    // puts them last.
    return before + moved + after;
}

} // namespace kestrelay
