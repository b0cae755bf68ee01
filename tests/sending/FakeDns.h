#pragma once

#include "sending/TxtRecordResolver.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace kestrelay {

// A DNS of the test's own behind every resolver its factory makes: answers by name (no records
// when none is set), a record of the names asked, and on request calls held open until the test
// answers them, one by one, in any order.
class FakeDns
{
public:
    struct Answer
    {
        QStringList records;
        // A failed lookup: thrown as DnsLookupError::unavailable with this text.
        std::optional<QString> error;
    };

    FakeDns();
    ~FakeDns();

    void setAnswer(const QString &name, Answer answer);
    // While holding, each call waits until release() or releaseAll().
    void setHolding(bool holding);

    TxtRecordResolverFactory factory();

    // Every name asked, in the order of the calls.
    QStringList askedNames() const;
    // The names of the calls now held, in the order of the calls.
    QStringList heldNames() const;
    // Answers the held call at `index` (in heldNames() order) with `answer`, or with the name's
    // set answer. The caller's coroutines run on before this returns.
    void release(qsizetype index, std::optional<Answer> answer = std::nullopt);
    void releaseAll();

    struct State;

private:
    std::shared_ptr<State> m_state;
};

} // namespace kestrelay
