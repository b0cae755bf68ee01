#pragma once

#include "contacts/ContactColumnMapping.h"
#include "contacts/ContactCommaSplit.h"
#include "contacts/ContactFilePreview.h"
#include "contacts/ContactImportResult.h"

#include <QString>
#include <QUuid>

// The items the contact library hands to the import sheets: a parsed file waiting for its column
// mapping, and a built result waiting for review. Plain values; each sheet is shown while its item
// is held, and a new id tells one import from the next.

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

} // namespace kestrelay
