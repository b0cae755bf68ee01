// The accessibility tree and the keyboard and mouse of the local mail client.

#include "platform/LocalMailClient.h"

#include "platform/EmlWriter.h"
#include "richtext/RichTextConversion.h"

#include <QRectF>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// Window keys: the main viewer, a dialog, and one compose window per message (its identifier).
constexpr quint64 viewerWindow = 1;
constexpr quint64 dialogWindow = 2;

// The values are packed into element identifiers, so they must stay below partsPerWindow. The
// parts of a compose window must also remain contiguous from windowPart to bodyTextPart, because
// element() checks them as a range.
enum Part : int {
    applicationPart = 0,
    windowPart = 1,
    toolbarPart = 2,
    headerPart = 3,
    fromPopupPart = 4,
    toFieldPart = 5,
    subjectFieldPart = 6,
    scrollAreaPart = 7,
    webAreaPart = 8,
    bodyTextPart = 9,
    sheetPart = 10,
    contentPart = 11,
};

constexpr quint64 partsPerWindow = 16;

// What one element shows; unset optionals are attributes it does not have.
struct ElementInfo
{
    QString role;
    std::optional<QString> subrole;
    std::optional<QString> title;
    std::optional<QString> value;
    std::optional<QString> description;
    std::optional<QString> identifier;
    // Unlike the text attributes, a missing frame is reported as noValue, not as
    // attributeUnsupported.
    std::optional<QRectF> frame;
    // Parts of the same window; parentPart() has to name the matching parent for each.
    QList<int> childParts;
    // Only windows answer the main and modal attributes.
    bool isWindow = false;
};

// Message identifiers share the number range with the two fixed windows, so a message needs an
// identifier above 2 to get a compose window.
bool isComposeWindow(quint64 window)
{
    return window > dialogWindow;
}

// The fields and the body of a compose window take the keyboard focus.
bool isFocusable(quint64 window, int part)
{
    return isComposeWindow(window)
        && (part == webAreaPart || part == bodyTextPart || part == toFieldPart || part == subjectFieldPart);
}

QRectF composeFrame(quint64 window, int part)
{
    // Cascades the windows over seven positions, 24 points apart. Window 10 has remainder 3, so it
    // is shifted by 72 and starts at (232, 162); window 3 has the very same frame.
    const double offset = double(window % 7) * 24.0;
    const double x = 160.0 + offset;
    const double y = 90.0 + offset;
    switch (part) {
    case windowPart:
        return {x, y, 760, 620};
    case toolbarPart:
        return {x, y, 760, 52};
    case headerPart:
        return {x, y + 52, 760, 110};
    case toFieldPart:
        return {x + 90, y + 60, 650, 24};
    case subjectFieldPart:
        return {x + 90, y + 92, 650, 24};
    case fromPopupPart:
        return {x + 90, y + 124, 420, 24};
    case scrollAreaPart:
    case webAreaPart:
        // Fills what the toolbar and header leave: 52 + 110 = 162 from the top, and 620 - 162 =
        // 458 high.
        return {x, y + 162, 760, 458};
    case bodyTextPart:
        // Covers only the top of the web area, so a point further down in the body belongs to the
        // web area alone.
        return {x + 16, y + 178, 728, 60};
    default:
        return {};
    }
}

} // namespace

// Keys of the shown windows from front to back, the dialog ahead of the others. Callers rely on
// this order: the first key is the main window, and hitTest takes the first window under the
// point.
QList<quint64> LocalMailClient::windowKeys() const
{
    QList<quint64> keys;
    if (!m_running)
        return keys;
    if (m_faults.contains(SimulatedMailFault::dialogOpen))
        keys.append(dialogWindow);
    for (const quint64 key : m_windowOrder) {
        // The order may hold keys of windows that have not appeared yet or are closed, so each one
        // is checked again here.
        if (windowShown(key))
            keys.append(key);
    }
    return keys;
}

