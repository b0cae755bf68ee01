#pragma once

#include <QCoroTask>
#include <QString>

// Secrets by key: the desktop's secret store in the program (KeychainSecretStore), one in memory
// in tests, none where the services reach no desktop. GUI thread only.

namespace kestrelay {

struct SecretResult
{
    enum class Status {
        found,       // read: the secret; write: kept
        missing,     // read: no secret under the key
        unavailable, // no secret service runs on this desktop
        failed,      // the service refused or failed; `error` says how
    };

    Status status = Status::missing;
    QString secret;
    QString error;
};

class SecretStore
{
public:
    virtual ~SecretStore() = default;
    virtual QCoro::Task<SecretResult> read(const QString &key) = 0;
    virtual QCoro::Task<SecretResult> write(const QString &key, const QString &secret) = 0;
};

// A desktop without a secret service: nothing is found and nothing can be kept.
class UnavailableSecretStore : public SecretStore
{
public:
    QCoro::Task<SecretResult> read(const QString &) override
    {
        co_return SecretResult{SecretResult::Status::unavailable, {}, {}};
    }
    QCoro::Task<SecretResult> write(const QString &, const QString &) override
    {
        co_return SecretResult{SecretResult::Status::unavailable, {}, {}};
    }
};

} // namespace kestrelay
