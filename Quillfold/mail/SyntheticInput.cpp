/*
 * Drives one compose window with synthetic clicks and key chords: paste the body over a marker,
 * copy the text back, send. Each of these operations first checks that the window is not known to
 * be gone, then works out a frame to click and goes through focusComposeElement, which throws
 * unless the keyboard focus is confirmed. Only after that is a chord posted. The accessibility
 * locator supplies elements and frames, while the clock spaces out the steps so that the mail
 * client can keep up.
 */
#include "mail/SyntheticInput.h"

#include "foundation/Localization.h"
#include "mail/MailServiceError.h"
#include "platform/Clock.h"
#include "platform/Workspace.h"

#include <QUrl>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// Bounds the wait for focus: 20 waits of 0.05 make 1.0 in total before the attempt fails.
constexpr int focusTries = 20;
constexpr int focusAncestorLimit = 20;
constexpr int pasteRounds = 3;
// With waits of 0.1 this gives the marker 1.0 to disappear in each paste round.
constexpr int markerChecks = 10;

// QT_TRANSLATE_NOOP only marks the text for extraction. The literal is also the lookup key, so a
// changed wording needs the translations updated with it.
const char *const windowNotFoundText =
    QT_TRANSLATE_NOOP("Kestrelay", "Det nya skrivfönstret kunde inte hittas i Apple Mail.");
const char *const verifiedWindowLostText =
    QT_TRANSLATE_NOOP("Kestrelay", "Det verifierade skrivfönstret kunde inte hittas igen. Mejlet skickades inte.");
const char *const copyTargetMissingText = QT_TRANSLATE_NOOP(
    "Kestrelay", "Det formaterade skrivfönstret kunde inte hittas för textkontrollen. Mejlet skickades inte.");
const char *const pasteUnconfirmedText =
    QT_TRANSLATE_NOOP("Kestrelay", "Apple Mail hann inte slutföra textkontrollen. Mejlet skickades inte.");

} // namespace

// Events and clock are kept as plain pointers, so both must outlive this object.
SyntheticInput::SyntheticInput(AccessibilityApi &accessibility, EventPoster &events, Clock &clock)
    : m_locator(accessibility, clock)
    , m_events(&events)
    , m_clock(&clock)
{}

// Climbs from the focused element through its parents, so focus on a child of the target counts
// too. The limit covers the focused element and 19 ancestors and also ends a parent chain that
// loops. No readable focus gives false.
bool SyntheticInput::focusConfirmed(const AccessibilityElement &target)
{
    AccessibilityApi &api = m_locator.accessibility();
    std::optional<AccessibilityElement> current =
        m_locator.elementAttribute(api.systemWideElement(), ax::focusedUIElement);
    for (int compared = 0; current && compared < focusAncestorLimit; ++compared) {
        if (*current == target)
            return true;
        current = m_locator.elementAttribute(*current, ax::parent);
    }
    return false;
}

void SyntheticInput::focusComposeElement(const ComposeElementFrame &frame)
{
    AccessibilityApi &api = m_locator.accessibility();
    // Each step is an attempt; whether the field got the focus is checked below, not here.
    (void)api.setAttributeValue(frame.window, ax::main, AccessibilityValue::boolean(true));
    (void)api.performAction(frame.window, ax::raiseAction);
    // Gives the window time to come forward before the click is posted at a screen position.
    m_clock->sleepBlocking(0.1);
    (void)api.setAttributeValue(frame.element, ax::focused, AccessibilityValue::boolean(true));
    // Clicking the exact corner of a tiny element may hit its border instead.
    m_events->postMouseClick(
        QPointF(frame.originX + std::max(frame.width / 2.0, 8.0), frame.originY + std::max(frame.height / 2.0, 4.0)));
    m_clock->sleepBlocking(0.1);
    (void)api.setAttributeValue(frame.element, ax::focused, AccessibilityValue::boolean(true));
    // Leaves as soon as the focus is confirmed. Running out of tries throws, so no caller reaches
    // its key chord without confirmed focus.
    for (int attempt = 0; attempt < focusTries; ++attempt) {
        if (focusConfirmed(frame.element))
            return;
        m_clock->sleepBlocking(0.05);
    }
    failUnavailable(verifiedWindowLostText);
}

