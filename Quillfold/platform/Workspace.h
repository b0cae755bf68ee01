#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace kestrelay {

struct RunningApplication
{
    QString bundleIdentifier;
    qint64 processIdentifier = 0;
    QString name;

    bool operator==(const RunningApplication &) const = default;
};

namespace activationOptions {
// Brings every window of the application forward, not only its key window.
inline constexpr int allWindows = 1;
} // namespace activationOptions

// The desktop's list of running applications, activation, and opening of settings pages and
// other addresses. Callable from any thread.
class Workspace
{
public:
    virtual ~Workspace() = default;
    virtual QList<RunningApplication> runningApplications() const = 0;
    // Whether the application could be brought to the front.
    [[nodiscard]] virtual bool activate(qint64 processIdentifier, int options) = 0;
    [[nodiscard]] virtual bool openUrl(const QUrl &url) = 0;
    // What became of a draft: whether something shows it, and the file the client wrote it to.
    struct DraftShowing
    {
        bool shown = true;
        // Empty for a client that keeps its drafts in its own windows, and when the file could
        // not be written.
        QString file;
    };

    // Shows the mail client's message `messageId`, left as a draft, where the user can see it.
    // A client that shows its drafts in its own windows has nothing more to do; one that does
    // not writes the draft to a file, hands that to the desktop, and says so when nothing
    // showed it.
    [[nodiscard]] virtual DraftShowing showDraft(qint64 messageId)
    {
        (void)messageId;
        return {};
    }
};

// The first running application with the bundle identifier, if any.
inline std::optional<RunningApplication> runningApplication(const Workspace &workspace, const QString &bundleIdentifier)
{
    for (const RunningApplication &application : workspace.runningApplications()) {
        if (application.bundleIdentifier == bundleIdentifier)
            return application;
    }
    return std::nullopt;
}

} // namespace kestrelay
