#include "contacts/ContactImportResult.h"

#include "contacts/ContactImportError.h"
#include "contacts/HeaderRecognition.h"
#include "foundation/TextRules.h"
#include "model/RecipientStatusRefresh.h"

#include <algorithm>
#include <map>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

const QString firstNameField = u"Förnamn"_s;
const QString lastNameField = u"Efternamn"_s;
const QString customerNumberField = u"Kundnummer"_s;

bool withinHeaders(int column, const QStringList &headers)
{
    return column >= 0 && column < headers.size();
}

// A cell becomes a string of its own here, as the recipient's value.
QString cellAt(const ContactTableRow row, int column)
{
    return column >= 0 && column < row.size() ? row.text(column) : QString();
}

// Han, Hiragana, Katakana and Hangul: names in these scripts put the family name first.
bool hasEastAsianNameCharacter(QStringView text)
{
    // No character of these scripts lies below the Hangul Jamo block: most names need no lookup.
    constexpr char16_t firstEastAsian = 0x1100;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text.at(i).unicode();
        if (c < firstEastAsian)
            continue;
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        switch (QChar::script(c)) {
        case QChar::Script_Han:
        case QChar::Script_Hiragana:
        case QChar::Script_Katakana:
        case QChar::Script_Hangul:
            return true;
        default:
            break;
        }
    }
    return false;
}

// The present name parts, first name first unless either is written in an East Asian script,
// when they go in column order; empty parts are left out. Built without lists: it runs per row.
QString combinedName(const ContactTableRow row, int firstColumn, int lastColumn)
{
    QStringView first = firstColumn >= 0 && firstColumn < row.size() ? row.at(firstColumn) : QStringView();
    QStringView last = lastColumn >= 0 && lastColumn < row.size() ? row.at(lastColumn) : QStringView();
    if (lastColumn < firstColumn && (hasEastAsianNameCharacter(first) || hasEastAsianNameCharacter(last)))
        std::swap(first, last);
    if (!first.isEmpty() && !last.isEmpty()) {
        QString name;
        name.reserve(first.size() + 1 + last.size());
        return name.append(first).append(u' ').append(last);
    }
    return (first.isEmpty() ? last : first).toString();
}

QList<int> nameFieldColumns(const NameColumnMapping &name, const QStringList &headers,
                            const ContactColumnMapping &mapping)
{
    QList<int> candidates;
    if (name.kind == NameColumnMapping::Kind::column)
        candidates = {name.first};
    else if (name.kind == NameColumnMapping::Kind::combined)
        candidates = {name.first, name.last};
    QList<int> columns;
    for (const int column : std::as_const(candidates)) {
        if (!withinHeaders(column, headers))
            continue;
        const QString field = importFieldName(column, headers, mapping);
        if (field == firstNameField || field == lastNameField)
            columns.append(column);
    }
    return columns;
}

} // namespace

QString importFieldName(int column, const QStringList &headers, const ContactColumnMapping &mapping)
{
    QString name;
    const auto typed = mapping.fieldNamesByColumn.constFind(column);
    if (typed != mapping.fieldNamesByColumn.constEnd() && !isBlank(*typed))
        name = trimmed(*typed);
    else if (withinHeaders(column, headers))
        name = headers.at(column);
    const std::optional<ContactImportStandardColumnKind> kind = standardColumnKind(name);
    if (kind == ContactImportStandardColumnKind::firstName)
        return firstNameField;
    if (kind == ContactImportStandardColumnKind::lastName)
        return lastNameField;
    if (const std::optional<QString> standard = standardFieldName(name))
        return *standard;
    return name;
}

void setFieldKeepingNonBlank(const QString &value, const QString &name, ContactFields &fields)
{
    if (isBlank(value) && !isBlank(fields.value(name)))
        return;
    fields.insert(name, value);
}

