#pragma once

#include "foundation/Error.h"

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

} // namespace kestrelay
