/*
 * Holds a role and a name for each column of an imported contact table and turns them into the
 * mapping the import uses. Data runs one way: a mapping gives the roles, the roles and headers
 * give the names, and both together give the cached name issues that decide whether the sheet may
 * confirm. Each edit therefore ends by working the issues out again. Changing the header-row
 * choice starts over from the untouched input preview, while a comma split first saves the state
 * it replaces so that it can be taken back.
 */
#include "views/import/ContactMappingModel.h"

#include "contacts/HeaderRecognition.h"
#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "foundation/TextRules.h"
#include "model/ContactFieldNames.h"

#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

using Role = ContactImportColumnRole;

// The switch has no default, so a compiler that checks enum switches can point out a kind left out
// here. A value that matches no case becomes custom.
Role roleOfKind(ContactImportStandardColumnKind kind)
{
    switch (kind) {
    case ContactImportStandardColumnKind::email:
        return Role::email;
    case ContactImportStandardColumnKind::fullName:
        return Role::fullName;
    case ContactImportStandardColumnKind::firstName:
        return Role::firstName;
    case ContactImportStandardColumnKind::lastName:
        return Role::lastName;
    case ContactImportStandardColumnKind::title:
        return Role::title;
    case ContactImportStandardColumnKind::company:
        return Role::company;
    case ContactImportStandardColumnKind::customerNumber:
        return Role::customerNumber;
    case ContactImportStandardColumnKind::sender:
        return Role::sender;
    }
    return Role::custom;
}

// The name a column's kind is judged by: the name given to it, else its header.
QString mappedNameOrHeader(const ContactColumnMapping &mapping, const QStringList &headers, int column)
{
    // A name that is present but empty still wins over the header. A column beyond the headers
    // reads as an empty string, because value() checks the range.
    const auto named = mapping.fieldNamesByColumn.constFind(column);
    return named != mapping.fieldNamesByColumn.constEnd() ? *named : headers.value(column);
}

// An empty result marks a role without a fixed name, and both callers test for that. The names do
// not go through uiText(), so the mapping holds the same text whatever the interface language.
QString standardNameOfRole(Role role)
{
    switch (role) {
    case Role::firstName:
        return u"Förnamn"_s;
    case Role::lastName:
        return u"Efternamn"_s;
    case Role::title:
        return u"Titel"_s;
    default:
        return QString();
    }
}

// The columns' header as a custom field name, when it may serve as one.
QString headerAsName(const QStringList &headers, int column, bool headersAsNames)
{
    // The range is tested before at(), which needs a valid index. An empty result leaves a custom
    // column unnamed, and customFieldNameIssues() then asks for a name.
    if (!headersAsNames || column < 0 || column >= headers.size()
        || ContactMappingModel::isGenericColumnLabel(headers.at(column)))
        return QString();
    return headers.at(column);
}

} // namespace

// Later initialisers read earlier members: the roles need the effective preview, the names need
// the roles, and the issues need both. Members are initialised in the order the class declares
// them, so that order must be kept.
ContactMappingModel::ContactMappingModel(ContactFilePreview preview, const ContactColumnMapping &mapping,
                                         ContactCommaSplitAnalysis commaSplitAnalysis)
    : m_inputPreview(std::move(preview))
    , m_effectivePreview(m_inputPreview)
    , m_splitAnalysis(std::move(commaSplitAnalysis))
    , m_roles(initialRolesByColumn(mapping, m_effectivePreview.headers))
    , m_names(initialCustomFieldNamesByColumn(m_roles, mapping, m_effectivePreview.headers,
                                              m_effectivePreview.firstRowContainsHeaders))
    , m_nameIssues(customFieldNameIssues(m_roles, m_names))
{}

ContactMappingModel::ContactMappingModel(const PendingContactImport &pending)
    : ContactMappingModel(pending.preview, pending.mapping, pending.commaSplitAnalysis)
{}

