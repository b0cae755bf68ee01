#pragma once

#include <QHash>
#include <QString>

#include <exception>

namespace kestrelay {

// Why a sender alias could not be added.
class SenderAliasError : public std::exception
{
public:
    enum class Kind { invalidAddress, missingAccount, alreadyExists };

    explicit SenderAliasError(Kind kind)
        : m_kind(kind)
    {}

    Kind kind() const { return m_kind; }
    // The text shown to the user, in the interface language.
    QString errorDescription() const;
    const char *what() const noexcept override;

    bool operator==(const SenderAliasError &) const = default;

private:
    Kind m_kind;
};

inline size_t qHash(const SenderAliasError &error, size_t seed = 0)
{
    return ::qHash(static_cast<int>(error.kind()), seed);
}

} // namespace kestrelay