bool LocalMailClient::windowShown(quint64 key) const
{
    if (!m_running)
        return false;
    if (key == viewerWindow)
        return true;
    if (key == dialogWindow)
        return m_faults.contains(SimulatedMailFault::dialogOpen);
    const qint64 now = m_clock.monotonicMilliseconds();
    for (const MessageState &state : m_outgoing) {
        // An open compose window counts as shown only once the clock has reached its appearance
        // time; until then its elements do not resolve.
        if (quint64(state.message.id) == key)
            return state.message.windowOpen && now >= state.windowAppearsAt;
    }
    for (const LocalMailMessage &message : m_sent) {
        if (quint64(message.id) == key)
            return message.windowOpen;
    }
    return false;
}

// Undoes the packing of referenceTo(): identifier 54 is window 3, part 6, the subject field, since
// 3 * 16 + 6 = 54. Nothing is checked here; element() does that.
LocalMailClient::Element LocalMailClient::elementOf(const AccessibilityElement &reference)
{
    return Element{reference.identifier / partsPerWindow, int(reference.identifier % partsPerWindow)};
}

// Resolves a reference against the present state, so one that was valid earlier gives nothing once
// its window has closed or the client has stopped.
std::optional<LocalMailClient::Element> LocalMailClient::element(const AccessibilityElement &reference) const
{
    if (reference.processIdentifier != processId || !m_running)
        return std::nullopt;
    // The application belongs to no window, hence window 0; it resolves even when no window is
    // shown.
    if (reference.kind == AccessibilityElement::Kind::application)
        return Element{0, applicationPart};
    if (reference.kind != AccessibilityElement::Kind::element)
        return std::nullopt;
    const Element e = elementOf(reference);
    if (!windowShown(e.window))
        return std::nullopt;
    // An identifier can encode a part its kind of window lacks, such as a subject field in the
    // viewer; those are rejected before readAttribute() sees them.
    if (isComposeWindow(e.window) ? (e.part < windowPart || e.part > bodyTextPart)
                                  : (e.part != windowPart && e.part != sheetPart && e.part != contentPart))
        return std::nullopt;
    // The sheet exists only in the viewer, and only while its fault is set.
    if (e.part == sheetPart && !(e.window == viewerWindow && m_faults.contains(SimulatedMailFault::sheetOpen)))
        return std::nullopt;
    return e;
}

namespace {

AccessibilityElement referenceTo(quint64 window, int part)
{
    // The application has one reference whatever window is given, so asking for a window's parent
    // leads here and gives the application itself.
    if (part == applicationPart)
        return {AccessibilityElement::Kind::application, LocalMailClient::processId, 0};
    return {AccessibilityElement::Kind::element, LocalMailClient::processId, window * partsPerWindow + quint64(part)};
}

// The reverse of the childParts lists in readAttribute(); the two must change together, or walking
// up the tree would not retrace the way down.
int parentPart(int part)
{
    switch (part) {
    case windowPart:
        return applicationPart;
    case toFieldPart:
    case subjectFieldPart:
    case fromPopupPart:
        return headerPart;
    case webAreaPart:
        return scrollAreaPart;
    case bodyTextPart:
        return webAreaPart;
    default:
        return windowPart;
    }
}

} // namespace