ContactImportColumnRole ContactMappingModel::roleForHeader(QStringView header)
{
    const std::optional<ContactImportStandardColumnKind> kind = standardColumnKind(header);
    return kind ? roleOfKind(*kind) : Role::custom;
}

void ContactMappingModel::assignRole(ContactImportColumnRole role, int column, ContactRoleMap &roles)
{
    // The role is taken from the other columns before it is given, which keeps a single-use role
    // on one column: moving such a role from column 0 to column 2 leaves column 0 as skip. Only
    // values change during the loop, so the iterator stays valid.
    if (isSingleUse(role)) {
        for (auto it = roles.begin(); it != roles.end(); ++it) {
            if (it.key() != column && it.value() == role)
                it.value() = Role::skip;
        }
    }
    roles.insert(column, role);
}

ContactRoleMap ContactMappingModel::initialRolesByColumn(const ContactColumnMapping &mapping,
                                                         const QStringList &headers)
{
    const int count = int(headers.size());
    ContactRoleMap roles;
    // Every header gets a key here, so code that walks the map meets each column, including those
    // the mapping does not mention.
    for (int column = 0; column < count; ++column)
        roles.insert(column, Role::skip);
    // Columns outside the headers are dropped, so a mapping that points past the last column adds
    // no stray key.
    const auto assign = [&roles, count](Role role, int column) {
        if (column >= 0 && column < count)
            assignRole(role, column, roles);
    };
    // Sorting makes the result independent of the container's own order. When two custom columns
    // resolve to the same single-use role, the higher one is assigned last and keeps it, and the
    // lower one becomes skip.
    QList<int> custom(mapping.customColumns.cbegin(), mapping.customColumns.cend());
    std::sort(custom.begin(), custom.end());
    // A column stored as custom gets its role from its name, so a recognised name brings back the
    // standard role. The title role depends on this, since mappingOf() stores it only as a custom
    // column named "Titel".
    for (const int column : custom)
        assign(roleForHeader(mappedNameOrHeader(mapping, headers, column)), column);

    const NameColumnMapping &name = mapping.nameMapping;
    if (name.kind == NameColumnMapping::Kind::combined) {
        assign(Role::firstName, name.first);
        assign(Role::lastName, name.last);
    } else if (name.kind == NameColumnMapping::Kind::column) {
        // A single name column may hold a full name, or just a first or last name, because
        // mappingOf() writes the same form for a lone first or last name. The column's name or
        // header tells them apart; an unrecognised one gives an empty optional, which equals
        // neither kind, and the role stays fullName.
        const std::optional<ContactImportStandardColumnKind> kind =
            standardColumnKind(mappedNameOrHeader(mapping, headers, name.first));
        Role role = Role::fullName;
        if (kind == ContactImportStandardColumnKind::lastName)
            role = Role::lastName;
        else if (kind == ContactImportStandardColumnKind::firstName)
            role = Role::firstName;
        assign(role, name.first);
    }
    if (mapping.companyColumn)
        assign(Role::company, *mapping.companyColumn);
    if (mapping.customerNumberColumn)
        assign(Role::customerNumber, *mapping.customerNumberColumn);
    if (mapping.senderColumn)
        assign(Role::sender, *mapping.senderColumn);
    // Later assignments replace earlier ones on the same column, and email comes last: if the
    // mapping names column 2 for both company and email, column 2 ends as email.
    if (mapping.emailColumn)
        assign(Role::email, *mapping.emailColumn);
    return roles;
}

ContactFieldNameMap ContactMappingModel::initialCustomFieldNamesByColumn(const ContactRoleMap &roles,
                                                                         const ContactColumnMapping &mapping,
                                                                         const QStringList &headers,
                                                                         bool headersAsNames)
{
    ContactFieldNameMap names = mapping.fieldNamesByColumn;
    for (auto it = roles.cbegin(); it != roles.cend(); ++it) {
        // Fixed names overwrite whatever the mapping held for the column, while a custom column
        // takes its header only when the mapping has no entry for it. An entry with an empty name
        // counts as present and stays empty.
        if (const QString standard = standardNameOfRole(it.value()); !standard.isEmpty())
            names.insert(it.key(), standard);
        else if (it.value() == Role::custom && !names.contains(it.key()))
            names.insert(it.key(), headerAsName(headers, it.key(), headersAsNames));
    }
    return names;
}

