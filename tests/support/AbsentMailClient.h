#pragma once

#include "mail/MailClientSeams.h"
#include "platform/AccessibilityApi.h"
#include "platform/Clock.h"
#include "platform/EventPoster.h"
#include "platform/Pasteboard.h"
#include "platform/Workspace.h"
#include "support/NoScripts.h"

namespace kestrelay::test {

// The mail client for a mail service whose test never reaches the client. It is not running and
// this process is not trusted for it, so a handoff or a readiness check stops at once; a script,
// a read or change of its windows or a posted click or key fails the test. A settings page it is
// asked to open does not open.
class AbsentMailClient : public NoScripts, public AccessibilityApi, public Workspace, public EventPoster
{
public:
    // Seams over this client, its pasteboard and `clock`.
    MailClientSeams seams(Clock &clock);
    // The same, with `scripts` answering the scripts instead of this client.
    MailClientSeams seams(Clock &clock, ScriptEngine &scripts);
    // Over a clock of its own, for a test that never waits on one.
    MailClientSeams seams() { return seams(m_clock); }
    MailClientSeams seams(ScriptEngine &scripts) { return seams(m_clock, scripts); }

    // How often the system's trust prompt was asked for.
    int trustPromptCount() const { return m_trustPrompts; }

    bool isProcessTrusted() const override { return false; }
    void requestTrustPrompt() override { ++m_trustPrompts; }
    AccessibilityElement applicationElement(qint64 processIdentifier) const override;
    AccessibilityElement systemWideElement() const override;
    AccessibilityReading attributeValue(const AccessibilityElement &element, const QString &attribute) override;
    AccessibilityError setAttributeValue(const AccessibilityElement &element, const QString &attribute,
                                         const AccessibilityValue &value) override;
    bool isAttributeSettable(const AccessibilityElement &element, const QString &attribute) override;
    AccessibilityError performAction(const AccessibilityElement &element, const QString &action) override;
    AccessibilityError setMessagingTimeout(const AccessibilityElement &element, double seconds) override;

    QList<RunningApplication> runningApplications() const override { return {}; }
    bool activate(qint64 processIdentifier, int options) override;
    bool openUrl(const QUrl &) override { return false; }

    void postMouseClick(QPointF point) override;
    void postKeyChord(KeyChord chord) override;

private:
    ProcessPasteboard m_pasteboard;
    VirtualClock m_clock;
    int m_trustPrompts = 0;
};

} // namespace kestrelay::test
