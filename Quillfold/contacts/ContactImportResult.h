#pragma once

#include "contacts/ContactColumnMapping.h"
#include "contacts/ContactFilePreview.h"
#include "model/ContactFieldNames.h"
#include "model/ImportSummary.h"
#include "model/Recipient.h"

#include <QList>
#include <QStringList>

namespace kestrelay {

// The recipients built from a previewed contact file and its confirmed column mapping, with the
// counts the import summaries show. A plain value, built in background work.
struct ContactImportResult
{
    // One per data row, in row order, with the statuses a campaign would give them.
    QList<Recipient> recipients;
    ImportSummary summary;
    // The field names the import adds, in column order, "Kundnummer" first when a customer
    // number column is mapped. Not de-duplicated.
    QStringList customFieldNames;
};

// Throws ContactImportError: missingEmailColumn (with the file's headers) when the mapping has no
// e-mail column inside the headers, emptyFile when the preview has no data rows. Rows with bad or
// repeated addresses are no error: they come back invalid or duplicate, with a message.
ContactImportResult makeContactImportResult(const ContactFilePreview &preview, const ContactColumnMapping &mapping);

// The field name a column's values are stored under: the name the user typed, else the header;
// first and last names as "Förnamn" and "Efternamn", any title of a standard field as its
// standard name.
QString importFieldName(int column, const QStringList &headers, const ContactColumnMapping &mapping);

// Stores `value` under `name` unless that would blank out a value already there. An empty value
// is stored where nothing was, so every field column gives its key in every recipient.
void setFieldKeepingNonBlank(const QString &value, const QString &name, ContactFields &fields);

} // namespace kestrelay
