/*
 * Finds a compose window, its body and its sender's name by walking the accessibility tree of a
 * given process. findComposeTarget polls by window title and marker text, blocking its caller
 * until something matches or the time is up. The frame it returns carries the window and element
 * that the later calls take as arguments. The small attribute readers turn a failed read and an
 * unexpected value type alike into an absent result, so the searches built on them simply move on.
 * No element is kept between calls; each one reads the tree again.
 */
#include "mail/ComposeWindowLocator.h"

#include "mail/AddressLists.h"
#include "platform/Clock.h"

#include <deque>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

constexpr double searchSeconds = 3.0;
// The element and 13 ancestors.
constexpr int bodyAncestorLimit = 14;
constexpr int senderMenuElementLimit = 64;
constexpr int senderMenuExpandDepth = 3;

// Short pauses first, so that a window that is already there is found quickly. The first 8 rounds
// add up to 0.16 s and the next 10 to 0.5 s; after that each pause is 0.1 s, which leaves room for
// about 24 more within searchSeconds.
double searchPause(int round)
{
    if (round < 8)
        return 0.02;
    if (round < 18)
        return 0.05;
    return 0.1;
}

} // namespace

ComposeWindowLocator::ComposeWindowLocator(AccessibilityApi &accessibility, Clock &clock)
    : m_accessibility(&accessibility)
    , m_clock(&clock)
{}

std::optional<QString> ComposeWindowLocator::textAttribute(const AccessibilityElement &element,
                                                           const QString &attribute)
{
    const AccessibilityReading reading = m_accessibility->attributeValue(element, attribute);
    if (!reading.isOk() || reading.value.type() != AccessibilityValue::Type::text)
        return std::nullopt;
    return reading.value.textValue();
}

// Takes attributed text as well as plain text, unlike textAttribute, because an element may report
// its contents in either form.
std::optional<QString> ComposeWindowLocator::valueText(const AccessibilityElement &element)
{
    const AccessibilityReading reading = m_accessibility->attributeValue(element, ax::value);
    if (!reading.isOk())
        return std::nullopt;
    const AccessibilityValue::Type type = reading.value.type();
    if (type != AccessibilityValue::Type::text && type != AccessibilityValue::Type::attributedText)
        return std::nullopt;
    return reading.value.textValue();
}

std::optional<AccessibilityElement> ComposeWindowLocator::elementAttribute(const AccessibilityElement &element,
                                                                           const QString &attribute)
{
    const AccessibilityReading reading = m_accessibility->attributeValue(element, attribute);
    if (!reading.isOk() || reading.value.type() != AccessibilityValue::Type::element)
        return std::nullopt;
    return reading.value.elementValue();
}

// An absent result means the list could not be read, which is not the same as an empty list;
// composeWindowPresence relies on the difference.
std::optional<QList<AccessibilityElement>> ComposeWindowLocator::elementList(const AccessibilityElement &element,
                                                                             const QString &attribute)
{
    return elementListOf(m_accessibility->attributeValue(element, attribute));
}

// Needs both position and size; one without the other gives nothing. An empty size passes here,
// and positiveFrame is the call that refuses it.
std::optional<ComposeElementFrame> ComposeWindowLocator::frame(const AccessibilityElement &window,
                                                               const AccessibilityElement &element)
{
    const AccessibilityReading position = m_accessibility->attributeValue(element, ax::position);
    if (!position.isOk() || position.value.type() != AccessibilityValue::Type::point)
        return std::nullopt;
    const AccessibilityReading size = m_accessibility->attributeValue(element, ax::size);
    if (!size.isOk() || size.value.type() != AccessibilityValue::Type::size)
        return std::nullopt;
    const QPointF origin = position.value.pointValue();
    const QSizeF extent = size.value.sizeValue();
    return ComposeElementFrame{window, element, origin.x(), origin.y(), extent.width(), extent.height()};
}

std::optional<ComposeElementFrame> ComposeWindowLocator::positiveFrame(const AccessibilityElement &window,
                                                                       const AccessibilityElement &element)
{
    const std::optional<ComposeElementFrame> found = frame(window, element);
    if (!found || found->width <= 0.0 || found->height <= 0.0)
        return std::nullopt;
    return found;
}

