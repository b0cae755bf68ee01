#pragma once

#include <QString>

#include <optional>

namespace kestrelay {

// What running one script text gave: the script could not be made at all, it failed with an
// error (number and message, either of which may be missing), or it ran and returned a value
// that may or may not have a text form. A dropped outcome is a dropped failure, so none may be.
struct [[nodiscard]] ScriptOutcome
{
    enum class Kind { notCreated, failed, succeeded };

    Kind kind = Kind::succeeded;
    std::optional<qint64> errorNumber;
    std::optional<QString> errorMessage;
    std::optional<QString> value;

    static ScriptOutcome notCreated() { return {Kind::notCreated, {}, {}, {}}; }
    static ScriptOutcome failure(std::optional<qint64> number, std::optional<QString> message)
    {
        return {Kind::failed, number, std::move(message), {}};
    }
    static ScriptOutcome success(std::optional<QString> value) { return {Kind::succeeded, {}, {}, std::move(value)}; }

    bool operator==(const ScriptOutcome &) const = default;
};

// Well-known script error numbers.
namespace scriptError {
inline constexpr qint64 syntaxError = -2741;        // the text is not a script the engine knows
inline constexpr qint64 appleEventTimedOut = -1712; // the application did not answer in time
inline constexpr qint64 notAuthorized = -1743;      // the user has not allowed automation
inline constexpr qint64 applicationNotRunning = -600;
} // namespace scriptError

// Runs complete script texts against the user's mail client. run() blocks until the script has
// finished and may be called from several threads at once; callers keep it off the GUI thread.
class ScriptEngine
{
public:
    virtual ~ScriptEngine() = default;
    virtual ScriptOutcome run(const QString &source) = 0;
};

} // namespace kestrelay