bool ContactMappingModel::isGenericColumnLabel(QStringView text)
{
    const QString folded = foldedName(text);
    for (const QString &prefix : {u"column "_s, u"kolumn "_s, u"columna "_s}) {
        if (!folded.startsWith(prefix))
            continue;
        // No prefix in the list begins with another, so the first match decides. "Kolumn 3 (2)"
        // leaves "3 (2)" and is generic; "Kolumn A" leaves a letter and is not; a bare "Kolumn"
        // lacks the space and matches no prefix.
        const QStringView rest = QStringView(folded).mid(prefix.size());
        return !rest.isEmpty() && std::all_of(rest.begin(), rest.end(), [](QChar c) {
            return c.isNumber() || c == u' ' || c == u'(' || c == u')';
        });
    }
    return false;
}

ContactColumnMapping ContactMappingModel::mappingOf(const ContactRoleMap &roles, const ContactFieldNameMap &names)
{
    // The map is ordered by column, so the lowest column with the role is returned.
    const auto columnOf = [&roles](Role role) -> std::optional<int> {
        for (auto it = roles.cbegin(); it != roles.cend(); ++it) {
            if (it.value() == role)
                return it.key();
        }
        return std::nullopt;
    };
    ContactColumnMapping mapping;
    const std::optional<int> full = columnOf(Role::fullName);
    const std::optional<int> first = columnOf(Role::firstName);
    const std::optional<int> last = columnOf(Role::lastName);
    // A full-name column takes precedence over separate first and last names. With the full name
    // in column 0 and a first name in column 1, the name mapping is column 0 alone, and column 1
    // is still stored below as a custom column named "Förnamn".
    if (full)
        mapping.nameMapping = NameColumnMapping::column(*full);
    else if (first && last)
        mapping.nameMapping = NameColumnMapping::combined(*first, *last);
    else if (first || last)
        mapping.nameMapping = NameColumnMapping::column(first ? *first : *last);
    // First name, last name and title are stored as custom columns under their fixed names,
    // whatever was typed for them. Names kept for columns with other roles, such as skip, are not
    // written, so they do not survive a round trip through the mapping.
    for (auto it = roles.cbegin(); it != roles.cend(); ++it) {
        const QString standard = standardNameOfRole(it.value());
        if (!standard.isEmpty()) {
            mapping.customColumns.insert(it.key());
            mapping.fieldNamesByColumn.insert(it.key(), standard);
        } else if (it.value() == Role::custom) {
            mapping.customColumns.insert(it.key());
            mapping.fieldNamesByColumn.insert(it.key(), trimmed(names.value(it.key())));
        }
    }
    mapping.emailColumn = columnOf(Role::email);
    mapping.companyColumn = columnOf(Role::company);
    mapping.customerNumberColumn = columnOf(Role::customerNumber);
    mapping.senderColumn = columnOf(Role::sender);
    return mapping;
}