ContactImportResult makeContactImportResult(const ContactFilePreview &preview, const ContactColumnMapping &mapping)
{
    const QStringList &headers = preview.headers;
    if (!mapping.emailColumn || !withinHeaders(*mapping.emailColumn, headers))
        throw ContactImportError::missingEmailColumn(headers);

    const QSet<int> mapped = mapping.mappedColumns();
    QList<int> customColumns;
    for (const int column : mapping.customColumns) {
        if (!mapped.contains(column) && withinHeaders(column, headers))
            customColumns.append(column);
    }
    std::sort(customColumns.begin(), customColumns.end());

    QList<int> fieldColumns = customColumns + nameFieldColumns(mapping.nameMapping, headers, mapping);
    std::sort(fieldColumns.begin(), fieldColumns.end());
    fieldColumns.erase(std::unique(fieldColumns.begin(), fieldColumns.end()), fieldColumns.end());
    // Names are worked out once per column, not once per cell.
    QList<QString> fieldNames;
    for (const int column : std::as_const(fieldColumns))
        fieldNames.append(importFieldName(column, headers, mapping));

    ContactImportResult result;
    for (const int column : std::as_const(customColumns))
        result.customFieldNames.append(importFieldName(column, headers, mapping));
    const bool hasCustomerNumber = mapping.customerNumberColumn.has_value();
    if (hasCustomerNumber)
        result.customFieldNames.prepend(customerNumberField);

    // The fields each row gives, in the order they are stored under; a column past the row's end
    // gives an empty value. When no two of them share a name, nothing is ever blanked out and
    // every row's map can be built in key order at its end, without a search per field.
    QList<std::pair<QString, int>> fieldsInOrder;
    for (qsizetype i = 0; i < fieldColumns.size(); ++i)
        fieldsInOrder.append({fieldNames.at(i), fieldColumns.at(i)});
    if (hasCustomerNumber && withinHeaders(*mapping.customerNumberColumn, headers))
        fieldsInOrder.append({customerNumberField, *mapping.customerNumberColumn});
    QList<std::pair<QString, int>> sortedFields = fieldsInOrder;
    std::stable_sort(sortedFields.begin(), sortedFields.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    const bool distinctNames = std::adjacent_find(sortedFields.cbegin(), sortedFields.cend(),
                                                  [](const auto &a, const auto &b) { return a.first == b.first; })
        == sortedFields.cend();

    // With distinct names every row's fields are a copy of one map of the keys, its values then
    // filled in key order: copying a tree costs no comparisons and no rebalancing.
    std::map<QString, QString> keys;
    QList<int> columnsInKeyOrder;
    for (const auto &[field, column] : std::as_const(sortedFields)) {
        keys.emplace_hint(keys.end(), field, QString());
        columnsInKeyOrder.append(column);
    }

    const NameColumnMapping &name = mapping.nameMapping;
    result.recipients.reserve(preview.rows.size());
    for (const ContactTableRow row : preview.rows) {
        Recipient recipient;
        if (distinctNames && !keys.empty()) {
            std::map<QString, QString> fields(keys);
            auto column = columnsInKeyOrder.cbegin();
            for (auto &field : fields)
                field.second = cellAt(row, *column++);
            recipient.fields = ContactFields(std::move(fields));
        } else if (!distinctNames) {
            for (const auto &[field, column] : std::as_const(fieldsInOrder))
                setFieldKeepingNonBlank(cellAt(row, column), field, recipient.fields);
        }
        if (name.kind == NameColumnMapping::Kind::column)
            recipient.name = cellAt(row, name.first);
        else if (name.kind == NameColumnMapping::Kind::combined)
            recipient.name = combinedName(row, name.first, name.last);
        recipient.email = cellAt(row, *mapping.emailColumn);
        if (mapping.companyColumn)
            recipient.company = cellAt(row, *mapping.companyColumn);
        if (mapping.senderColumn) {
            if (*mapping.senderColumn >= 0 && *mapping.senderColumn < row.size())
                recipient.preferredSenderAddress = row.text(*mapping.senderColumn);
        }
        result.recipients.append(std::move(recipient));
    }
    if (result.recipients.isEmpty())
        throw ContactImportError(ContactImportError::Kind::emptyFile);

    refreshRecipientStatuses(result.recipients, {});
    for (const Recipient &recipient : std::as_const(result.recipients)) {
        if (recipient.status == RecipientStatus::pending)
            ++result.summary.imported;
        else if (recipient.status == RecipientStatus::invalid)
            ++result.summary.invalid;
        else if (recipient.status == RecipientStatus::duplicate)
            ++result.summary.duplicates;
    }
    result.summary.emptyRows = preview.emptyRowCount;
    result.summary.headers = headers;
    return result;
}

} // namespace kestrelay