void SyntheticInput::pasteBody(const AccessibilityElement &window, const AccessibilityElement &pasteElement,
                               qint64 processIdentifier, const QString &marker)
{
    if (m_locator.composeWindowPresence(window, processIdentifier) == ComposeWindowPresence::absent)
        failUnavailable(windowNotFoundText);
    if (!m_locator.positiveFrame(window, pasteElement))
        failUnavailable(windowNotFoundText);

    // Each round looks for the marker again, and its absence is the only sign of success. A round
    // that follows a slow paste selects everything first, so the body is replaced and not doubled.
    for (int attempts = 0;;) {
        const std::optional<AccessibilityElement> showing = m_locator.elementContaining(window, marker);
        if (!showing)
            return;
        // Prefers the whole body over the piece of it that shows the marker, and falls back to
        // that piece when no body element is found.
        const AccessibilityElement body = m_locator.composeBodyElement(*showing).value_or(*showing);
        const std::optional<ComposeElementFrame> bodyFrame = m_locator.positiveFrame(window, body);
        // Without a usable frame there is nothing to click; the copy-back check decides later.
        if (!bodyFrame)
            return;
        focusComposeElement(*bodyFrame);
        ++attempts;
        m_events->postKeyChord(keyChords::selectAll);
        // The selection must be in place before the paste arrives, or the content would go in
        // beside the marker.
        m_clock->sleepBlocking(0.12);
        m_events->postKeyChord(keyChords::paste);
        for (int check = 0; check < markerChecks; ++check) {
            m_clock->sleepBlocking(0.1);
            if (!m_locator.elementContaining(window, marker))
                return;
        }
        // The third unsuccessful round throws here, so at most three pastes are posted.
        if (attempts == pasteRounds)
            failUnavailable(pasteUnconfirmedText);
    }
}

// The given text covers a missing window or frame. When the focus itself is not confirmed,
// focusComposeElement throws with its own text instead.
void SyntheticInput::focusBody(const AccessibilityElement &window, const AccessibilityElement &bodyElement,
                               qint64 processIdentifier, const char *failureText)
{
    // An unreadable window list is no proof that the window has gone.
    if (m_locator.composeWindowPresence(window, processIdentifier) == ComposeWindowPresence::absent)
        failUnavailable(failureText);
    const std::optional<ComposeElementFrame> frame = m_locator.bodyFocusFrame(window, bodyElement);
    if (!frame)
        failUnavailable(failureText);
    focusComposeElement(*frame);
}

// Returns right after posting the copy chord without looking at the pasteboard, so the caller has
// to wait for the text.
void SyntheticInput::copyComposedText(const AccessibilityElement &window, const AccessibilityElement &bodyElement,
                                      qint64 processIdentifier)
{
    focusBody(window, bodyElement, processIdentifier, copyTargetMissingText);
    m_events->postKeyChord(keyChords::selectAll);
    m_clock->sleepBlocking(0.12);
    m_events->postKeyChord(keyChords::copy);
}

// A normal return means that the send chord was posted, not that the message has left.
void SyntheticInput::sendComposedMessage(const AccessibilityElement &window, const AccessibilityElement &bodyElement,
                                         qint64 processIdentifier)
{
    focusBody(window, bodyElement, processIdentifier, verifiedWindowLostText);
    m_clock->sleepBlocking(0.15);
    m_events->postKeyChord(keyChords::sendMessage);
}

// The result tells whether the page opened, not whether access was granted.
bool openAccessibilitySettings(Workspace &workspace)
{
    return workspace.openUrl(QUrl(u"x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility"_s));
}

bool openAutomationSettings(Workspace &workspace)
{
    return workspace.openUrl(QUrl(u"x-apple.systempreferences:com.apple.preference.security?Privacy_Automation"_s));
}

} // namespace kestrelay
