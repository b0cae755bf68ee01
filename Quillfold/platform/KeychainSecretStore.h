#pragma once

#include "platform/SecretStore.h"

// The desktop's secret store (the Secret Service, or KWallet) through QtKeychain, every secret
// under the service name "Kestrelay". Never falls back to a file: where no store runs, reads and
// writes say `unavailable`.

namespace kestrelay {

class KeychainSecretStore : public SecretStore
{
public:
    QCoro::Task<SecretResult> read(const QString &key) override;
    QCoro::Task<SecretResult> write(const QString &key, const QString &secret) override;
};

} // namespace kestrelay
