#include "text/TokenValues.h"

#include "foundation/Localization.h"
#include "foundation/TextRules.h"
#include "model/Recipient.h"
#include "text/ContactNameComponents.h"
#include "text/MailMergeTokenCatalog.h"
#include "text/MailMergeTokens.h"
#include "text/RecipientFieldLookup.h"
#include "text/RecipientTokenValues.h"

#include <vector>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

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

namespace {

// Each folded key's standard value as tokenValues sets it: among synonyms the last one set wins
// (a later insert replaces), among translated names the first (they fill only free keys).
struct KeyTables
{
    QHash<QString, StandardValue> synonyms;
    QHash<QString, StandardValue> translatedNames;
};

const KeyTables &keyTables()
{
    static const KeyTables tables = [] {
        KeyTables t;
        for (const FoldedName &name : foldedSynonyms())
            t.synonyms.insert(name.key, name.value);
        for (const FoldedName &name : foldedLocalizedNames()) {
            if (!t.translatedNames.contains(name.key))
                t.translatedNames.insert(name.key, name.value);
        }
        return t;
    }();
    return tables;
}

// Trimmed as trimmed() trims, without copying. Every trimmable character lies in the BMP, so a
// surrogate is never trimmed.
QStringView trimmedView(QStringView text)
{
    const auto trimmable = [](QChar c) { return !c.isSurrogate() && isTrimmable(c.unicode()); };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && trimmable(text[begin]))
        ++begin;
    while (end > begin && trimmable(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

} // namespace

TokenKeySource TokenKeySource::of(QStringView key)
{
    TokenKeySource source;
    source.foldedKey = foldedTokenKey(key);
    const KeyTables &tables = keyTables();
    if (const auto synonym = tables.synonyms.constFind(source.foldedKey); synonym != tables.synonyms.constEnd())
        source.synonym = *synonym;
    else if (const auto name = tables.translatedNames.constFind(source.foldedKey);
             name != tables.translatedNames.constEnd())
        source.translatedName = *name;
    return source;
}

struct RecipientTokenValues::FieldLayout
{
    QStringList names;
    // Folded field name to the position of the field whose value a token of that key takes: of
    // fields that fold alike, the one first in code-point order.
    QHash<QString, qsizetype> byFoldedName;
    // The fields the first name, last name and title are read from, in order of preference.
    QList<qsizetype> firstName;
    QList<qsizetype> lastName;
    QList<qsizetype> title;
    // The field the customer number is read from; -1 when none.
    qsizetype customerNumber = -1;
};

namespace {

using FieldLayout = RecipientTokenValues::FieldLayout;

// The layout is worked out by the very lookups tokenValues makes, asked of a recipient with the
// same field names whose values are the fields' positions: whatever field a lookup settles on,
// its answer says which.
std::shared_ptr<const FieldLayout> makeLayout(const Recipient &recipient)
{
    auto layout = std::make_shared<FieldLayout>();
    Recipient probe;
    qsizetype position = 0;
    for (auto it = recipient.fields.constBegin(); it != recipient.fields.constEnd(); ++it) {
        layout->names.append(it.key());
        probe.fields.insert(it.key(), QString::number(position++));
    }
    const RecipientFieldLookup lookup(probe);
    const auto positionOf = [&](const PreparedColumn &column) -> qsizetype {
        bool ok = false;
        const qsizetype found = lookup.fieldValue(column).toLongLong(&ok);
        return ok ? found : -1;
    };
    const PreparedColumns &columns = preparedColumns();
    for (const auto &[targets, sources] :
         {std::pair{&layout->firstName, &columns.firstName}, std::pair{&layout->lastName, &columns.lastName},
          std::pair{&layout->title, &columns.title}}) {
        for (const PreparedColumn &column : *sources) {
            if (const qsizetype found = positionOf(column); found >= 0)
                targets->append(found);
        }
    }
    layout->customerNumber = positionOf(columns.customerNumber);

    QHash<QString, QString> nameOfKey;
    for (const RecipientFieldLookup::Field &field : lookup.fields()) {
        const auto earlier = nameOfKey.constFind(field.foldedName);
        if (earlier != nameOfKey.constEnd() && !codePointLess(field.name, *earlier))
            continue;
        nameOfKey.insert(field.foldedName, field.name);
        layout->byFoldedName.insert(field.foldedName, field.value.toLongLong());
    }
    return layout;
}

bool hasFieldNames(const FieldLayout &layout, const ContactFields &fields)
{
    if (layout.names.size() != fields.size())
        return false;
    qsizetype i = 0;
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it, ++i) {
        const QString &name = layout.names.at(i);
        if (name.constData() != it.key().constData() && name != it.key())
            return false;
    }
    return true;
}

// The layouts of the last few sets of field names this thread met, the latest first. A list
// imported from one file gives every recipient the same names.
std::shared_ptr<const FieldLayout> layoutOf(const Recipient &recipient)
{
    constexpr std::size_t capacity = 8;
    thread_local std::vector<std::shared_ptr<const FieldLayout>> recent;
    for (std::size_t i = 0; i < recent.size(); ++i) {
        if (hasFieldNames(*recent[i], recipient.fields)) {
            std::rotate(recent.begin(), recent.begin() + qsizetype(i), recent.begin() + qsizetype(i) + 1);
            return recent.front();
        }
    }
    if (recent.size() == capacity)
        recent.pop_back();
    recent.insert(recent.begin(), makeLayout(recipient));
    return recent.front();
}

} // namespace

RecipientTokenValues::RecipientTokenValues(const Recipient &recipient)
    : m_recipient(recipient)
    , m_layout(layoutOf(recipient))
{
    m_fieldValues.reserve(recipient.fields.size());
    for (auto it = recipient.fields.constBegin(); it != recipient.fields.constEnd(); ++it)
        m_fieldValues.append(&it.value());
}

RecipientTokenValues::~RecipientTokenValues() = default;

QStringView RecipientTokenValues::value(const TokenKeySource &key)
{
    if (key.synonym)
        return standardValue(*key.synonym);
    const auto field = m_layout->byFoldedName.constFind(key.foldedKey);
    if (field != m_layout->byFoldedName.constEnd())
        return fieldValue(*field);
    if (key.translatedName)
        return standardValue(*key.translatedName);
    return {};
}

QStringView RecipientTokenValues::fieldValue(qsizetype index) const
{
    return index >= 0 && index < m_fieldValues.size() ? QStringView(*m_fieldValues[index]) : QStringView();
}

template<typename Indexes>
QStringView RecipientTokenValues::firstNonBlankField(const Indexes &candidates) const
{
    for (const qsizetype index : candidates) {
        const QStringView value = trimmedView(fieldValue(index));
        if (!value.isEmpty())
            return value;
    }
    return {};
}

void RecipientTokenValues::splitName()
{
    if (m_nameSplit)
        return;
    m_nameSplit = true;
    if (const auto views = ContactNameComponents::viewsOfFullName(m_recipient.name)) {
        m_splitFirst = views->firstName;
        m_splitLast = views->lastName;
        return;
    }
    ContactNameComponents split = ContactNameComponents::fromFullName(m_recipient.name);
    m_ownedFirst = std::move(split.firstName);
    m_ownedLast = std::move(split.lastName);
    m_splitFirst = m_ownedFirst;
    m_splitLast = m_ownedLast;
}

QStringView RecipientTokenValues::standardValue(StandardValue value)
{
    std::optional<QStringView> &known = m_standard[std::size_t(value)];
    if (known)
        return *known;
    QStringView result;
    switch (value) {
    case StandardValue::fullName:
        result = m_recipient.name;
        break;
    case StandardValue::email:
        result = m_recipient.email;
        break;
    case StandardValue::company:
        result = m_recipient.company;
        break;
    case StandardValue::customerNumber:
        result = fieldValue(m_layout->customerNumber);
        break;
    case StandardValue::firstName:
        result = firstNonBlankField(m_layout->firstName);
        if (result.isEmpty()) {
            splitName();
            result = m_splitFirst;
        }
        break;
    case StandardValue::lastName:
        result = firstNonBlankField(m_layout->lastName);
        if (result.isEmpty()) {
            splitName();
            result = m_splitLast;
        }
        break;
    case StandardValue::title:
        result = firstNonBlankField(m_layout->title);
        break;
    }
    known = result;
    return result;
}

} // namespace kestrelay
