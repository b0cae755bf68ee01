#pragma once

#include "model/Recipient.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

// Rows of one import that share an address. The automatic merge folds every group whose rows
// do not contradict each other into one row; the groups left are conflicts, and the user picks
// the row to keep. Pure functions over the recipient list; the review sheet owns the list.

namespace kestrelay {

// Rows of an import with one address (trimmed, lower-cased) that were not merged automatically,
// as they were, in list order. Identified by the address.
struct ContactDuplicateGroup
{
    QString normalizedEmail;
    QList<Recipient> recipients;

    bool operator==(const ContactDuplicateGroup &) const = default;
};

struct DuplicateMergeResult
{
    QList<Recipient> recipients;
    // Rows merged away.
    int mergedCount = 0;
    // Sorted by address, case-insensitively in the user's locale.
    QList<ContactDuplicateGroup> conflicts;
};

struct DuplicateResolutionResult
{
    QList<Recipient> recipients;
    int resolvedGroups = 0;
    int removedRows = 0;
};

// Groups whose rows agree (blank values aside; case ignored in the user's locale) become their
// first row, its blanks filled from the others in list order. Rows with an invalid address are
// never grouped. Statuses are refreshed afterwards.
DuplicateMergeResult mergeCompatibleDuplicateRecipients(QList<Recipient> recipients);

// For each group with a selection (address → identifier of the row to keep), keeps that row and
// drops the others; a blank value of the kept row is filled only when all the others that have a
// value agree on it. A selection naming no row of its group leaves the group alone.
DuplicateResolutionResult resolveDuplicateRecipients(QList<Recipient> recipients,
                                                     const QHash<QString, QUuid> &selectedRecipientIdsByEmail);

// The helpers, for the sheets and for tests.

// Fills a blank `kept` with the trimmed incoming text; flags a conflict when both have text that
// differs other than in case.
void mergeDuplicateValue(const QString &incoming, QString &kept, bool &conflict);
// The same for optional texts, where empty means absent.
void mergeDuplicateOptionalValue(const std::optional<QString> &incoming, std::optional<QString> &kept, bool &conflict);
// The one non-blank value of the texts (compared lower-cased), in the trimmed spelling of its
// first occurrence; nothing when there is none or more than one.
std::optional<QString> uniqueNonBlankValue(const QStringList &texts);
// Keeps a non-blank `kept`, else takes the others' unique non-blank value; empty means absent.
void fillOptionalFromDuplicates(const QList<std::optional<QString>> &others, std::optional<QString> &kept);

} // namespace kestrelay
