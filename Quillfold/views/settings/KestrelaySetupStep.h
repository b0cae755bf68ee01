#pragma once

#include <QList>
#include <QString>

#include <optional>

// The five steps of the first-run setup assistant, stored by their integer values under the setup
// step setting. The values begin at -1 so that the setting's default 0 names the first step that
// asks something of the user; "installed" is shown as already done. Widget-free.

namespace kestrelay {

enum class KestrelaySetupStep : int {
    installed = -1,
    mailAccess = 0,
    defaultSender = 1,
    signature = 2,
    testRecipient = 3,
};

namespace SetupStep {

// Every step, in order.
QList<KestrelaySetupStep> allSteps();
// The step of a stored value; none outside -1...3.
std::optional<KestrelaySetupStep> fromInt(qint64 value);
inline int rawValue(KestrelaySetupStep step)
{
    return static_cast<int>(step);
}
// 1 for "installed" ... 5 for the test address.
inline int position(KestrelaySetupStep step)
{
    return rawValue(step) + 2;
}
// The localised title ("Anslut Apple Mail", ...).
QString title(KestrelaySetupStep step);
// The symbol of the step's card while it is current, and of its page.
QString symbol(KestrelaySetupStep step);

} // namespace SetupStep

// What the assistant knows when it decides whether the current step is done.
struct KestrelaySetupReadiness
{
    bool mailConnected = false;
    bool accessibilityAllowed = false;
    // The address of the mail client's profile matching the stored default sender, as the profile
    // writes it; empty when none matches.
    QString defaultSenderAddress;
    bool signatureHasContent = false;
    // The stored test address exactly as typed.
    QString testRecipientEmail;
    // False only while trust is allowed now but was not when this process started.
    bool accessibilityActivatedForCurrentLaunch = false;

    bool operator==(const KestrelaySetupReadiness &) const = default;
};

} // namespace kestrelay