// Answers for the application directly; for other parts it first gathers what the element shows
// and then picks out the attribute. The caller must pass an element of a shown window: the
// recipient, subject, sender and body parts use the window's message without a null check.
AccessibilityReading LocalMailClient::readAttribute(const Element &e, const QString &attribute) const
{
    const auto reading = [](AccessibilityValue value) {
        return AccessibilityReading{AccessibilityError::success, value};
    };
    const auto failure = [](AccessibilityError error) { return AccessibilityReading{error, {}}; };

    if (e.part == applicationPart) {
        if (attribute == ax::role)
            return reading(AccessibilityValue::text(ax::applicationRole));
        if (attribute == ax::title)
            return reading(AccessibilityValue::text(u"Mail"_s));
        if (attribute == ax::frontmost)
            return reading(AccessibilityValue::boolean(m_frontmost));
        if (attribute == ax::windows || attribute == ax::children) {
            // The fault blocks the window list only; the same windows can still be read as the
            // application's children.
            if (attribute == ax::windows && m_faults.contains(SimulatedMailFault::windowListUnreadable))
                return failure(AccessibilityError::cannotComplete);
            QList<AccessibilityElement> windows;
            for (const quint64 key : windowKeys())
                windows.append(referenceTo(key, windowPart));
            return reading(AccessibilityValue::elements(windows));
        }
        if (attribute == ax::focusedUIElement)
            return m_focused.isNull() ? failure(AccessibilityError::noValue)
                                      : reading(AccessibilityValue::element(m_focused));
        return failure(AccessibilityError::attributeUnsupported);
    }

    ElementInfo info;
    // The window's message: still outgoing, or sent with its window left open.
    const LocalMailMessage *message = nullptr;
    for (const MessageState &state : m_outgoing) {
        if (quint64(state.message.id) == e.window)
            message = &state.message;
    }
    for (const LocalMailMessage &sent : m_sent) {
        // An outgoing message found above takes precedence over a sent one with the same
        // identifier.
        if (!message && quint64(sent.id) == e.window)
            message = &sent;
    }
    const bool noBodyFrame = m_faults.contains(SimulatedMailFault::bodyWithoutFrame);
    switch (e.part) {
    case windowPart:
        info.isWindow = true;
        info.role = ax::windowRole;
        if (e.window == viewerWindow) {
            info.subrole = ax::standardWindowSubrole;
            info.title = u"Inkorg"_s;
            info.frame = QRectF(40, 40, 1100, 760);
            info.childParts = {contentPart};
            if (m_faults.contains(SimulatedMailFault::sheetOpen))
                info.childParts.append(sheetPart);
        } else if (e.window == dialogWindow) {
            info.subrole = ax::dialogSubrole;
            info.title = u"Mail"_s;
            info.frame = QRectF(400, 300, 420, 200);
        } else {
            info.subrole = ax::standardWindowSubrole;
            const QString subject = message ? message->subject : QString();
            // With the fault set, a message with the subject "Hej" has the window title "Hej –
            // Utkast", so a search for the exact subject misses it.
            info.title =
                m_faults.contains(SimulatedMailFault::composeWindowMistitled) ? subject + u" – Utkast"_s : subject;
            info.frame = composeFrame(e.window, windowPart);
            info.childParts = {toolbarPart, headerPart, scrollAreaPart};
        }
        break;
    case contentPart:
        info.role = ax::groupRole;
        info.frame = QRectF(40, 92, 1100, 708);
        break;
    case sheetPart:
        info.role = ax::sheetRole;
        info.frame = QRectF(340, 40, 500, 300);
        break;
    case toolbarPart:
        info.role = ax::toolbarRole;
        break;
    case headerPart:
        info.role = ax::groupRole;
        info.childParts = {toFieldPart, subjectFieldPart, fromPopupPart};
        break;
    case toFieldPart: {
        info.role = ax::textFieldRole;
        QStringList recipients;
        // A recipient without a name is shown as the bare address, the others as the name followed
        // by the address in angle brackets.
        for (const LocalMailRecipient &r : message->to)
            recipients.append(r.name.isEmpty() ? r.address : r.name + u" <"_s + r.address + u">"_s);
        info.value = recipients.join(u", "_s);
        break;
    }
    case subjectFieldPart:
        info.role = ax::textFieldRole;
        info.value = message->subject;
        break;
    case fromPopupPart:
        info.role = ax::popUpButtonRole;
        // No other element here has an identifier, so it tells this pop-up button apart from the
        // rest.
        info.identifier = u"popup_from"_s;
        info.value = message->senderName.isEmpty() ? message->senderAddress
                                                   : message->senderName + u" \u2013 "_s + message->senderAddress;
        break;
    case scrollAreaPart:
        info.role = ax::scrollAreaRole;
        info.childParts = {webAreaPart};
        break;
    case webAreaPart:
        info.role = ax::webAreaRole;
        info.description = u"message body"_s;
        info.childParts = {bodyTextPart};
        break;
    case bodyTextPart:
        info.role = ax::staticTextRole;
        info.value = message->content.text();
        break;
    default:
        break;
    }
    // The window has set its own frame above. Under the fault the web area and the body text lose
    // theirs, so hitTest() cannot find them and a click there reaches only the window; the scroll
    // area around them keeps its frame.
    if (isComposeWindow(e.window) && e.part != windowPart
        && !((e.part == webAreaPart || e.part == bodyTextPart) && noBodyFrame))
        info.frame = composeFrame(e.window, e.part);

    const auto optionalText = [&](const std::optional<QString> &text) {
        // An attribute the element lacks is an error, while one that is present but empty is a
        // success with empty text.
        return text ? reading(AccessibilityValue::text(*text)) : failure(AccessibilityError::attributeUnsupported);
    };
    if (attribute == ax::role)
        return reading(AccessibilityValue::text(info.role));
    if (attribute == ax::subrole)
        return optionalText(info.subrole);
    if (attribute == ax::title)
        return optionalText(info.title);
    if (attribute == ax::value)
        return optionalText(info.value);
    if (attribute == ax::description)
        return optionalText(info.description);
    if (attribute == ax::identifier)
        return optionalText(info.identifier);
    if (attribute == ax::position)
        return info.frame ? reading(AccessibilityValue::point(info.frame->topLeft()))
                          : failure(AccessibilityError::noValue);
    if (attribute == ax::size)
        return info.frame ? reading(AccessibilityValue::size(info.frame->size()))
                          : failure(AccessibilityError::noValue);
    if (attribute == ax::parent)
        return reading(AccessibilityValue::element(referenceTo(e.window, parentPart(e.part))));
    if (attribute == ax::children) {
        QList<AccessibilityElement> children;
        for (const int part : info.childParts)
            children.append(referenceTo(e.window, part));
        return reading(AccessibilityValue::elements(children));
    }
    if (attribute == ax::focused)
        return reading(AccessibilityValue::boolean(m_focused == referenceTo(e.window, e.part)));
    if (info.isWindow && attribute == ax::main) {
        const QList<quint64> keys = windowKeys();
        // Main is simply the frontmost shown window, so an open dialog takes the role from the
        // viewer and the compose windows.
        return reading(AccessibilityValue::boolean(!keys.isEmpty() && keys.first() == e.window));
    }
    // Each window answers this attribute, but only the viewer can answer true, and only under the
    // fault.
    if (info.isWindow && attribute == ax::modal)
        return reading(AccessibilityValue::boolean(e.window == viewerWindow
                                                   && m_faults.contains(SimulatedMailFault::modalWindow)));
    return failure(AccessibilityError::attributeUnsupported);
}

