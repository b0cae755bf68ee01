#pragma once

#include "contacts/ContactColumnMapping.h"
#include "contacts/ContactCommaSplit.h"
#include "contacts/ContactDuplicates.h"
#include "contacts/ContactFilePreview.h"
#include "contacts/ContactImportResult.h"
#include "model/ImportSummary.h"
#include "model/Recipient.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringView>
#include <QUuid>

#include <optional>

// The items the contact library hands to the import sheets (a parsed file waiting for its column
// mapping, a built result waiting for review; a new id tells one import from the next) and the
// small vocabularies of the sheets. Plain values.

namespace kestrelay {

struct PendingContactImport
{
    QUuid id;
    // The file's last path component, extension included.
    QString sourceFileName;
    ContactFilePreview preview;
    // The suggested mapping the sheet starts from.
    ContactColumnMapping mapping;
    ContactCommaSplitAnalysis commaSplitAnalysis;
};

struct PendingContactImportReview
{
    QUuid id;
    ContactImportResult result;
};

// Rows of the review that share an address and contradict each other, waiting for the user to
// choose the row to keep; and how many rows the automatic merge just before took away, which the
// review adds to what the choice removes when it reports.
struct PendingContactDuplicateResolution
{
    QUuid id;
    // In the order the automatic merge returned them.
    QList<ContactDuplicateGroup> groups;
    qint64 automaticallyMergedContactCount = 0;
};

// What a column of a contact file holds, as the mapping sheet lets the user choose it. The order
// is the order of the sheet's role picker; the raw value is the case's name.
enum class ContactImportColumnRole {
    skip,
    email,
    fullName,
    firstName,
    lastName,
    title,
    company,
    customerNumber,
    sender,
    custom,
};

const QList<ContactImportColumnRole> &allContactImportColumnRoles();
QString rawValue(ContactImportColumnRole role);
// Exact: "fullName" gives the role, "FullName" or "" none.
std::optional<ContactImportColumnRole> contactImportColumnRole(QStringView rawValue);
// The role's title in the interface language ("Importera inte", "E-post", …).
QString title(ContactImportColumnRole role);
// At most one column may have each role but skip and custom.
bool isSingleUse(ContactImportColumnRole role);

// Which rows the review table shows.
enum class ContactImportReviewFilter { all, duplicates, invalid };

const QList<ContactImportReviewFilter> &allContactImportReviewFilters();
QString rawValue(ContactImportReviewFilter filter);
QString title(ContactImportReviewFilter filter);

// One column of the file as the mapping sheet lists it.
struct ContactImportSourceColumn
{
    int index = 0;
    QString label;
    // An example value; none when the column shows no value in its first rows.
    std::optional<QString> sample;

    bool operator==(const ContactImportSourceColumn &) const = default;
};

// The counts behind the review sheet, recomputed from its rows: the repeated valid addresses
// (normalized, each once), the rows with an invalid address, and the summary an import of the
// rows reports (pending rows imported, duplicate rows as marked by the last status check).
struct ContactImportReviewAnalysis
{
    QSet<QString> duplicateEmailAddresses;
    qint64 invalidCount = 0;
    ImportSummary summary;

    bool operator==(const ContactImportReviewAnalysis &) const = default;

    static ContactImportReviewAnalysis of(const QList<Recipient> &recipients, qint64 emptyRows,
                                          const QStringList &headers);
};

} // namespace kestrelay
