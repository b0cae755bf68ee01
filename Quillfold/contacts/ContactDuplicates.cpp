/*
 * Folds contact rows that share a valid address into one, in two operations that both start from
 * duplicateGroups. The automatic merge gathers a group into a copy of its first row and writes it
 * back only when no value clashed; otherwise the group is reported and its rows stay untouched.
 * The resolution lets the row chosen for an address win over the others and fills only its blanks.
 * Both work on row positions, so rows are marked by identifier during the loop and taken out after
 * it, and statuses are refreshed last, on the shortened list. This needs each row to have an
 * identifier of its own.
 */
#include "contacts/ContactDuplicates.h"

#include "foundation/TextRules.h"
#include "model/ContactFieldNames.h"
#include "model/EmailAddress.h"
#include "model/RecipientStatusRefresh.h"

#include <QCollator>
#include <QLocale>
#include <QSet>

#include <algorithm>

namespace kestrelay {

namespace {

// Case-insensitive in the user's locale, made per call: a collator is not safe to share
// between threads.
QCollator userCollator()
{
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

struct DuplicateGroup
{
    QString normalizedEmail;
    // Positions in the recipient list, ascending; they hold only as long as no row is removed from
    // it.
    QList<qsizetype> rows;
};

// Groups of two or more rows with one valid address, in the order of their first rows.
QList<DuplicateGroup> duplicateGroups(const QList<Recipient> &recipients)
{
    QList<DuplicateGroup> groups;
    // Maps an address to its position in groups, which is why single-row groups are dropped only
    // after the loop. Rows with the addresses a, b, a give {0, 2} and {1}, and the second group
    // then goes.
    QHash<QString, qsizetype> groupByEmail;
    for (qsizetype i = 0; i < recipients.size(); ++i) {
        if (!isValidEmailAddress(recipients.at(i).email))
            continue;
        const QString address = normalizedEmail(recipients.at(i).email);
        const auto found = groupByEmail.constFind(address);
        if (found == groupByEmail.constEnd()) {
            groupByEmail.insert(address, groups.size());
            groups.append({address, {i}});
        } else {
            groups[*found].rows.append(i);
        }
    }
    groups.removeIf([](const DuplicateGroup &group) { return group.rows.size() < 2; });
    return groups;
}

// The key of `fields` that holds the field `name`, spelled as the kept row spells it.
QString targetKey(const ContactFields &fields, const QString &name)
{
    // The exact spelling wins over another key with the same folded name. A field the row lacks
    // comes back under the given name and so becomes a new entry when the caller inserts it.
    if (fields.contains(name))
        return name;
    const QString folded = foldedName(name);
    for (auto it = fields.keyBegin(); it != fields.keyEnd(); ++it) {
        if (foldedName(*it) == folded)
            return *it;
    }
    return name;
}

QStringList fieldNamesOf(const QList<const Recipient *> &rows)
{
    QStringList names;
    QSet<QString> seen;
    for (const Recipient *row : rows) {
        for (auto it = row->fields.keyBegin(); it != row->fields.keyEnd(); ++it) {
            // Only exact repeats are dropped; two spellings of one field both stay in the list and
            // meet later in targetKey.
            if (!seen.contains(*it)) {
                seen.insert(*it);
                names.append(*it);
            }
        }
    }
    return names;
}

// Compares trimmed texts but changes kept only when it is blank, so the first value found keeps
// its spelling. Given "", "Ann" and "ANN" in turn, an empty kept becomes "Ann" without a conflict;
// a following "Bo" sets the flag, which is never cleared here.
void mergeValue(const QCollator &collator, const QString &incoming, QString &kept, bool &conflict)
{
    const QString incomingText = trimmed(incoming);
    if (incomingText.isEmpty())
        return;
    const QString keptText = trimmed(kept);
    if (keptText.isEmpty())
        kept = incomingText;
    else if (collator.compare(incomingText, keptText) != 0)
        conflict = true;
}

void mergeOptionalValue(const QCollator &collator, const std::optional<QString> &incoming, std::optional<QString> &kept,
                        bool &conflict)
{
    // Absent counts as empty text for the merge and is turned back into absent afterwards.
    QString text = kept.value_or(QString());
    mergeValue(collator, incoming.value_or(QString()), text, conflict);
    kept = text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// Merges one other row into the merged row, setting `conflict` where the two disagree.
void mergeRow(const QCollator &collator, Recipient &merged, const Recipient &other, bool &conflict)
{
    mergeValue(collator, other.name, merged.name, conflict);
    mergeValue(collator, other.company, merged.company, conflict);
    mergeOptionalValue(collator, other.preferredSenderAddress, merged.preferredSenderAddress, conflict);
    // The names are gathered into a list of their own first, so inserting into merged.fields below
    // does not disturb the loop.
    for (const QString &name : fieldNamesOf({&merged, &other})) {
        const QString target = targetKey(merged.fields, name);
        QString kept = merged.fields.value(target);
        mergeValue(collator, other.fieldValue(name), kept, conflict);
        // Inserted even when empty, so a field that only the other row has is carried over by name
        // without a value.
        merged.fields.insert(target, kept);
    }
}

QList<Recipient> withoutRows(QList<Recipient> recipients, const QSet<QUuid> &removed)
{
    recipients.removeIf([&removed](const Recipient &recipient) { return removed.contains(recipient.id); });
    return recipients;
}

} // namespace

void mergeDuplicateValue(const QString &incoming, QString &kept, bool &conflict)
{
    // Makes a collator for this one call, whereas the merge over a whole list makes one and reuses
    // it.
    mergeValue(userCollator(), incoming, kept, conflict);
}

void mergeDuplicateOptionalValue(const std::optional<QString> &incoming, std::optional<QString> &kept, bool &conflict)
{
    mergeOptionalValue(userCollator(), incoming, kept, conflict);
}

// Compares lower-cased text, not with the collator the merge uses: " Ann " and "ANN" give "Ann",
// while adding "Bo" gives nothing.
std::optional<QString> uniqueNonBlankValue(const QStringList &texts)
{
    std::optional<QString> first;
    QString firstLower;
    for (const QString &text : texts) {
        const QString value = trimmed(text);
        if (value.isEmpty())
            continue;
        if (!first) {
            first = value;
            firstLower = value.toLower();
        } else if (value.toLower() != firstLower) {
            return std::nullopt;
        }
    }
    return first;
}

void fillOptionalFromDuplicates(const QList<std::optional<QString>> &others, std::optional<QString> &kept)
{
    QString text = kept.value_or(QString());
    if (isBlank(text)) {
        QStringList texts;
        for (const std::optional<QString> &other : others)
            texts.append(other.value_or(QString()));
        // Others that disagree yield no value, so the blank stays.
        if (const std::optional<QString> unique = uniqueNonBlankValue(texts))
            text = *unique;
    }
    kept = text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

DuplicateMergeResult mergeCompatibleDuplicateRecipients(QList<Recipient> recipients)
{
    const QCollator collator = userCollator();
    DuplicateMergeResult result;
    QSet<QUuid> removed;
    for (const DuplicateGroup &group : duplicateGroups(recipients)) {
        // A copy, so a conflict found in a later row leaves the list as it was.
        Recipient merged = recipients.at(group.rows.front());
        bool conflict = false;
        for (qsizetype i = 1; i < group.rows.size(); ++i)
            mergeRow(collator, merged, recipients.at(group.rows.at(i)), conflict);
        if (!conflict) {
            recipients[group.rows.front()] = std::move(merged);
            for (qsizetype i = 1; i < group.rows.size(); ++i)
                removed.insert(recipients.at(group.rows.at(i)).id);
            // A group of three rows adds two.
            result.mergedCount += int(group.rows.size() - 1);
        } else {
            ContactDuplicateGroup conflictGroup{group.normalizedEmail, {}};
            for (const qsizetype row : group.rows)
                conflictGroup.recipients.append(recipients.at(row));
            result.conflicts.append(std::move(conflictGroup));
        }
    }
    result.recipients = withoutRows(std::move(recipients), removed);
    refreshRecipientStatuses(result.recipients, {});

    const auto sortKey = [](const ContactDuplicateGroup &group) {
        // The first row's own spelling decides the place, and the stable sort leaves addresses the
        // collator finds equal in the order of their first rows.
        return group.recipients.isEmpty() ? group.normalizedEmail : trimmed(group.recipients.front().email);
    };
    std::stable_sort(result.conflicts.begin(), result.conflicts.end(),
                     [&](const ContactDuplicateGroup &a, const ContactDuplicateGroup &b) {
                         return collator.compare(sortKey(a), sortKey(b)) < 0;
                     });
    return result;
}

DuplicateResolutionResult resolveDuplicateRecipients(QList<Recipient> recipients,
                                                     const QHash<QString, QUuid> &selectedRecipientIdsByEmail)
{
    DuplicateResolutionResult result;
    QSet<QUuid> removed;
    for (const DuplicateGroup &group : duplicateGroups(recipients)) {
        // The lookup is by normalized address, so a selection stored under another spelling is not
        // found.
        const auto selected = selectedRecipientIdsByEmail.constFind(group.normalizedEmail);
        if (selected == selectedRecipientIdsByEmail.constEnd())
            continue;
        const auto keptRow = std::find_if(group.rows.cbegin(), group.rows.cend(),
                                          [&](qsizetype row) { return recipients.at(row).id == *selected; });
        if (keptRow == group.rows.cend())
            continue;

        Recipient kept = recipients.at(*keptRow);
        // These point into the list and stay valid because nothing writes to it until the kept row
        // is stored, after their last use.
        QList<const Recipient *> others;
        for (const qsizetype row : group.rows) {
            if (row != *keptRow)
                others.append(&recipients.at(row));
        }
        const auto othersValues = [&others](auto value) {
            QStringList texts;
            for (const Recipient *other : std::as_const(others))
                texts.append(value(*other));
            return texts;
        };
        if (isBlank(kept.name)) {
            if (auto name = uniqueNonBlankValue(othersValues([](const Recipient &r) { return r.name; })))
                kept.name = *name;
        }
        if (isBlank(kept.company)) {
            if (auto company = uniqueNonBlankValue(othersValues([](const Recipient &r) { return r.company; })))
                kept.company = *company;
        }
        QList<std::optional<QString>> otherSenders;
        for (const Recipient *other : std::as_const(others))
            otherSenders.append(other->preferredSenderAddress);
        fillOptionalFromDuplicates(otherSenders, kept.preferredSenderAddress);

        QList<const Recipient *> allRows = others;
        allRows.prepend(&kept);
        for (const QString &name : fieldNamesOf(allRows)) {
            const QString target = targetKey(kept.fields, name);
            QString value = kept.fields.value(target);
            if (isBlank(value)) {
                if (auto unique =
                        uniqueNonBlankValue(othersValues([&name](const Recipient &r) { return r.fieldValue(name); })))
                    value = *unique;
            }
            // Written back in either case, so the kept row also gains the names of fields it
            // lacked, with an empty value where the others disagree.
            kept.fields.insert(target, value);
        }
        for (const Recipient *other : std::as_const(others))
            removed.insert(other->id);
        recipients[*keptRow] = std::move(kept);
        ++result.resolvedGroups;
    }
    result.removedRows = int(removed.size());
    result.recipients = withoutRows(std::move(recipients), removed);
    refreshRecipientStatuses(result.recipients, {});
    return result;
}

} // namespace kestrelay