std::optional<AccessibilityError> LocalMailClient::interfaceFault() const
{
    // Checked first, so denied access wins when both faults are set.
    if (m_faults.contains(SimulatedMailFault::accessibilityDenied))
        return AccessibilityError::apiDisabled;
    if (m_faults.contains(SimulatedMailFault::accessibilityUnresponsive))
        return AccessibilityError::cannotComplete;
    return std::nullopt;
}

// The common gate for reading, setting and acting on an element. Its caller must hold the mutex.
// The error is written only when nothing is returned, and a fault of the whole interface is
// reported ahead of an invalid element.
std::optional<LocalMailClient::Element> LocalMailClient::reachableElement(const AccessibilityElement &reference,
                                                                          AccessibilityError &error)
{
    // Brings the state up to the present before the reference is judged against it.
    updateForTime();
    if (const std::optional<AccessibilityError> fault = interfaceFault())
        error = *fault;
    else if (const std::optional<Element> e = element(reference))
        return e;
    else
        error = AccessibilityError::invalidElement;
    return std::nullopt;
}

bool LocalMailClient::isProcessTrusted() const
{
    QMutexLocker locker(&m_mutex);
    return !m_faults.contains(SimulatedMailFault::accessibilityDenied);
}

void LocalMailClient::requestTrustPrompt()
{
    QMutexLocker locker(&m_mutex);
    ++m_trustPromptRequests;
}

