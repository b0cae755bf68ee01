#include "platform/KeychainSecretStore.h"

#include <QCoroSignal>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QStringList>

#include <qt6keychain/keychain.h>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

const QString serviceName = u"Kestrelay"_s;

// The bus names of the stores QtKeychain speaks to on this desktop: the Secret Service (GNOME
// Keyring, KeePassXC …) and KWallet.
const QStringList storeBusNames = {u"org.freedesktop.secrets"_s, u"org.kde.kwalletd5"_s, u"org.kde.kwalletd6"_s};

// Whether a secret store runs, or would be started on demand, on the session bus. QtKeychain
// reports a missing one only as an unknown error.
bool storeReachable()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    const QDBusReply<QStringList> activatable = bus.interface()->call(u"ListActivatableNames"_s);
    for (const QString &name : storeBusNames) {
        if (bus.interface()->isServiceRegistered(name) || (activatable.isValid() && activatable.value().contains(name)))
            return true;
    }
    return false;
}

SecretResult resultOf(const QKeychain::Job &job, QString secret)
{
    switch (job.error()) {
    case QKeychain::NoError:
        return {SecretResult::Status::found, std::move(secret), {}};
    case QKeychain::EntryNotFound:
        return {SecretResult::Status::missing, {}, {}};
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        return {SecretResult::Status::unavailable, {}, job.errorString()};
    default:
        if (!storeReachable())
            return {SecretResult::Status::unavailable, {}, job.errorString()};
        return {SecretResult::Status::failed, {}, job.errorString()};
    }
}

SecretResult noStore()
{
    return {SecretResult::Status::unavailable, {}, u"no session bus"_s};
}

} // namespace

QCoro::Task<SecretResult> KeychainSecretStore::read(const QString &key)
{
    // Without a session bus no store can answer, and QtKeychain would only fail obscurely.
    if (!QDBusConnection::sessionBus().isConnected())
        co_return noStore();
    QKeychain::ReadPasswordJob job(serviceName);
    job.setAutoDelete(false);
    job.setKey(key);
    job.start();
    co_await qCoro(&job, &QKeychain::Job::finished);
    co_return resultOf(job, job.textData());
}

QCoro::Task<SecretResult> KeychainSecretStore::write(const QString &key, const QString &secret)
{
    if (!QDBusConnection::sessionBus().isConnected())
        co_return noStore();
    QKeychain::WritePasswordJob job(serviceName);
    job.setAutoDelete(false);
    job.setKey(key);
    job.setTextData(secret);
    job.start();
    co_await qCoro(&job, &QKeychain::Job::finished);
    co_return resultOf(job, {});
}

} // namespace kestrelay
