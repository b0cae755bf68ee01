#pragma once

#include "platform/ScriptEngine.h"

#include <QMutex>
#include <QStringList>

namespace kestrelay::test {

// Answers every script with one outcome and remembers the texts it was given.
class RecordingScriptEngine : public ScriptEngine
{
public:
    explicit RecordingScriptEngine(ScriptOutcome outcome = ScriptOutcome::success(QString()))
        : m_outcome(std::move(outcome))
    {
    }
    void setOutcome(ScriptOutcome outcome)
    {
        const QMutexLocker locker(&m_mutex);
        m_outcome = std::move(outcome);
    }
    QStringList scripts() const
    {
        const QMutexLocker locker(&m_mutex);
        return m_scripts;
    }
    ScriptOutcome run(const QString &source) override
    {
        const QMutexLocker locker(&m_mutex);
        m_scripts.append(source);
        return m_outcome;
    }

private:
    mutable QMutex m_mutex;
    ScriptOutcome m_outcome;
    QStringList m_scripts;
};

} // namespace kestrelay::test