int LocalMailClient::trustPromptRequests() const
{
    QMutexLocker locker(&m_mutex);
    return m_trustPromptRequests;
}

AccessibilityElement LocalMailClient::applicationElement(qint64 processIdentifier) const
{
    // Accepts any process identifier. One that is not the client's is noticed only on use, when
    // element() fails to resolve it.
    return {AccessibilityElement::Kind::application, processIdentifier, 0};
}

AccessibilityElement LocalMailClient::systemWideElement() const
{
    return {AccessibilityElement::Kind::systemWide, 0, 0};
}

AccessibilityReading LocalMailClient::attributeValue(const AccessibilityElement &reference, const QString &attribute)
{
    QMutexLocker locker(&m_mutex);
    if (reference.kind == AccessibilityElement::Kind::systemWide) {
        updateForTime();
        if (const std::optional<AccessibilityError> fault = interfaceFault())
            return {*fault, {}};
        if (attribute != ax::focusedUIElement)
            return {AccessibilityError::attributeUnsupported, {}};
        // The system-wide focus needs more than the application's own: the client must be running
        // and in front, and the focused element must still exist. The application element reports
        // the stored focus without these checks.
        if (!m_running || !m_frontmost || m_focused.isNull() || !element(m_focused))
            return {AccessibilityError::noValue, {}};
        return {AccessibilityError::success, AccessibilityValue::element(m_focused)};
    }
    AccessibilityError error = AccessibilityError::success;
    const std::optional<Element> e = reachableElement(reference, error);
    if (!e)
        return {error, {}};
    return readAttribute(*e, attribute);
}

AccessibilityError LocalMailClient::setAttributeValue(const AccessibilityElement &reference, const QString &attribute,
                                                      const AccessibilityValue &value)
{
    QMutexLocker locker(&m_mutex);
    AccessibilityError error = AccessibilityError::success;
    const std::optional<Element> e = reachableElement(reference, error);
    if (!e)
        return error;
    // Every settable attribute here is boolean, so another type is refused before the attribute is
    // even looked at.
    if (value.type() != AccessibilityValue::Type::boolean)
        return AccessibilityError::illegalArgument;
    if (e->part == applicationPart && attribute == ax::frontmost) {
        m_frontmost = value.booleanValue();
        return AccessibilityError::success;
    }
    if (e->part == windowPart && attribute == ax::main) {
        // Setting main to false succeeds and changes nothing: a window gives up the role only when
        // another comes in front of it.
        if (value.booleanValue())
            raiseWindow(e->window);
        return AccessibilityError::success;
    }
    if (isFocusable(e->window, e->part) && attribute == ax::focused) {
        // Success is returned even when focus() declines under its fault, so a caller learns
        // whether the focus moved only by reading it back. Setting false leaves the focus where it
        // is.
        if (value.booleanValue())
            focus(reference);
        return AccessibilityError::success;
    }
    return AccessibilityError::attributeUnsupported;
}

bool LocalMailClient::isAttributeSettable(const AccessibilityElement &reference, const QString &attribute)
{
    QMutexLocker locker(&m_mutex);
    // Looks at the state as it stands, without going through reachableElement().
    const std::optional<Element> e = element(reference);
    if (!e || m_faults.contains(SimulatedMailFault::accessibilityDenied))
        return false;
    if (e->part == applicationPart)
        return attribute == ax::frontmost;
    if (e->part == windowPart)
        return attribute == ax::main;
    return attribute == ax::focused && isFocusable(e->window, e->part);
}