bool ComposeWindowLocator::isBodyArea(const AccessibilityElement &element)
{
    const std::optional<QString> role = textAttribute(element, ax::role);
    return role && (*role == ax::webAreaRole || *role == ax::textAreaRole);
}

// Depth-first search that tests an element before its children, so the outermost match on a branch
// wins. A branch whose children cannot be read is skipped, and the search goes on with the next
// sibling.
std::optional<AccessibilityElement> ComposeWindowLocator::firstElement(const AccessibilityElement &start, int depth,
                                                                       const ElementTest &test)
{
    // Bounds the recursion, whatever tree the other process reports.
    if (depth > maximumSearchDepth)
        return std::nullopt;
    if (test(start))
        return start;
    const std::optional<QList<AccessibilityElement>> children = elementList(start, ax::children);
    if (!children)
        return std::nullopt;
    for (const AccessibilityElement &child : *children) {
        if (auto found = firstElement(child, depth + 1, test))
            return found;
    }
    return std::nullopt;
}

// Accepts the marker anywhere in the value, while matchInWindow wants it at the very start.
std::optional<AccessibilityElement> ComposeWindowLocator::elementContaining(const AccessibilityElement &window,
                                                                            const QString &marker)
{
    return firstElement(window, 0, [&](const AccessibilityElement &element) {
        const std::optional<QString> value = valueText(element);
        return value && value->contains(marker);
    });
}

std::optional<ComposeElementFrame> ComposeWindowLocator::matchInWindow(const AccessibilityElement &window,
                                                                       const QString &marker)
{
    const auto beginsWithMarker = [&](const AccessibilityElement &element) {
        const std::optional<QString> value = valueText(element);
        return value && value->startsWith(marker);
    };
    const std::optional<AccessibilityElement> match = firstElement(window, 0, beginsWithMarker);
    if (!match)
        return std::nullopt;
    // Only the first match is measured. When its frame cannot be read the window counts as not
    // matching, and findComposeTarget tries again in its next round.
    return frame(window, *match);
}

std::optional<ComposeElementFrame> ComposeWindowLocator::findComposeTarget(qint64 processIdentifier,
                                                                           const QStringList &markers,
                                                                           const QString &windowTitle)
{
    const AccessibilityElement application = m_accessibility->applicationElement(processIdentifier);
    // Best effort: the search below finds the window whether or not the client came to the front.
    (void)m_accessibility->setAttributeValue(application, ax::frontmost, AccessibilityValue::boolean(true));
    // The limit covers the time spent reading the tree as well as the pauses.
    const Timestamp deadline = m_clock->now().addingSeconds(searchSeconds);
    QList<AccessibilityElement> candidates;
    for (int round = 0;; ++round) {
        // The list is read again now and then: the window may appear only after a while.
        if (candidates.isEmpty() || round % 4 == 0) {
            // Runs in rounds 0, 4, 8 and so on, and in each round while no window has matched.
            // Starting from an empty list drops windows that have closed or changed their title
            // since.
            candidates.clear();
            for (const AccessibilityElement &window :
                 elementList(application, ax::windows).value_or(QList<AccessibilityElement>())) {
                // The title must match exactly. An unreadable title is absent and equals no
                // string, not even an empty windowTitle.
                if (textAttribute(window, ax::title) == windowTitle)
                    candidates.append(window);
            }
        }
        // Markers form the outer loop, so their order is a ranking: the first marker found in any
        // candidate wins over the second one found in an earlier window.
        for (const QString &marker : markers) {
            for (const AccessibilityElement &window : std::as_const(candidates)) {
                if (auto match = matchInWindow(window, marker))
                    return match;
            }
        }
        m_clock->sleepBlocking(searchPause(round));
        // Tested after the pause, so there is always one full round, and no new round starts once
        // the deadline is reached.
        if (!(m_clock->now() < deadline))
            return std::nullopt;
    }
}

