#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace kestrelay {

// Looks up the TXT records of one DNS name. The pre-flight checks use it for a sender domain and
// for its "_dmarc." name; tests give a fake.
class TxtRecordResolver
{
public:
    virtual ~TxtRecordResolver() = default;

    // The texts of the name's TXT records in the order the answer lists them; an empty list when
    // the name has none. Throws DnsLookupError when the lookup could not be made or failed.
    // Awaited on the GUI thread; the caller is never blocked while the lookup runs.
    virtual QCoro::Task<QStringList> txtRecords(QString name) = 0;
};

// Makes a fresh resolver for each pre-flight service.
using TxtRecordResolverFactory = std::function<std::unique_ptr<TxtRecordResolver>()>;

} // namespace kestrelay