AccessibilityError LocalMailClient::performAction(const AccessibilityElement &reference, const QString &action)
{
    QMutexLocker locker(&m_mutex);
    AccessibilityError error = AccessibilityError::success;
    const std::optional<Element> e = reachableElement(reference, error);
    if (!e)
        return error;
    if (e->part != windowPart || action != ax::raiseAction)
        return AccessibilityError::actionUnsupported;
    // Changes only the order of the client's own windows; it does not make the client frontmost.
    raiseWindow(e->window);
    return AccessibilityError::success;
}

AccessibilityError LocalMailClient::setMessagingTimeout(const AccessibilityElement &reference, double seconds)
{
    QMutexLocker locker(&m_mutex);
    // Checks the arguments only and does not keep the seconds. Zero is accepted, a negative value
    // is not.
    if (m_faults.contains(SimulatedMailFault::accessibilityDenied))
        return AccessibilityError::apiDisabled;
    if (seconds < 0)
        return AccessibilityError::illegalArgument;
    return element(reference) || reference.kind == AccessibilityElement::Kind::systemWide
        ? AccessibilityError::success
        : AccessibilityError::invalidElement;
}

void LocalMailClient::focus(const AccessibilityElement &reference)
{
    if (strikes(SimulatedMailFault::focusRefused))
        return;
    const Element e = elementOf(reference);
    // The text inside the body is not focusable on its own: its web area takes the focus.
    m_focused = referenceTo(e.window, e.part == bodyTextPart ? webAreaPart : e.part);
}

void LocalMailClient::raiseWindow(quint64 key)
{
    // Removing the key first keeps it in the order once, however often the window is raised.
    m_windowOrder.removeAll(key);
    m_windowOrder.prepend(key);
}

std::optional<AccessibilityElement> LocalMailClient::hitTest(QPointF point) const
{
    // As a click sees it: through the frame the element reports, when it reports one.
    const auto isUnderPoint = [&](quint64 key, int part) {
        const AccessibilityReading position = readAttribute({key, part}, ax::position);
        const AccessibilityReading size = readAttribute({key, part}, ax::size);
        return position.isOk() && size.isOk()
            && QRectF(position.value.pointValue(), size.value.sizeValue()).contains(point);
    };
    // Front to back, so where windows overlap the front one takes the point, and nothing behind it
    // is tried.
    for (const quint64 key : windowKeys()) {
        if (!isUnderPoint(key, windowPart))
            continue;
        if (isComposeWindow(key)) {
            // The body text comes before the web area that contains it, or it would never be hit.
            // In window 10, (300, 350) falls in the body text and (300, 500) in the web area. A
            // point on the toolbar or on bare header space counts as the window itself.
            for (const int part : {bodyTextPart, webAreaPart, toFieldPart, subjectFieldPart, fromPopupPart}) {
                if (isUnderPoint(key, part))
                    return referenceTo(key, part);
            }
        }
        return referenceTo(key, windowPart);
    }
    return std::nullopt;
}

void LocalMailClient::postMouseClick(QPointF point)
{
    QMutexLocker locker(&m_mutex);
    updateForTime();
    // Recorded before the hit test, so a click that lands on nothing, or comes while the client is
    // not running, is in the log too.
    m_inputEvents.append({LocalMailInputEvent::Kind::click, point, {}, m_clock.monotonicMilliseconds()});
    const std::optional<AccessibilityElement> hit = m_running ? hitTest(point) : std::nullopt;
    if (!hit)
        return;
    const Element e = elementOf(*hit);
    m_frontmost = true;
    raiseWindow(e.window);
    // A click on the pop-up button or the bare window brings the window forward but leaves the
    // focus where it was.
    if (isComposeWindow(e.window) && e.part != windowPart && e.part != fromPopupPart)
        focus(*hit);
}

void LocalMailClient::postKeyChord(KeyChord chord)
{
    QMutexLocker locker(&m_mutex);
    updateForTime();
    m_inputEvents.append({LocalMailInputEvent::Kind::key, {}, chord, m_clock.monotonicMilliseconds()});
    // The key is lost when the client is behind another application or when the focused element's
    // window is gone; the event above is logged all the same.
    if (m_running && m_frontmost && !m_focused.isNull() && element(m_focused))
        handleKey(chord);
}

