/*
 * Decides from the mail client's accessibility tree whether its windows leave room for another
 * handoff, and supplies the script that counts its visible outgoing messages.
 * mailWindowsAllowHandoff() lists the application's windows and stops at the first one that
 * windowAllowsHandoff() turns down. Doubt mostly counts as blocking; the exceptions are noted
 * where they are made.
 */
#include "mail/ReadinessCheck.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

constexpr double messagingTimeoutSeconds = 2.0;

// Checks in turn for a sheet among the direct children, the modal flag and a dialog subrole;
// sheets nested deeper are not looked for.
bool windowAllowsHandoff(AccessibilityApi &accessibility, const AccessibilityElement &window)
{
    const std::optional<QList<AccessibilityElement>> children =
        elementListOf(accessibility.attributeValue(window, ax::children));
    if (!children)
        return false;
    for (const AccessibilityElement &child : *children) {
        const AccessibilityReading role = accessibility.attributeValue(child, ax::role);
        // A child whose role cannot be read says nothing about a sheet. A value that is no text
        // has an empty text.
        if (role.isOk() && role.value.textValue() == ax::sheetRole)
            return false;
    }

    const AccessibilityReading modal = accessibility.attributeValue(window, ax::modal);
    // A window that does not support the modal attribute is taken as not modal and goes on to the
    // subrole check; any other read error blocks.
    if (!modal.isOk() && modal.error != AccessibilityError::attributeUnsupported)
        return false;
    if (modal.isOk() && modal.value.type() == AccessibilityValue::Type::boolean && modal.value.booleanValue())
        return false;

    // Stricter than the modal check: here even an unsupported attribute blocks, since without a
    // subrole a dialog cannot be ruled out.
    const AccessibilityReading subrole = accessibility.attributeValue(window, ax::subrole);
    if (!subrole.isOk())
        return false;
    const QString &subroleText = subrole.value.textValue();
    return subroleText != ax::dialogSubrole && subroleText != ax::systemDialogSubrole;
}

} // namespace

QString readinessScript()
{
    return uR"(with timeout of 5 seconds
    tell application id "com.apple.mail"
        return (count of (outgoing messages whose visible is true)) as text
    end tell
end timeout)"_s;
}

bool mailWindowsAllowHandoff(AccessibilityApi &accessibility, qint64 processIdentifier)
{
    const AccessibilityElement application = accessibility.applicationElement(processIdentifier);
    // Best effort: without it the reads below only wait longer.
    (void)accessibility.setMessagingTimeout(application, messagingTimeoutSeconds);
    const std::optional<QList<AccessibilityElement>> windows =
        elementListOf(accessibility.attributeValue(application, ax::windows));
    if (!windows)
        return false;
    // An empty list passes: an application with no windows open has nothing that blocks, unlike
    // one whose window list could not be read.
    for (const AccessibilityElement &window : *windows) {
        if (!windowAllowsHandoff(accessibility, window))
            return false;
    }
    return true;
}

} // namespace kestrelay
