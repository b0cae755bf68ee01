#include "text/TokenValues.h"

#include "foundation/Localization.h"
#include "foundation/TextRules.h"
#include "model/Recipient.h"
#include "text/ContactNameComponents.h"
#include "text/MailMergeTokenCatalog.h"
#include "text/MailMergeTokens.h"
#include "text/RecipientFieldLookup.h"

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// The standard values a token can stand for, in the order their synonyms are set.
enum class StandardValue { fullName, firstName, lastName, title, email, company, customerNumber };

struct SynonymGroup
{
    StandardValue value;
    QStringList synonyms;
};

// Beside the usual names, the last-name group also answers to "Efternamn" and "Apellidos" and the
// e-mail group to "E-post", set before the others: the Swedish and plural Spanish names that the
// other groups and the first-name columns ("Förnamn", "Nombres") have as well. Without them a
// Swedish {{Efternamn}} or {{E-post}} would lose to a custom field of the same name.
const QList<SynonymGroup> &synonymGroups()
{
    static const QList<SynonymGroup> groups{
        {StandardValue::fullName, {u"Name"_s, u"Namn"_s, u"Nombre completo"_s}},
        {StandardValue::firstName, {u"First name"_s, u"FirstName"_s, u"Förnamn"_s, u"Nombre"_s, u"Nombres"_s}},
        {StandardValue::lastName,
         {u"Last name"_s, u"LastName"_s, u"Surname"_s, u"Apellido"_s, u"Efternamn"_s, u"Apellidos"_s}},
        {StandardValue::title, {u"Title"_s, u"Titel"_s, u"Job title"_s, u"Position"_s, u"Cargo"_s, u"Puesto"_s}},
        {StandardValue::email, {u"E-post"_s, u"E-mail"_s, u"Correo"_s, u"Correo electrónico"_s}},
        {StandardValue::company, {u"Company"_s, u"Företag"_s, u"Empresa"_s, u"Organización"_s}},
        {StandardValue::customerNumber,
         {u"Customer number"_s, u"Customer ID"_s, u"Número de cliente"_s, u"Id. de cliente"_s}},
    };
    return groups;
}

// The columns a recipient's own first name, last name and title are read from, in order of
// preference, and the column of the customer number (the standard field's source name), which
// falls back to the custom value so that a number kept under "Custom", "Eget fält" or "Customer
// ID" alone is found too.
const QStringList firstNameColumns{u"Förnamn"_s, u"First name"_s, u"FirstName"_s, u"Nombre"_s, u"Nombres"_s};
const QStringList lastNameColumns{u"Efternamn"_s, u"Last name"_s, u"LastName"_s,
                                  u"Surname"_s,   u"Apellido"_s,  u"Apellidos"_s};
const QStringList titleColumns{u"Titel"_s, u"Title"_s, u"Job title"_s, u"Position"_s, u"Cargo"_s, u"Puesto"_s};
const QString customerNumberColumn = u"Kundnummer"_s;

struct PreparedColumns
{
    QList<PreparedColumn> firstName;
    QList<PreparedColumn> lastName;
    QList<PreparedColumn> title;
    PreparedColumn customerNumber;
};

QList<PreparedColumn> prepared(const QStringList &names)
{
    QList<PreparedColumn> columns;
    for (const QString &name : names)
        columns.append(PreparedColumn::of(name));
    return columns;
}

const PreparedColumns &preparedColumns()
{
    static const PreparedColumns columns{prepared(firstNameColumns), prepared(lastNameColumns), prepared(titleColumns),
                                         PreparedColumn::withCustomValueFallback(customerNumberColumn)};
    return columns;
}

std::optional<QString> firstNonBlankValue(const RecipientFieldLookup &lookup, const QList<PreparedColumn> &columns)
{
    for (const PreparedColumn &column : columns) {
        QString value = trimmed(lookup.fieldValue(column));
        if (!value.isEmpty())
            return value;
    }
    return std::nullopt;
}

// The standard values of the catalog's tokens, in catalog order.
constexpr StandardValue catalogValues[] = {
    StandardValue::fullName, StandardValue::firstName, StandardValue::lastName,       StandardValue::title,
    StandardValue::company,  StandardValue::email,     StandardValue::customerNumber,
};

struct FoldedName
{
    QString key;
    StandardValue value;
};

// Folding is the costly part of building the values, and these names never change: their keys
// are folded once per process, in the order they are set.
const QList<FoldedName> &foldedSynonyms()
{
    static const QList<FoldedName> names = [] {
        QList<FoldedName> list;
        for (const SynonymGroup &group : synonymGroups()) {
            for (const QString &synonym : group.synonyms)
                list.append({foldedTokenKey(synonym), group.value});
        }
        return list;
    }();
    return names;
}

const QList<FoldedName> &foldedLocalizedNames()
{
    static const QList<FoldedName> names = [] {
        QList<FoldedName> list;
        const QList<QStringList> &localized = localizedStandardTokenNames();
        for (qsizetype i = 0; i < localized.size() && i < qsizetype(std::size(catalogValues)); ++i) {
            for (const QString &name : localized.at(i)) {
                // An empty name would make the empty key {{ }} stand for a value; it names nothing.
                const QString key = foldedTokenKey(name);
                if (!key.isEmpty())
                    list.append({key, catalogValues[i]});
            }
        }
        return list;
    }();
    return names;
}