void LocalMailClient::handleKey(KeyChord chord)
{
    const auto [window, part] = elementOf(m_focused);
    MessageState *state = isComposeWindow(window) ? findOutgoing(qint64(window)) : nullptr;
    // Keys act only on a message still being composed. After the send chord the state has moved
    // on, so a second one does nothing even if the window stayed open.
    if (!state || state->message.state != LocalMailMessage::State::composing)
        return;
    LocalMailMessage &message = state->message;
    const bool inBody = part == webAreaPart;

    if (chord == keyChords::selectAll) {
        // Selecting all in an address or subject field drops a selection in the body, so a copy
        // after it does nothing.
        state->bodySelected = inBody;
    } else if (chord == keyChords::copy) {
        if (!state->bodySelected || strikes(SimulatedMailFault::copyIgnored))
            return;
        // The faults below alter only the plain text; the RTF and HTML still carry the real
        // content. They build on each other: the space in the added suffix also becomes a no-break
        // space when that fault strikes too.
        QString plain = message.content.text();
        if (strikes(SimulatedMailFault::copyBackAltered))
            plain += u" (ändrad)"_s;
        if (strikes(SimulatedMailFault::copyBackCrlfLineEnds))
            plain.replace(u"\n"_s, u"\r\n"_s);
        if (strikes(SimulatedMailFault::copyBackNoBreakSpaces))
            plain.replace(u' ', QChar(0x00A0));
        m_pasteboard.clearContents();
        // As a real client's copy: a refused write leaves the pasteboard empty, which the mail
        // service's read-back then reports.
        (void)m_pasteboard.writeItems({PasteboardItem{{
            {pasteboardType::rtf, rtfDataFromAttributedString(message.content)},
            {pasteboardType::html, simpleHtml(message.content).toUtf8()},
            {pasteboardType::plainText, plain.toUtf8()},
        }}});
    } else if (chord == keyChords::paste) {
        // A paste goes only into the body; with the focus in a field, or with an empty pasteboard,
        // it does nothing.
        if (!inBody || strikes(SimulatedMailFault::pasteIgnored) || m_pasteboard.itemCount() == 0)
            return;
        AttributedText pasted;
        // RTF is preferred because it keeps the formatting; plain text is the fallback. A
        // pasteboard that offers neither leaves the body unchanged.
        if (const auto rtf = m_pasteboard.data(0, pasteboardType::rtf))
            pasted = attributedStringFromRTF(*rtf);
        else if (const auto plain = m_pasteboard.data(0, pasteboardType::plainText))
            pasted = AttributedText(QString::fromUtf8(*plain));
        else
            return;
        // Without a selection the text goes in at the end, after whatever the body showed.
        message.content = state->bodySelected ? pasted : message.content.appended(pasted);
        // The paste uses up the selection. With "Hej" selected, pasting "X" gives "X"; pasting
        // once more without selecting again gives "XX".
        state->bodySelected = false;
    } else if (chord == keyChords::sendMessage) {
        if (strikes(SimulatedMailFault::sendKeyIgnored))
            return;
        message.state = LocalMailMessage::State::inOutbox;
        // The delay is in seconds and the clock in milliseconds, so 1.5 sets the departure 1500
        // ahead. Under the fault no departure time is set here.
        if (!strikes(SimulatedMailFault::outboxStuck))
            state->leavesOutboxAt = m_clock.monotonicMilliseconds() + qint64(m_outboxDrainDelay * 1000.0);
        // The closed window also leaves the order and gives up the focus, or later keys would
        // still be aimed at it.
        if (!strikes(SimulatedMailFault::windowStaysOpen)) {
            message.windowOpen = false;
            m_windowOrder.removeAll(window);
            m_focused = {};
        }
    }
}

} // namespace kestrelay