QMap<int, QString> ContactMappingModel::customFieldNameIssues(const ContactRoleMap &roles,
                                                              const ContactFieldNameMap &names)
{
    QMap<int, QString> issues;
    // The custom columns whose names pass every other rule, by folded name: a name taken by two
    // or more of them is refused in each.
    QHash<QString, QList<int>> columnsByName;
    // The checks run in order and each refusal ends with continue, so a column gets one message,
    // and a name refused here does not count as a duplicate of another.
    for (auto it = roles.cbegin(); it != roles.cend(); ++it) {
        if (it.value() != Role::custom)
            continue;
        const QString name = trimmed(names.value(it.key()));
        if (name.isEmpty() || isGenericColumnLabel(name)) {
            issues.insert(it.key(), uiText(QT_TRANSLATE_NOOP("Kestrelay", "Skriv ett namn på fältet.")));
            continue;
        }
        if (name.contains(u'{') || name.contains(u'}')) {
            issues.insert(it.key(), uiText(QT_TRANSLATE_NOOP("Kestrelay", "Fältnamnet får inte innehålla klamrar.")));
            continue;
        }
        const QString key = foldedName(name);
        // A name is refused either as the folded name of a standard field or because header
        // recognition would read it as a standard column.
        if (standardFieldNameIndex().contains(key) || standardColumnKind(name)) {
            issues.insert(it.key(),
                          uiText(QT_TRANSLATE_NOOP("Kestrelay", "Det namnet används redan av ett standardfält.")));
            continue;
        }
        columnsByName[key].append(it.key());
    }
    // Names are compared trimmed and folded: "Ort" in column 2 and " Ort " in column 5 share one
    // entry, and both columns get the message. The hash has no fixed order, but the messages land
    // in a map keyed by column, so the result does not depend on it.
    for (const QList<int> &columns : std::as_const(columnsByName)) {
        if (columns.size() < 2)
            continue;
        const QString taken = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ett fält med samma namn finns redan."));
        for (const int column : columns)
            issues.insert(column, taken);
    }
    return issues;
}

std::optional<QString> ContactMappingModel::customFieldNameIssue(const ContactRoleMap &roles,
                                                                 const ContactFieldNameMap &names, int column)
{
    // A duplicate can only be seen against the other columns, so all issues are worked out even
    // for one column. The member overload below reads the cached ones instead.
    const QMap<int, QString> issues = customFieldNameIssues(roles, names);
    const auto issue = issues.constFind(column);
    return issue == issues.cend() ? std::nullopt : std::optional(*issue);
}

std::optional<QString> ContactMappingModel::customFieldNameIssue(int column) const
{
    const auto issue = m_nameIssues.constFind(column);
    return issue == m_nameIssues.cend() ? std::nullopt : std::optional(*issue);
}

void ContactMappingModel::setCustomFieldName(int column, const QString &name)
{
    // The text is stored untrimmed, so the sheet can give back exactly what was typed. Renaming
    // one column can raise or clear the duplicate message on another, which is why all the issues
    // are refreshed.
    m_names.insert(column, name);
    updateNameIssues();
}

void ContactMappingModel::setRole(ContactImportColumnRole role, int column)
{
    assignRole(role, column, m_roles);
    // A name typed earlier is kept when the column returns to custom; the header fills in only for
    // a blank one. Switching to first name, last name or title leaves m_names alone, since
    // mappingOf() supplies the fixed name itself.
    if (role == Role::custom && trimmed(m_names.value(column)).isEmpty())
        m_names.insert(column,
                       headerAsName(m_effectivePreview.headers, column, m_effectivePreview.firstRowContainsHeaders));
    updateNameIssues();
}

void ContactMappingModel::setFirstRowContainsHeaders(bool containsHeaders)
{
    if (containsHeaders == m_effectivePreview.firstRowContainsHeaders)
        return;
    // The input preview is not changed after construction, so each switch starts from the same
    // source rows, without any split. The roles then come from a newly suggested mapping, so
    // switching back does not restore the mapping given to the constructor.
    m_effectivePreview =
        ContactFilePreview::fromSourceRows(m_inputPreview.sourceRows, m_inputPreview.emptyRowCount, containsHeaders);
    const QStringList &headers = m_effectivePreview.headers;
    const ContactColumnMapping mapping = suggestedColumnMapping(headers, m_effectivePreview.rows, containsHeaders);
    m_roles = initialRolesByColumn(mapping, headers);
    m_names = initialCustomFieldNamesByColumn(m_roles, mapping, headers, containsHeaders);
    m_splitAnalysis = commaSplitAnalysis(headers, m_effectivePreview.rows, containsHeaders);
    updateNameIssues();
    // The saved state belongs to the earlier header choice; if it were kept, removeCommaSplit()
    // would bring back a preview built with that choice.
    m_columnSplit.reset();
    m_mappingBeforeSplit.reset();
    m_previewBeforeSplit.reset();
    m_splitAnalysisBeforeSplit.reset();
}

