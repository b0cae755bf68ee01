#pragma once

#include "model/CampaignSender.h"
#include "sending/DeliveryPreflightReport.h"
#include "sending/DeliveryPreflightRules.h"
#include "sending/TxtRecordResolver.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace kestrelay {

class Clock;

// Runs the delivery pre-flight checks and publishes their report: for each sender domain its
// SPF and DMARC records (an address without a usable domain gets a sender warning instead), and
// for each sender whether the messages of the last 24 hours plus those queued for this run stay
// within 200. The checks are advisory; a run never fails, a failed lookup becomes an unknown
// check. Nothing is cached: every run looks everything up again.
//
// Lives on the GUI thread. The send step owns one while it is shown; a due scheduled start makes
// a fresh one. Runs may overlap: each run publishes its context key at once, and a run that
// ends after another run changed the key publishes nothing. Two runs with the same key both
// publish, so the one that finishes last stays. Runs are never cancelled; a run whose service is
// destroyed stops after its current lookups.
class DeliveryPreflightService : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString contextKey READ contextKey NOTIFY contextKeyChanged)

public:
    class State
    {
    public:
        enum class Kind { complete, idle, checking };

        static State idle() { return State(Kind::idle, std::nullopt); }
        static State checking() { return State(Kind::checking, std::nullopt); }
        static State complete(DeliveryPreflightReport report) { return State(Kind::complete, std::move(report)); }

        Kind kind() const { return m_kind; }
        // The report of a complete state; nothing in the other states.
        const std::optional<DeliveryPreflightReport> &report() const { return m_report; }

        bool operator==(const State &) const = default;

    private:
        State(Kind kind, std::optional<DeliveryPreflightReport> report)
            : m_kind(kind)
            , m_report(std::move(report))
        {}

        Kind m_kind;
        std::optional<DeliveryPreflightReport> m_report;
    };

    // Trimmed, lower-cased sender address → count. A sender missing from the map counts 0.
    using SenderCounts = QMap<QString, qint64>;

    // Every service makes its resolver with `resolverFactory` when it is built, and the services
    // a run makes for its groups get the same factory. Without one, lookups run the system's
    // lookup tool with `clock` for its time limit. `clock` also stamps the reports and must
    // outlive the service's runs.
    explicit DeliveryPreflightService(Clock &clock, TxtRecordResolverFactory resolverFactory = {},
                                      QObject *parent = nullptr);
    ~DeliveryPreflightService() override;

    // Starts idle.
    const State &state() const { return m_state; }
    // The key of the run started last; empty before the first.
    QString contextKey() const { return m_contextKey; }

    // Checks the senders' domains one after another in ascending order (the SPF and DMARC
    // lookups of one domain at the same time) and then each sender's volume, and publishes the
    // report unless another run has changed the context key meanwhile. `contextKey` is the
    // caller's own name for these inputs; the service only compares it.
    QCoro::Task<> runChecks(QList<CampaignSender> senders, SenderCounts queuedBySender,
                            SenderCounts sentLast24HoursBySender, QString contextKey);

    // The same for one address: its domain's SPF and DMARC checks and a volume check with id
    // "volume" (or, without a usable domain, only the sender check), under domain "–" when there
    // is none. runChecks() runs it on a fresh service for each group.
    QCoro::Task<> runSingleSenderChecks(QString senderAddress, qint64 queuedCount, qint64 sentLast24Hours,
                                        QString contextKey);

signals:
    // Each emitted when the published value changes; the key always before the state.
    void contextKeyChanged();
    void stateChanged();

private:
    static QCoro::Task<TxtLookupResult> lookup(std::shared_ptr<TxtRecordResolver> resolver, QString name);
    void startRun(const QString &contextKey);
    void publish(State state);

    Clock &m_clock;
    TxtRecordResolverFactory m_resolverFactory;
    // Shared with the lookups under way, which may outlive the service.
    std::shared_ptr<TxtRecordResolver> m_resolver;
    State m_state = State::idle();
    QString m_contextKey;
};

} // namespace kestrelay
