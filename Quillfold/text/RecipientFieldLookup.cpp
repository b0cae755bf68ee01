/*
 * Finds the field of a recipient that answers to a column name. Both sides are brought to the same
 * comparison forms beforehand, the column in PreparedColumn and the fields in the lookup's
 * constructor, so a fieldValue call only compares finished strings. The search goes from the
 * strictest form to the loosest and stops at the first field that matches.
 */
#include "text/RecipientFieldLookup.h"

#include "foundation/TextRules.h"
#include "model/ContactFieldNames.h"
#include "text/MailMergeTokens.h"

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// Expects text already folded by foldedTokenKey; gives nullopt when the index has no entry for it.
std::optional<QString> standardNameOfFolded(const QString &folded)
{
    const auto &index = standardFieldNameIndex();
    const auto found = index.constFind(folded);
    if (found == index.constEnd())
        return std::nullopt;
    return *found;
}

// NFC changes nothing in ASCII text; most field names are ASCII.
QString nfcOf(const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() >= 0x80)
            return nfc(text);
    }
    return text;
}

// The smallest field name in code-point order among the fields `accepts` takes.
template<typename Predicate>
const RecipientFieldLookup::Field *smallestField(const QList<RecipientFieldLookup::Field> &fields, Predicate accepts)
{
    const RecipientFieldLookup::Field *best = nullptr;
    for (const auto &field : fields) {
        // The choice does not depend on list order: if "region" and "Region" both qualify,
        // "Region" wins, as R (0x52) sorts before r (0x72).
        if (accepts(field) && (!best || codePointLess(field.name, best->name)))
            best = &field;
    }
    return best;
}

} // namespace

PreparedColumn PreparedColumn::of(const QString &name)
{
    PreparedColumn column;
    column.name = name;
    column.nfcName = nfcOf(name);
    column.foldedName = foldedTokenKey(name);
    column.standardName = standardNameOfFolded(column.foldedName);
    if (column.standardName)
        column.nfcStandardName = nfcOf(*column.standardName);
    // The qualifier is needed because the member foldedName hides the function of that name here.
    column.fallsBackToCustomValue = foldedFieldKey(name) == kestrelay::foldedName(u"Eget fält");
    return column;
}

PreparedColumn PreparedColumn::withCustomValueFallback(const QString &name)
{
    PreparedColumn column = of(name);
    column.fallsBackToCustomValue = true;
    return column;
}

// Keeps a reference to the recipient, which must outlive the lookup; the field names and values
// are held in m_fields.
RecipientFieldLookup::RecipientFieldLookup(const Recipient &recipient)
    : m_recipient(recipient)
{
    m_fields.reserve(recipient.fields.size());
    for (auto it = recipient.fields.constBegin(); it != recipient.fields.constEnd(); ++it) {
        const QString folded = foldedTokenKey(it.key());
        m_fields.append({it.key(), nfcOf(it.key()), folded, standardNameOfFolded(folded), it.value()});
    }
}

const RecipientFieldLookup::Field *RecipientFieldLookup::fieldNamedExactly(const QString &name,
                                                                           const QString &nfcName) const
{
    // Two passes, so that a name spelled identically wins over a merely canonically equivalent one
    // that comes earlier in the list.
    for (const Field &field : m_fields) {
        if (field.name == name)
            return &field;
    }
    for (const Field &field : m_fields) {
        if (field.nfcName == nfcName)
            return &field;
    }
    return nullptr;
}

// The steps of matchingFieldName with standard synonyms allowed: the name itself, then any
// spelling of it, then the standard field it names under its source name or any of its titles.
const RecipientFieldLookup::Field *RecipientFieldLookup::matchingField(const PreparedColumn &column) const
{
    if (const Field *exact = fieldNamedExactly(column.name, column.nfcName))
        return exact;
    if (const Field *alike = smallestField(m_fields, [&](const Field &f) { return f.foldedName == column.foldedName; }))
        return alike;
    // Must precede the steps below: two empty optionals compare equal, so a column without a
    // standard name would otherwise match every field that has none either.
    if (!column.standardName)
        return nullptr;
    if (const Field *exact = fieldNamedExactly(*column.standardName, column.nfcStandardName))
        return exact;
    return smallestField(m_fields, [&](const Field &f) { return f.standardName == column.standardName; });
}

QString RecipientFieldLookup::fieldValue(const PreparedColumn &column) const
{
    // A matching field decides even when its value is empty; the custom value is used only when no
    // field matches.
    if (const Field *field = matchingField(column))
        return field->value;
    if (column.fallsBackToCustomValue)
        return m_recipient.customValue();
    return QString();
}

} // namespace kestrelay