void ContactMappingModel::applyCommaSplit(int column)
{
    if (column < 0 || column >= m_effectivePreview.headers.size())
        return;
    // The saved state has to be taken before anything changes. It holds one step: another split
    // replaces it with the already split table, and removeCommaSplit() then undoes just the last
    // one.
    m_mappingBeforeSplit = currentMapping();
    m_previewBeforeSplit = m_effectivePreview;
    m_splitAnalysisBeforeSplit = m_splitAnalysis;
    ContactFilePreview split = m_effectivePreview.applyingCommaSplit(column);
    // The two new headers are copied out before split is moved into the effective preview.
    // Splitting column 1 takes headers 1 and 2 of the new table.
    const QStringList newHeaders = split.headers.mid(column, 2);
    auto [roles, names] = reindexAfterCommaSplit(column, int(split.headers.size()), newHeaders, m_roles, m_names);
    m_effectivePreview = std::move(split);
    // This index refers to the table before the split, so commaSplitControl() checks it against
    // the saved preview's headers and not the current ones.
    m_columnSplit = ContactColumnSplit{column};
    m_roles = std::move(roles);
    m_names = std::move(names);
    updateNameIssues();
    m_splitAnalysis = commaSplitAnalysis(m_effectivePreview.headers, m_effectivePreview.rows,
                                         m_effectivePreview.firstRowContainsHeaders);
}

void ContactMappingModel::removeCommaSplit()
{
    // The saved preview is the sign that a split is in place; without one there is nothing to
    // restore.
    if (!m_previewBeforeSplit)
        return;
    m_effectivePreview = std::move(*m_previewBeforeSplit);
    m_columnSplit.reset();
    const QStringList &headers = m_effectivePreview.headers;
    if (m_mappingBeforeSplit) {
        // The roles come back by way of the mapping and not from a copy of the maps, so a name
        // typed for a column that was skip at the moment of the split is gone afterwards.
        m_roles = initialRolesByColumn(*m_mappingBeforeSplit, headers);
        m_names = initialCustomFieldNamesByColumn(m_roles, *m_mappingBeforeSplit, headers,
                                                  m_effectivePreview.firstRowContainsHeaders);
        updateNameIssues();
    }
    m_splitAnalysis = m_splitAnalysisBeforeSplit
        ? std::move(*m_splitAnalysisBeforeSplit)
        : commaSplitAnalysis(headers, m_effectivePreview.rows, m_effectivePreview.firstRowContainsHeaders);
    // Moving a value out of an optional leaves the optional engaged. Without these resets a second
    // call would pass the check at the top and restore moved-from data.
    m_mappingBeforeSplit.reset();
    m_previewBeforeSplit.reset();
    m_splitAnalysisBeforeSplit.reset();
}

CommaSplitControl ContactMappingModel::commaSplitControl() const
{
    // A split in place is reported first, because the analysis then describes the split table and
    // may itself list columns that could be split.
    if (m_columnSplit && m_previewBeforeSplit && m_columnSplit->sourceColumn >= 0
        && m_columnSplit->sourceColumn < m_previewBeforeSplit->headers.size())
        return CommaSplitControl::applied;
    if (m_splitAnalysis.splittableColumns.isEmpty())
        return CommaSplitControl::none;
    const std::optional<int> suggested = m_splitAnalysis.suggestedColumn;
    if (suggested && *suggested >= 0 && *suggested < m_effectivePreview.headers.size())
        return CommaSplitControl::suggestion;
    return CommaSplitControl::menu;
}

