#include "sending/DeliveryPreflightService.h"

#include "foundation/Error.h"
#include "foundation/TextRules.h"
#include "platform/Clock.h"
#include "sending/DigTxtRecordResolver.h"

#include <QHash>
#include <QPointer>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// The counts keyed by the NFC form of their keys, so that an address spelled in another Unicode
// normalisation still finds its count. Of two keys that normalise alike, the first in key order
// counts.
QHash<QString, qint64> countsByNormalizedKey(const DeliveryPreflightService::SenderCounts &counts)
{
    QHash<QString, qint64> normalized;
    normalized.reserve(counts.size());
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
        const QString key = nfc(it.key());
        if (!normalized.contains(key))
            normalized.insert(key, it.value());
    }
    return normalized;
}

// A group's checks as the combined report lists them: the volume check left out (the run makes
// its own per sender), ids prefixed with the group key, titles suffixed with it when the report
// covers several groups.
void appendGroupChecks(QList<DeliveryCheck> &checks, const DeliveryPreflightReport &groupReport, const QString &key,
                       bool severalGroups)
{
    for (DeliveryCheck check : groupReport.checks) {
        if (check.id == u"volume")
            continue;
        check.id = key + u'-' + check.id;
        if (severalGroups)
            check.title = check.title + u" · "_s + key;
        checks.append(std::move(check));
    }
}

} // namespace

DeliveryPreflightService::DeliveryPreflightService(Clock &clock, TxtRecordResolverFactory resolverFactory,
                                                   QObject *parent)
    : QObject(parent)
    , m_clock(clock)
    , m_resolverFactory(std::move(resolverFactory))
{
    if (!m_resolverFactory)
        m_resolverFactory = [&clock] { return std::make_unique<DigTxtRecordResolver>(clock); };
    m_resolver = m_resolverFactory();
}

DeliveryPreflightService::~DeliveryPreflightService() = default;

QCoro::Task<> DeliveryPreflightService::runChecks(QList<CampaignSender> senders, SenderCounts queuedBySender,
                                                  SenderCounts sentLast24HoursBySender, QString contextKey)
{
    // The service may be destroyed while a lookup is under way: what the run needs afterwards
    // is taken now, and `self` tells whether there is still someone to publish to.
    QPointer<DeliveryPreflightService> self(this);
    Clock &clock = m_clock;
    const TxtRecordResolverFactory resolverFactory = m_resolverFactory;
    startRun(contextKey);

    const QList<SenderGroup> groups = groupSendersByDomain(senders);
    QList<DeliveryCheck> checks;
    QStringList keys;
    for (const SenderGroup &group : groups) {
        DeliveryPreflightService groupService(clock, resolverFactory);
        QCoro::Task<> groupRun =
            groupService.runSingleSenderChecks(group.senders.constFirst().address, 0, 0, group.key);
        co_await groupRun;
        if (!self)
            co_return;
        if (const auto &report = groupService.state().report())
            appendGroupChecks(checks, *report, group.key, groups.size() > 1);
        keys.append(group.key);
    }

    const QHash<QString, qint64> queued = countsByNormalizedKey(queuedBySender);
    const QHash<QString, qint64> sent = countsByNormalizedKey(sentLast24HoursBySender);
    for (const CampaignSender &sender : senders) {
        const QString key = nfc(sender.id());
        DeliveryCheck check = volumeCheck(queued.value(key), sent.value(key));
        check.id = u"volume-"_s + sender.id();
        check.title = volumeTitle(sender.address);
        checks.append(std::move(check));
    }

    if (m_contextKey != contextKey)
        co_return;
    publish(State::complete({keys.join(u", "_s), clock.now(), std::move(checks)}));
}

QCoro::Task<> DeliveryPreflightService::runSingleSenderChecks(QString senderAddress, qint64 queuedCount,
                                                              qint64 sentLast24Hours, QString contextKey)
{
    QPointer<DeliveryPreflightService> self(this);
    Clock &clock = m_clock;
    startRun(contextKey);

    const std::optional<QString> domain = senderDomain(senderAddress);
    if (!domain) {
        publish(State::complete({u"–"_s, clock.now(), {senderDomainCheck()}}));
        co_return;
    }

    // Both lookups are under way before either is awaited.
    QCoro::Task<TxtLookupResult> spfLookup = lookup(m_resolver, *domain);
    QCoro::Task<TxtLookupResult> dmarcLookup = lookup(m_resolver, u"_dmarc."_s + *domain);
    const TxtLookupResult spf = co_await spfLookup;
    const TxtLookupResult dmarc = co_await dmarcLookup;
    if (!self || m_contextKey != contextKey)
        co_return;
    publish(State::complete(
        {*domain,
         clock.now(),
         {spfCheck(spf, *domain), dmarcCheck(dmarc, *domain), volumeCheck(queuedCount, sentLast24Hours)}}));
}

QCoro::Task<TxtLookupResult> DeliveryPreflightService::lookup(std::shared_ptr<TxtRecordResolver> resolver, QString name)
{
    // Named locals: g++ 12 may destroy a temporary that shares a full expression with co_await
    // twice.
    try {
        QCoro::Task<QStringList> lookup = resolver->txtRecords(name);
        QStringList records = co_await lookup;
        co_return TxtLookupResult{std::move(records), std::nullopt};
    } catch (const Error &error) {
        co_return TxtLookupResult{{}, error.description()};
    } catch (const std::exception &error) {
        co_return TxtLookupResult{{}, QString::fromUtf8(error.what())};
    }
}

void DeliveryPreflightService::startRun(const QString &contextKey)
{
    if (m_contextKey != contextKey) {
        m_contextKey = contextKey;
        emit contextKeyChanged();
    }
    publish(State::checking());
}

void DeliveryPreflightService::publish(State state)
{
    if (m_state == state)
        return;
    m_state = std::move(state);
    emit stateChanged();
}

} // namespace kestrelay
