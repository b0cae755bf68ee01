#pragma once

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

// The accessibility interface through which one application reads and drives another's windows:
// elements with attributes, settable attributes, actions and error codes.

namespace kestrelay {

// A reference to an element of some application's tree. Two references to the same element
// compare equal, however they were obtained.
struct AccessibilityElement
{
    enum class Kind { null, systemWide, application, element };

    Kind kind = Kind::null;
    qint64 processIdentifier = 0;
    quint64 identifier = 0;

    bool isNull() const { return kind == Kind::null; }
    bool operator==(const AccessibilityElement &) const = default;
};

enum class [[nodiscard]] AccessibilityError : int{
    success = 0,
    failure = -25200,
    illegalArgument = -25201,
    invalidElement = -25202,
    cannotComplete = -25204, // also what a messaging time-out gives
    attributeUnsupported = -25205,
    actionUnsupported = -25206,
    apiDisabled = -25211, // this process is not trusted for accessibility
    noValue = -25212,
};

// An attribute's value: text, attributed text (read for its plain string), a flag, a number,
// a point, a size, an element or a list of values.
class AccessibilityValue
{
public:
    enum class Type { text, attributedText, boolean, number, point, size, element, list };

    AccessibilityValue() = default;
    static AccessibilityValue text(const QString &text);
    static AccessibilityValue attributedText(const QString &plainText);
    static AccessibilityValue boolean(bool flag);
    static AccessibilityValue number(double number);
    static AccessibilityValue point(QPointF point);
    static AccessibilityValue size(QSizeF size);
    static AccessibilityValue element(const AccessibilityElement &element);
    static AccessibilityValue list(std::vector<AccessibilityValue> items);
    static AccessibilityValue elements(const QList<AccessibilityElement> &elements);

    Type type() const { return m_type; }
    // The text of a text or attributed-text value; empty for other types.
    const QString &textValue() const { return m_text; }
    bool booleanValue() const { return m_boolean; }
    double numberValue() const { return m_number; }
    QPointF pointValue() const { return m_point; }
    QSizeF sizeValue() const { return m_size; }
    const AccessibilityElement &elementValue() const { return m_element; }
    const std::vector<AccessibilityValue> &listValue() const { return m_items; }

    bool operator==(const AccessibilityValue &) const = default;

private:
    Type m_type = Type::text;
    QString m_text;
    bool m_boolean = false;
    double m_number = 0.0;
    QPointF m_point;
    QSizeF m_size;
    AccessibilityElement m_element;
    std::vector<AccessibilityValue> m_items;
};

struct AccessibilityReading
{
    AccessibilityError error = AccessibilityError::success;
    AccessibilityValue value;

    bool isOk() const { return error == AccessibilityError::success; }
};

// The elements of a reading that is a list of elements only; none when the read failed, the value
// is no list or any item is not an element.
std::optional<QList<AccessibilityElement>> elementListOf(const AccessibilityReading &reading);

// Attribute, action and role names as the accessibility interface spells them.
namespace ax {
inline const QString role = QStringLiteral("AXRole");
inline const QString subrole = QStringLiteral("AXSubrole");
inline const QString title = QStringLiteral("AXTitle");
inline const QString value = QStringLiteral("AXValue");
inline const QString description = QStringLiteral("AXDescription");
inline const QString identifier = QStringLiteral("AXIdentifier");
inline const QString position = QStringLiteral("AXPosition");
inline const QString size = QStringLiteral("AXSize");
inline const QString focused = QStringLiteral("AXFocused");
inline const QString parent = QStringLiteral("AXParent");
inline const QString children = QStringLiteral("AXChildren");
inline const QString windows = QStringLiteral("AXWindows");
inline const QString main = QStringLiteral("AXMain");
inline const QString modal = QStringLiteral("AXModal");
inline const QString frontmost = QStringLiteral("AXFrontmost");
inline const QString focusedUIElement = QStringLiteral("AXFocusedUIElement");

inline const QString raiseAction = QStringLiteral("AXRaise");

inline const QString applicationRole = QStringLiteral("AXApplication");
inline const QString windowRole = QStringLiteral("AXWindow");
inline const QString sheetRole = QStringLiteral("AXSheet");
inline const QString groupRole = QStringLiteral("AXGroup");
inline const QString toolbarRole = QStringLiteral("AXToolbar");
inline const QString scrollAreaRole = QStringLiteral("AXScrollArea");
inline const QString webAreaRole = QStringLiteral("AXWebArea");
inline const QString textAreaRole = QStringLiteral("AXTextArea");
inline const QString textFieldRole = QStringLiteral("AXTextField");
inline const QString staticTextRole = QStringLiteral("AXStaticText");
inline const QString popUpButtonRole = QStringLiteral("AXPopUpButton");
inline const QString menuRole = QStringLiteral("AXMenu");
inline const QString buttonRole = QStringLiteral("AXButton");

inline const QString standardWindowSubrole = QStringLiteral("AXStandardWindow");
inline const QString dialogSubrole = QStringLiteral("AXDialog");
inline const QString systemDialogSubrole = QStringLiteral("AXSystemDialog");
} // namespace ax

// Synchronous calls into other applications' trees; each may block while the other application
// answers. Callable from any thread (the bridge calls it from background work only).
class AccessibilityApi
{
public:
    virtual ~AccessibilityApi() = default;

    // Whether the user has allowed this process to use the interface; without it every call
    // fails with apiDisabled.
    virtual bool isProcessTrusted() const = 0;
    // Asks the system to show its own prompt that leads the user to allow this process; the
    // answer comes later, through isProcessTrusted().
    virtual void requestTrustPrompt() = 0;
    virtual AccessibilityElement applicationElement(qint64 processIdentifier) const = 0;
    virtual AccessibilityElement systemWideElement() const = 0;

    virtual AccessibilityReading attributeValue(const AccessibilityElement &element, const QString &attribute) = 0;
    virtual AccessibilityError setAttributeValue(const AccessibilityElement &element, const QString &attribute,
                                                 const AccessibilityValue &value) = 0;
    virtual bool isAttributeSettable(const AccessibilityElement &element, const QString &attribute) = 0;
    virtual AccessibilityError performAction(const AccessibilityElement &element, const QString &action) = 0;
    // How long calls on this element (and, for an application element, on all of that
    // application's elements) wait for an answer.
    virtual AccessibilityError setMessagingTimeout(const AccessibilityElement &element, double seconds) = 0;
};

} // namespace kestrelay