QList<std::pair<int, QString>> ContactMappingModel::commaSplitMenuColumns() const
{
    const CommaSplitControl control = commaSplitControl();
    QList<std::pair<int, QString>> columns;
    if (control != CommaSplitControl::suggestion && control != CommaSplitControl::menu)
        return columns;
    const QStringList &headers = m_effectivePreview.headers;
    for (const int column : m_splitAnalysis.splittableColumns) {
        if (column < 0 || column >= headers.size())
            continue;
        // With splittable columns 1, 3 and 4 and column 3 suggested, the menu lists 1 and 4. If
        // the suggestion lies outside the headers, the control is menu and no column is held back.
        if (control == CommaSplitControl::suggestion && column == m_splitAnalysis.suggestedColumn)
            continue;
        columns.append({column, contactTextExcerpt(headers.at(column))});
    }
    return columns;
}

std::pair<ContactRoleMap, ContactFieldNameMap> reindexAfterCommaSplit(int column, int columnCount,
                                                                      const QStringList &newHeaders,
                                                                      const ContactRoleMap &roles,
                                                                      const ContactFieldNameMap &names)
{
    if (column < 0 || column + 1 >= columnCount || newHeaders.size() != 2)
        return {roles, names};
    // Splitting column 1 of three gives four columns: old column 0 stays at 0, old column 2 moves
    // to 3, and positions 1 and 2 are the new parts.
    const auto moved = [column](int index) { return index < column ? index : index + 1; };
    ContactRoleMap newRoles;
    for (int index = 0; index < columnCount; ++index)
        newRoles.insert(index, Role::skip);
    for (auto it = roles.cbegin(); it != roles.cend(); ++it) {
        const int target = moved(it.key());
        if (it.key() != column && target >= 0 && target < columnCount)
            newRoles.insert(target, it.value());
    }
    // The split column's old role is dropped, even a single-use one such as email, which must then
    // be chosen again. Both parts become custom even when their headers look like standard fields;
    // customFieldNameIssues() judges those names afterwards.
    newRoles.insert(column, Role::custom);
    newRoles.insert(column + 1, Role::custom);
    ContactFieldNameMap newNames;
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        const int target = moved(it.key());
        // Names follow the same shift as the roles, and the split column's own name is dropped.
        // Since newRoles has a key for each new column, the lookup also rejects targets outside
        // the table.
        if (it.key() != column && newRoles.contains(target))
            newNames.insert(target, it.value());
    }
    newNames.insert(column, newHeaders.at(0));
    newNames.insert(column + 1, newHeaders.at(1));
    return {newRoles, newNames};
}

std::optional<std::pair<QString, QString>> commaSplitExample(const ContactTable &rows, int column)
{
    if (column < 0)
        return std::nullopt;
    for (const ContactTableRow row : rows) {
        // Rows may differ in length; one too short to have the column is passed over and does not
        // count as the first value.
        if (column >= row.size())
            continue;
        const QStringView value = row.at(column);
        if (!value.contains(u','))
            continue;
        auto parts = splitAtFirstComma(value);
        if (parts) {
            parts->first = contactTextExcerpt(parts->first);
            parts->second = contactTextExcerpt(parts->second);
        }
        // An empty result is returned here as well, which ends the search at the first value with
        // a comma.
        return parts;
    }
    return std::nullopt;
}

QString contactTextExcerpt(QStringView text)
{
    // The length counts UTF-16 units: 300 units come back whole, while 301 give the first 300 and
    // "…", or 299 and "…" when the cut would fall inside a surrogate pair.
    if (text.size() <= contactTextExcerptLength)
        return text.toString();
    QStringView head = text.first(contactTextExcerptLength);
    // Never half a character.
    if (head.back().isHighSurrogate())
        head.chop(1);
    return head.toString() + u'…';
}

