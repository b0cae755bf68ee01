#pragma once

#include "foundation/Error.h"

#include <QHash>
#include <QString>

namespace kestrelay {

// Why a sender alias could not be added.
class SenderAliasError : public Error
{
public:
    enum class Kind { invalidAddress, missingAccount, alreadyExists };

    explicit SenderAliasError(Kind kind)
        : m_kind(kind)
    {}

    Kind kind() const { return m_kind; }
    QString description() const override;
    const char *what() const noexcept override;

    // Not defaulted: the base classes have no comparison, which makes a defaulted one deleted.
    bool operator==(const SenderAliasError &other) const { return m_kind == other.m_kind; }

private:
    Kind m_kind;
};

inline size_t qHash(const SenderAliasError &error, size_t seed = 0)
{
    return ::qHash(static_cast<int>(error.kind()), seed);
}

} // namespace kestrelay
