#pragma once

#include <QString>

// Access to a file or folder that the user picked in a file dialog, held for as long as the object
// lives. Where the system confines the app to what the user picked, access has to be started
// before the files are touched and stopped afterwards. On this platform ordinary file permissions
// decide, so there is nothing to start: started() is false and there is nothing to stop. Callers
// hold one all the same, for exactly as long as they work in the picked place.

namespace kestrelay {

class SecurityScopedAccess
{
public:
    explicit SecurityScopedAccess(const QString &path) { Q_UNUSED(path); }
    SecurityScopedAccess(const SecurityScopedAccess &) = delete;
    SecurityScopedAccess &operator=(const SecurityScopedAccess &) = delete;

    bool started() const { return false; }
};

} // namespace kestrelay
