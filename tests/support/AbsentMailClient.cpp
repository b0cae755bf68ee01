/*
 * Stands in for a mail client that must not be touched: the calls defined here, apart from those
 * that hand out seams, record a test failure saying what was asked. ADD_FAILURE does not stop the
 * test, so each call then returns an empty or refusing value and the code under test runs on to
 * its own end.
 */
#include "support/AbsentMailClient.h"

#include <gtest/gtest.h>

namespace kestrelay::test {

// Passes itself as the script engine as well, so a script run through these seams is answered by
// the NoScripts base.
MailClientSeams AbsentMailClient::seams(Clock &clock)
{
    return seams(clock, *this);
}

MailClientSeams AbsentMailClient::seams(Clock &clock, ScriptEngine &scripts)
{
    // One object fills three roles, so they all see the same absent client. The pasteboard is a
    // real member, so its use is not reported as a failure by this class.
    return MailClientSeams{.scripts = scripts,
                           .accessibility = *this,
                           .workspace = *this,
                           .events = *this,
                           .pasteboard = m_pasteboard,
                           .clock = clock};
}

AccessibilityElement AbsentMailClient::applicationElement(qint64 processIdentifier) const
{
    ADD_FAILURE() << "accessibility element of process " << processIdentifier << " asked of an absent mail client";
    return {};
}

AccessibilityElement AbsentMailClient::systemWideElement() const
{
    ADD_FAILURE() << "system-wide element asked of an absent mail client";
    return {};
}

AccessibilityReading AbsentMailClient::attributeValue(const AccessibilityElement &, const QString &attribute)
{
    ADD_FAILURE() << "attribute " << attribute.toStdString() << " read from an absent mail client";
    // The error goes with an empty value. It matches isProcessTrusted() returning false, so the
    // caller sees one consistent picture of a process without access.
    return {AccessibilityError::apiDisabled, {}};
}

AccessibilityError AbsentMailClient::setAttributeValue(const AccessibilityElement &, const QString &attribute,
                                                       const AccessibilityValue &)
{
    ADD_FAILURE() << "attribute " << attribute.toStdString() << " set in an absent mail client";
    return AccessibilityError::apiDisabled;
}

bool AbsentMailClient::isAttributeSettable(const AccessibilityElement &, const QString &attribute)
{
    ADD_FAILURE() << "attribute " << attribute.toStdString() << " looked up in an absent mail client";
    return false;
}

AccessibilityError AbsentMailClient::performAction(const AccessibilityElement &, const QString &action)
{
    ADD_FAILURE() << "action " << action.toStdString() << " performed in an absent mail client";
    return AccessibilityError::apiDisabled;
}

// Even this call counts as touching the client, though it reads and changes nothing in its
// windows.
AccessibilityError AbsentMailClient::setMessagingTimeout(const AccessibilityElement &, double)
{
    ADD_FAILURE() << "messaging time-out set in an absent mail client";
    return AccessibilityError::apiDisabled;
}

// No application is listed as running, so a process identifier that arrives here did not come from
// this workspace.
bool AbsentMailClient::activate(qint64 processIdentifier, int)
{
    ADD_FAILURE() << "process " << processIdentifier << " activated through an absent mail client";
    return false;
}

// There is no result to refuse with, so the recorded failure is the only sign that a click was
// posted.
void AbsentMailClient::postMouseClick(QPointF point)
{
    ADD_FAILURE() << "click at " << point.x() << "," << point.y() << " posted to an absent mail client";
}

void AbsentMailClient::postKeyChord(KeyChord chord)
{
    ADD_FAILURE() << "key " << chord.keyCode << " posted to an absent mail client";
}

} // namespace kestrelay::test
