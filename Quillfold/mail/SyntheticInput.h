#pragma once

#include "mail/ComposeWindowLocator.h"
#include "platform/EventPoster.h"

namespace kestrelay {

class Workspace;

// The clicks and key chords that put the body into one compose window, copy it back and send it,
// each preceded by focusing the body and confirming that the keyboard focus really is there: a
// keystroke must never land in another window. Every step is bounded; each failure throws
// MailServiceError::unavailable with a text that says the message was not sent. Synchronous,
// with blocking sleeps: run it off the GUI thread. Keeps no state between calls.
class SyntheticInput
{
public:
    SyntheticInput(AccessibilityApi &accessibility, EventPoster &events, Clock &clock);

    // Raises the window, focuses and clicks the element (its middle, at least 8 points right of
    // and 4 below its corner), then waits until the focused element is it or lies inside it.
    void focusComposeElement(const ComposeElementFrame &frame);
    // Replaces the marker with the pasteboard's content (select all, paste) and returns once the
    // marker has gone: at once when it already has, else after up to three rounds.
    void pasteBody(const AccessibilityElement &window, const AccessibilityElement &pasteElement,
                   qint64 processIdentifier, const QString &marker);
    // Focuses the body, then ⌘A and ⌘C.
    void copyComposedText(const AccessibilityElement &window, const AccessibilityElement &bodyElement,
                          qint64 processIdentifier);
    // Focuses the body, then ⇧⌘D.
    void sendComposedMessage(const AccessibilityElement &window, const AccessibilityElement &bodyElement,
                             qint64 processIdentifier);

    ComposeWindowLocator &locator() { return m_locator; }

private:
    bool focusConfirmed(const AccessibilityElement &target);
    void focusBody(const AccessibilityElement &window, const AccessibilityElement &bodyElement,
                   qint64 processIdentifier, const char *failureText);

    ComposeWindowLocator m_locator;
    EventPoster *m_events;
    Clock *m_clock;
};

// The Accessibility page of the system's privacy settings, where the user allows the program to
// drive the mail client's windows; true when it opened.
bool openAccessibilitySettings(Workspace &workspace);
// The Automation page, where the user allows the program to script the mail client; true when it
// opened.
bool openAutomationSettings(Workspace &workspace);

} // namespace kestrelay
