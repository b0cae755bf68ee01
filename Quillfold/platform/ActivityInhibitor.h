#pragma once

#include <QString>

#include <memory>

// Keeps the machine from idle sleep while something the user started must go on without them (a
// send run). The product holds logind's "sleep:idle" lock (LogindActivityInhibitor); tests use a
// fake that records what was held.

namespace kestrelay {

// One held lock. Destroying it releases the lock.
class ActivityInhibition
{
public:
    virtual ~ActivityInhibition() = default;
};

class ActivityInhibitor
{
public:
    virtual ~ActivityInhibitor() = default;
    // Takes the lock for `reason`, a text the system may show the user, until the returned
    // inhibition is destroyed. Never fails: without a way to take it the inhibition does nothing.
    virtual std::unique_ptr<ActivityInhibition> inhibit(const QString &reason) = 0;
};

} // namespace kestrelay
