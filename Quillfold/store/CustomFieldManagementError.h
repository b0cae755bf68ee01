#pragma once

#include "foundation/Error.h"

#include <QSet>
#include <QString>

namespace kestrelay {

// Why a field name could not be added to a contact list. Screens show the description, in the
// interface language.
class CustomFieldManagementError : public Error
{
public:
    enum class Kind { emptyName, reservedName, duplicateName, invalidCharacters };

    explicit CustomFieldManagementError(Kind kind)
        : m_kind(kind)
    {}

    Kind kind() const { return m_kind; }
    QString description() const override;
    const char *what() const noexcept override;

private:
    Kind m_kind;
};

// The checks every new field or column name passes first. Returns the name trimmed; throws
// emptyName when nothing is left, invalidCharacters for a brace, reservedName when its folded
// name is one of `reservedFoldedNames`.
QString checkedFieldName(const QString &name, const QSet<QString> &reservedFoldedNames);
// The folded names that stand for the name and address columns every contact has.
const QSet<QString> &foldedNamesOfFixedColumns();

} // namespace kestrelay
