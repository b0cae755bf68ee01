/*
 * Answers TXT lookups from memory, through state shared by the test's handle and the resolvers its
 * factory makes. A call is noted as asked, then answered at once or parked in a list until the
 * test releases it. The parked coroutine and its list entry share one event and one answer slot,
 * so an answer written through the entry reaches the waiting call.
 */
#include "FakeDns.h"

#include "foundation/AsyncEvent.h"
#include "sending/DnsLookupError.h"

namespace kestrelay {

struct FakeDns::State
{
    struct HeldCall
    {
        QString name;
        std::shared_ptr<AsyncEvent> released = std::make_shared<AsyncEvent>();
        std::shared_ptr<std::optional<Answer>> answer = std::make_shared<std::optional<Answer>>();
    };

    QHash<QString, Answer> answers;
    bool holding = false;
    QStringList asked;
    QList<HeldCall> held;
};

namespace {

class FakeResolver : public TxtRecordResolver
{
public:
    explicit FakeResolver(std::shared_ptr<FakeDns::State> state)
        : m_state(std::move(state))
    {}

    QCoro::Task<QStringList> txtRecords(QString name) override
    {
        // The coroutine holds its own reference, since the resolver, and m_state with it, may be
        // gone by the time a held call runs on.
        const std::shared_ptr<FakeDns::State> state = m_state;
        state->asked.append(name);
        std::optional<FakeDns::Answer> given;
        if (state->holding) {
            FakeDns::State::HeldCall call{name};
            state->held.append(call);
            co_await *call.released;
            given = *call.answer;
        }
        // Looked up after the wait, so an answer set during the hold still counts; an unset name
        // gives no records and no error.
        const FakeDns::Answer answer = given.value_or(state->answers.value(name));
        if (answer.error)
            throw DnsLookupError::unavailable(*answer.error);
        co_return answer.records;
    }

private:
    std::shared_ptr<FakeDns::State> m_state;
};

} // namespace

FakeDns::FakeDns()
    : m_state(std::make_shared<State>())
{}

FakeDns::~FakeDns() = default;

void FakeDns::setAnswer(const QString &name, Answer answer)
{
    m_state->answers.insert(name, std::move(answer));
}

void FakeDns::setHolding(bool holding)
{
    // Read when a call begins: turning it off leaves the calls already held waiting.
    m_state->holding = holding;
}

TxtRecordResolverFactory FakeDns::factory()
{
    return [state = m_state] { return std::make_unique<FakeResolver>(state); };
}

QStringList FakeDns::askedNames() const
{
    return m_state->asked;
}

QStringList FakeDns::heldNames() const
{
    QStringList names;
    for (const State::HeldCall &call : m_state->held)
        names.append(call.name);
    return names;
}

void FakeDns::release(qsizetype index, std::optional<Answer> answer)
{
    // The entry leaves the list and gets its answer before set(), because set() lets the waiting
    // coroutine run on, and that may ask again and append to the list.
    const State::HeldCall call = m_state->held.takeAt(index);
    *call.answer = std::move(answer);
    call.released->set();
}

void FakeDns::releaseAll()
{
    // Checked anew each round, so calls that resumed coroutines add to the list are released too.
    while (!m_state->held.isEmpty())
        release(0);
}

} // namespace kestrelay