std::optional<QString> contactColumnSample(const ContactTable &rows, int column)
{
    // Blank cells and short rows use up the limit too: a column whose first value is in row 101
    // has no sample.
    const qsizetype limit = std::min<qsizetype>(rows.size(), ContactMappingModel::sampleRowLimit);
    for (qsizetype index = 0; index < limit; ++index) {
        const ContactTableRow row = rows.at(index);
        if (column < 0 || column >= row.size())
            continue;
        QString value = row.text(column);
        // Line feeds become spaces before trimming, so those at either end go with the other outer
        // blanks and a cell holding nothing else is passed over.
        value.replace(u'\n', u' ');
        value = trimmed(value);
        if (!value.isEmpty())
            return contactTextExcerpt(value);
    }
    return std::nullopt;
}

QList<ContactImportSourceColumn> ContactMappingModel::sourceColumns() const
{
    QList<ContactImportSourceColumn> columns;
    const QStringList &headers = m_effectivePreview.headers;
    columns.reserve(headers.size());
    // Nothing is cached: each call looks through up to sampleRowLimit rows for each column.
    for (int index = 0; index < headers.size(); ++index)
        columns.append(
            {index, contactTextExcerpt(headers.at(index)), contactColumnSample(m_effectivePreview.rows, index)});
    return columns;
}

std::optional<int> ContactMappingModel::column(ContactImportColumnRole role) const
{
    // For a role that several columns may share, such as custom, this gives the lowest column.
    for (auto it = m_roles.cbegin(); it != m_roles.cend(); ++it) {
        if (it.value() == role)
            return it.key();
    }
    return std::nullopt;
}

QSet<int> ContactMappingModel::columnsWithNameIssues() const
{
    const QList<int> columns = m_nameIssues.keys();
    return QSet<int>(columns.cbegin(), columns.cend());
}

std::optional<QString> ContactMappingModel::validationMessage() const
{
    // The first unmet condition gives the message, so a missing email column hides name issues
    // until it is chosen. An empty result is what canConfirm() takes as permission.
    if (m_effectivePreview.rows.isEmpty())
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Filen innehåller inga kontaktuppgifter."));
    if (!column(Role::email))
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Välj vilken kolumn som innehåller e-post."));
    if (!m_nameIssues.isEmpty())
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ge varje eget fält ett unikt namn."));
    return std::nullopt;
}

QString ContactMappingModel::rowsFoundText() const
{
    return uiPluralText(QT_TRANSLATE_N_NOOP("Kestrelay", "%n rader hittades"), qint64(m_effectivePreview.rows.size()));
}

QString ContactMappingModel::emptyRowsText() const
{
    // Only a count of 1 has its own wording; 0 takes the plural text as well.
    if (m_effectivePreview.emptyRowCount == 1)
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "1 tom rad ignorerades"));
    return uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "%lld tomma rader ignorerades"),
                    {qint64(m_effectivePreview.emptyRowCount)});
}

std::optional<std::pair<QString, ContactNameComponents>> ContactMappingModel::fullNameExample() const
{
    const std::optional<int> full = column(Role::fullName);
    if (!full)
        return std::nullopt;
    const std::optional<QString> sample = contactColumnSample(m_effectivePreview.rows, *full);
    if (!sample)
        return std::nullopt;
    // The split is made from the sample as shown, which may already be shortened, so the parts
    // match the text beside them. If either part is empty there is no example, and later rows are
    // not tried.
    const ContactNameComponents components = ContactNameComponents::fromFullName(*sample);
    if (components.firstName.isEmpty() || components.lastName.isEmpty())
        return std::nullopt;
    return std::pair{*sample, components};
}

int ContactMappingModel::tableHeight() const
{
    // Each column of the file is one table row here. Four columns still give 34 + 6 * 36 = 250,
    // seven give 286, and twelve stop at 34 + 9 * 36 = 358.
    return tableHeaderHeight + int(std::clamp<qsizetype>(m_effectivePreview.headers.size(), 6, 9)) * tableRowHeight;
}

} // namespace kestrelay