// The keys of every recipient's values are copies of these names. Each thread copies them once
// into strings of its own, so that threads rendering side by side do not all count references
// on the same shared strings.
QList<FoldedName> ownCopy(const QList<FoldedName> &names)
{
    QList<FoldedName> copy;
    copy.reserve(names.size());
    for (const FoldedName &name : names)
        copy.append({QString(name.key.constData(), name.key.size()), name.value});
    return copy;
}

const QList<FoldedName> &threadSynonyms()
{
    thread_local const QList<FoldedName> names = ownCopy(foldedSynonyms());
    return names;
}

const QList<FoldedName> &threadLocalizedNames()
{
    thread_local const QList<FoldedName> names = ownCopy(foldedLocalizedNames());
    return names;
}

struct StandardValues
{
    QString fullName;
    QString firstName;
    QString lastName;
    QString title;
    QString email;
    QString company;
    QString customerNumber;

    const QString &operator[](StandardValue value) const
    {
        switch (value) {
        case StandardValue::fullName:
            return fullName;
        case StandardValue::firstName:
            return firstName;
        case StandardValue::lastName:
            return lastName;
        case StandardValue::title:
            return title;
        case StandardValue::email:
            return email;
        case StandardValue::company:
            return company;
        case StandardValue::customerNumber:
            return customerNumber;
        }
        Q_UNREACHABLE();
    }
};

StandardValues standardValuesOf(const Recipient &recipient, const RecipientFieldLookup &lookup)
{
    const PreparedColumns &columns = preparedColumns();
    StandardValues values;
    values.fullName = recipient.name;
    values.email = recipient.email;
    values.company = recipient.company;
    values.customerNumber = lookup.fieldValue(columns.customerNumber);

    auto first = firstNonBlankValue(lookup, columns.firstName);
    auto last = firstNonBlankValue(lookup, columns.lastName);
    // The name is split only when a field is missing.
    if (!first || !last) {
        const auto split = ContactNameComponents::fromFullName(recipient.name);
        values.firstName = first.value_or(split.firstName);
        values.lastName = last.value_or(split.lastName);
    } else {
        values.firstName = *first;
        values.lastName = *last;
    }
    values.title = firstNonBlankValue(lookup, columns.title).value_or(QString());
    return values;
}

// Two field names of one recipient may fold alike ("Region" and "region"); the one first in
// code-point order gives the value, so the result does not depend on the map's order.
void insertCustomFields(TokenValues &values, const RecipientFieldLookup &lookup)
{
    QHash<QString, QString> nameOfKey;
    for (const RecipientFieldLookup::Field &field : lookup.fields()) {
        const auto earlier = nameOfKey.constFind(field.foldedName);
        if (earlier != nameOfKey.constEnd() && !codePointLess(field.name, *earlier))
            continue;
        nameOfKey.insert(field.foldedName, field.name);
        values.insert(field.foldedName, field.value);
    }
}

} // namespace

std::optional<QString> firstNonBlankFieldValue(const Recipient &recipient, const QStringList &columns)
{
    for (const QString &column : columns) {
        QString value = trimmed(recipient.fieldValue(column));
        if (!value.isEmpty())
            return value;
    }
    return std::nullopt;
}

TokenValues tokenValues(const Recipient &recipient)
{
    const QList<FoldedName> &synonyms = threadSynonyms();
    const QList<FoldedName> &localized = threadLocalizedNames();
    TokenValues values;
    values.reserve(recipient.fields.size() + synonyms.size() + localized.size());

    const RecipientFieldLookup lookup(recipient);
    insertCustomFields(values, lookup);
    const StandardValues standard = standardValuesOf(recipient, lookup);
    for (const FoldedName &synonym : synonyms)
        values.insert(synonym.key, standard[synonym.value]);
    for (const FoldedName &name : localized) {
        if (!values.contains(name.key))
            values.insert(name.key, standard[name.value]);
    }
    return values;
}

QList<QStringList> buildLocalizedStandardTokenNames(const LocalizationBundle &bundle)
{
    QStringList languages = bundle.localizations();
    languages << u"sv"_s << u"en"_s << u"es"_s;
    languages.removeAll(u"Base"_s);
    languages.removeDuplicates();
    sortByCodePoints(languages);

    const QStringList &keys = MailMergeTokenCatalog::standardTokenKeys();
    QList<QStringList> names(keys.size());
    for (const QString &language : std::as_const(languages)) {
        for (qsizetype i = 0; i < keys.size(); ++i) {
            QString name = localizedString(keys.at(i), language, bundle);
            name.remove(u"{{"_s).remove(u"}}"_s);
            names[i].append(trimmed(name));
        }
    }
    return names;
}

const QList<QStringList> &localizedStandardTokenNames()
{
    static const QList<QStringList> names = buildLocalizedStandardTokenNames(LocalizationBundle::main());
    return names;
}

} // namespace kestrelay
