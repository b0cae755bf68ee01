#include "platform/KeychainSecretStore.h"

#include <QCoroSignal>

#include <qt6keychain/keychain.h>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

const QString serviceName = u"Kestrelay"_s;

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
        return {SecretResult::Status::failed, {}, job.errorString()};
    }
}

} // namespace

QCoro::Task<SecretResult> KeychainSecretStore::read(const QString &key)
{
    QKeychain::ReadPasswordJob job(serviceName);
    job.setAutoDelete(false);
    job.setKey(key);
    job.start();
    co_await qCoro(&job, &QKeychain::Job::finished);
    co_return resultOf(job, job.textData());
}

QCoro::Task<SecretResult> KeychainSecretStore::write(const QString &key, const QString &secret)
{
    QKeychain::WritePasswordJob job(serviceName);
    job.setAutoDelete(false);
    job.setKey(key);
    job.setTextData(secret);
    job.start();
    co_await qCoro(&job, &QKeychain::Job::finished);
    co_return resultOf(job, {});
}

} // namespace kestrelay
