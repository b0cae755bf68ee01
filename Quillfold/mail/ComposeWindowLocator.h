#pragma once

#include "platform/AccessibilityApi.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kestrelay {

class Clock;

// An element with the frame it showed when it was read (screen points).
struct ComposeElementFrame
{
    AccessibilityElement window;
    AccessibilityElement element;
    double originX = 0.0;
    double originY = 0.0;
    double width = 0.0;
    double height = 0.0;

    bool operator==(const ComposeElementFrame &) const = default;
};

// The compose window of one handoff, found once and handed to every later step.
struct ComposeTarget
{
    AccessibilityElement window;
    // The element whose value began with the marker.
    AccessibilityElement pasteElement;
    // The message body found from it; the paste element itself when none was found.
    AccessibilityElement bodyElement;
    qint64 mailProcessIdentifier = 0;

    bool operator==(const ComposeTarget &) const = default;
};

enum class ComposeWindowPresence { absent, present, unknown };

// Finds things in the mail client's accessibility tree: the compose window showing a marker, the
// message body, the element to click for copying and sending, the From menu's sender name, and
// whether a window is still open. Every search is bounded (depth 13, a fixed number of elements
// or a deadline). An attribute that cannot be read is never an error: the element is skipped or
// the attribute counts as absent. Synchronous and blocking: run it off the GUI thread. Keeps no
// state between calls; the api and clock must outlive it.
class ComposeWindowLocator
{
public:
    using ElementTest = std::function<bool(const AccessibilityElement &)>;

    static constexpr int maximumSearchDepth = 13;

    ComposeWindowLocator(AccessibilityApi &accessibility, Clock &clock);

    // Waits up to 3 seconds (wall clock) for a window titled exactly `windowTitle` in which an
    // element with a readable frame shows a value beginning with one of the markers.
    std::optional<ComposeElementFrame> findComposeTarget(qint64 processIdentifier, const QStringList &markers,
                                                         const QString &windowTitle);
    // The element itself or its nearest ancestor that is a web or text area, looking at no more
    // than 14 elements.
    std::optional<AccessibilityElement> composeBodyElement(const AccessibilityElement &element);
    ComposeWindowPresence composeWindowPresence(const AccessibilityElement &window, qint64 processIdentifier);
    // The element to click before copying or sending: the body when it is a web or text area
    // with a positive frame, else the window's "message body", else its first web or text area.
    std::optional<ComposeElementFrame> bodyFocusFrame(const AccessibilityElement &window,
                                                      const AccessibilityElement &bodyElement);
    // The display name the From menu shows for the sender, looking at no more than 64 elements
    // and never inside text, web areas, menus or pop-up buttons.
    std::optional<QString> senderDisplayName(const AccessibilityElement &window, const QString &senderAddress);

    // Depth first, parents before children, children in their listed order; none below depth 13.
    std::optional<AccessibilityElement> firstElement(const AccessibilityElement &start, int depth,
                                                     const ElementTest &test);
    // The first element from the window down whose value contains the marker.
    std::optional<AccessibilityElement> elementContaining(const AccessibilityElement &window, const QString &marker);

    // Only a text value counts.
    std::optional<QString> textAttribute(const AccessibilityElement &element, const QString &attribute);
    // "AXValue" as text, also from attributed text.
    std::optional<QString> valueText(const AccessibilityElement &element);
    std::optional<AccessibilityElement> elementAttribute(const AccessibilityElement &element, const QString &attribute);
    // None when the attribute is unreadable or not a list of elements.
    std::optional<QList<AccessibilityElement>> elementList(const AccessibilityElement &element,
                                                           const QString &attribute);
    // Position and size, when both can be read.
    std::optional<ComposeElementFrame> frame(const AccessibilityElement &window, const AccessibilityElement &element);
    // The frame when it can be read and has a positive width and height: something to click.
    std::optional<ComposeElementFrame> positiveFrame(const AccessibilityElement &window,
                                                     const AccessibilityElement &element);

    AccessibilityApi &accessibility() const { return *m_accessibility; }

private:
    std::optional<ComposeElementFrame> matchInWindow(const AccessibilityElement &window, const QString &marker);
    bool isBodyArea(const AccessibilityElement &element);

    AccessibilityApi *m_accessibility;
    Clock *m_clock;
};

} // namespace kestrelay
