/*
 * Gives tests their own script engine, accessibility tree and workspace in place of the
 * platform's. Each answers from what the test has put in and keeps a record or count of what it
 * was asked, so a test can check the questions as well as the result. Attempts to change an
 * attribute, perform an action, activate an application or open a URL report failure. Only the
 * script engine guards its state with a mutex; the other two have no locking.
 */
#pragma once

#include "platform/AccessibilityApi.h"
#include "platform/ScriptEngine.h"
#include "platform/Workspace.h"

#include <QHash>

#include <QMutex>
#include <QStringList>

namespace kestrelay::test {

// Answers every script with one outcome and remembers the texts it was given.
class RecordingScriptEngine : public ScriptEngine
{
public:
    explicit RecordingScriptEngine(ScriptOutcome outcome = ScriptOutcome::success(QString()))
        : m_outcome(std::move(outcome))
    {}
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
    // The text is recorded whatever the outcome, so scripts that are set to fail are listed as
    // well. One lock covers both the record and the copy of the outcome.
    ScriptOutcome run(const QString &source) override
    {
        const QMutexLocker locker(&m_mutex);
        m_scripts.append(source);
        return m_outcome;
    }

private:
    // Mutable because scripts() is const and still has to lock.
    mutable QMutex m_mutex;
    ScriptOutcome m_outcome;
    QStringList m_scripts;
};

// An application tree given as readings per element and attribute; anything not given is an
// unsupported attribute.
class TreeAccessibility : public AccessibilityApi
{
public:
    static AccessibilityElement element(quint64 id) { return {AccessibilityElement::Kind::element, 7, id}; }

    void set(const AccessibilityElement &element, const QString &attribute, AccessibilityReading reading)
    {
        m_readings.insert(key(element, attribute), std::move(reading));
    }
    // Shorthand for a successful reading; to give an error for an attribute, use the overload that
    // takes a reading.
    void set(const AccessibilityElement &element, const QString &attribute, AccessibilityValue value)
    {
        set(element, attribute, AccessibilityReading{AccessibilityError::success, std::move(value)});
    }
    double messagingTimeout = 0;
    bool trusted = true;
    int reads = 0;

    bool isProcessTrusted() const override { return trusted; }
    void requestTrustPrompt() override {}
    AccessibilityElement applicationElement(qint64 processIdentifier) const override
    {
        return {AccessibilityElement::Kind::application, processIdentifier, 0};
    }
    AccessibilityElement systemWideElement() const override { return {AccessibilityElement::Kind::systemWide, 0, 0}; }
    AccessibilityReading attributeValue(const AccessibilityElement &element, const QString &attribute) override
    {
        // Counts every read, including those of attributes the test never set.
        ++reads;
        return m_readings.value(key(element, attribute),
                                AccessibilityReading{AccessibilityError::attributeUnsupported, {}});
    }
    AccessibilityError setAttributeValue(const AccessibilityElement &, const QString &,
                                         const AccessibilityValue &) override
    {
        return AccessibilityError::failure;
    }
    bool isAttributeSettable(const AccessibilityElement &, const QString &) override { return false; }
    AccessibilityError performAction(const AccessibilityElement &, const QString &) override
    {
        return AccessibilityError::failure;
    }
    AccessibilityError setMessagingTimeout(const AccessibilityElement &, double seconds) override
    {
        // One value for all elements: the last call wins, whichever element it named.
        messagingTimeout = seconds;
        return AccessibilityError::success;
    }

private:
    // The process identifier is not part of the key. Application elements all have identifier 0,
    // so those of processes 7 and 9 share the same readings.
    static QString key(const AccessibilityElement &element, const QString &attribute)
    {
        return QStringLiteral("%1/%2/%3").arg(int(element.kind)).arg(element.identifier).arg(attribute);
    }
    QHash<QString, AccessibilityReading> m_readings;
};

// A desktop whose running applications the test sets.
class ListedWorkspace : public Workspace
{
public:
    QList<RunningApplication> running;
    // Mutable so that the const runningApplications() can count its calls.
    mutable int listings = 0;

    QList<RunningApplication> runningApplications() const override
    {
        ++listings;
        return running;
    }
    bool activate(qint64, int) override { return false; }
    bool openUrl(const QUrl &) override { return false; }
};

} // namespace kestrelay::test
