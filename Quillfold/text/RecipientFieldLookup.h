#pragma once

#include "model/Recipient.h"

#include <QList>
#include <QString>

#include <optional>

// Recipient::fieldValue for many columns of one recipient, at the cost of folding each field
// name once instead of once per column. Token values read eighteen columns of every recipient
// of a campaign, and folding is what that costs; the answers are those of Recipient::fieldValue.

namespace kestrelay {

// A column name with its comparison forms, made once per process for the fixed columns.
struct PreparedColumn
{
    QString name;
    QString nfcName;
    QString foldedName;
    // The source name of the standard field the column names, and its NFC form.
    std::optional<QString> standardName;
    QString nfcStandardName;
    // Whether a recipient without a matching field gives its custom value (Recipient::customValue)
    // instead: true for the "Eget fält" column, as in Recipient::fieldValue.
    bool fallsBackToCustomValue = false;

    static PreparedColumn of(const QString &name);
    // The column, falling back to the custom value whatever its name: the customer number is kept
    // under several keys ("Custom", "Eget fält", "Kundnummer", "Customer ID"), and a token for it
    // must reach whichever one the recipient has.
    static PreparedColumn withCustomValueFallback(const QString &name);
};

class RecipientFieldLookup
{
public:
    struct Field
    {
        QString name;
        QString nfcName;
        QString foldedName;
        std::optional<QString> standardName;
        QString value;
    };

    explicit RecipientFieldLookup(const Recipient &recipient);

    // Equal to Recipient::fieldValue(column.name), but for a column made withCustomValueFallback.
    QString fieldValue(const PreparedColumn &column) const;
    // The recipient's fields in the map's order, with their comparison forms.
    const QList<Field> &fields() const { return m_fields; }

private:
    const Field *matchingField(const PreparedColumn &column) const;
    const Field *fieldNamedExactly(const QString &name, const QString &nfcName) const;

    const Recipient &m_recipient;
    QList<Field> m_fields;
};

} // namespace kestrelay