// Climbs from the element through its parents to the nearest web or text area. The element itself
// is looked at first, and a parent that cannot be read ends the climb.
std::optional<AccessibilityElement> ComposeWindowLocator::composeBodyElement(const AccessibilityElement &element)
{
    std::optional<AccessibilityElement> current = element;
    for (int looked = 0; current && looked < bodyAncestorLimit; ++looked) {
        if (isBodyArea(*current))
            return current;
        current = elementAttribute(*current, ax::parent);
    }
    return std::nullopt;
}

ComposeWindowPresence ComposeWindowLocator::composeWindowPresence(const AccessibilityElement &window,
                                                                  qint64 processIdentifier)
{
    const auto windows = elementList(m_accessibility->applicationElement(processIdentifier), ax::windows);
    // A failed read says nothing about the window, so it must not be reported as closed.
    if (!windows)
        return ComposeWindowPresence::unknown;
    return windows->contains(window) ? ComposeWindowPresence::present : ComposeWindowPresence::absent;
}

std::optional<ComposeElementFrame> ComposeWindowLocator::bodyFocusFrame(const AccessibilityElement &window,
                                                                        const AccessibilityElement &bodyElement)
{
    if (isBodyArea(bodyElement)) {
        // A body area without a usable size is not given up on: the search of the whole window
        // below may find another one.
        if (auto found = positiveFrame(window, bodyElement))
            return found;
    }
    // The label is tried before the role, because another text area in the window could come first
    // in the tree.
    std::optional<AccessibilityElement> body = firstElement(window, 0, [&](const AccessibilityElement &element) {
        const std::optional<QString> description = textAttribute(element, ax::description);
        return description && description->compare(u"message body"_s, Qt::CaseInsensitive) == 0;
    });
    // Runs only when no element has the label. A labelled element without a positive size ends in
    // an absent result below, not in this second search.
    if (!body)
        body = firstElement(window, 0, [&](const AccessibilityElement &element) { return isBodyArea(element); });
    if (!body)
        return std::nullopt;
    return positiveFrame(window, *body);
}

std::optional<QString> ComposeWindowLocator::senderDisplayName(const AccessibilityElement &window,
                                                               const QString &senderAddress)
{
    // Breadth first: the From menu sits in the header, a few levels below the window, and the
    // body (which may be large) is never entered.
    static const QStringList closedRoles{ax::webAreaRole, ax::textAreaRole, ax::textFieldRole, ax::menuRole,
                                         ax::popUpButtonRole};
    std::deque<std::pair<AccessibilityElement, int>> queue{{window, 0}};
    std::optional<AccessibilityElement> menu;
    // number counts the elements taken from the queue, so at most 64 are examined however wide the
    // window's tree is.
    for (int number = 0; !queue.empty() && number < senderMenuElementLimit; ++number) {
        const auto [element, depth] = queue.front();
        queue.pop_front();
        const std::optional<QString> role = textAttribute(element, ax::role);
        // Comes before the closed-role test because the wanted menu is itself a pop-up button, a
        // role that is never entered.
        if (role == ax::popUpButtonRole && textAttribute(element, ax::identifier) == u"popup_from"_s) {
            menu = element;
            break;
        }
        // The window has depth 0 and elements down to depth 3 are expanded, so the menu is found
        // at depth 4 at the deepest.
        if (depth > senderMenuExpandDepth || (role && closedRoles.contains(*role)))
            continue;
        const QList<AccessibilityElement> children =
            elementList(element, ax::children).value_or(QList<AccessibilityElement>());
        // Elements beyond the limit would never be taken out, so they are not queued: the window,
        // as number 0, can add 63 children, and element 10 can add 53.
        const qsizetype room = senderMenuElementLimit - 1 - number;
        for (qsizetype i = 0; i < children.size() && i < room; ++i)
            queue.emplace_back(children.at(i), depth + 1);
    }
    if (!menu)
        return std::nullopt;
    // The menu's value holds the title it shows. It is checked against senderAddress next, so a
    // menu set to another sender gives no name.
    const std::optional<QString> title = textAttribute(*menu, ax::value);
    if (!title)
        return std::nullopt;
    return displayNameFromSenderMenuTitle(*title, senderAddress);
}

} // namespace kestrelay
