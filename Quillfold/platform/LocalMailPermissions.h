#pragma once

#include <QString>

// The two permissions the local mail client stands for, kept in "permissions.json" in its
// folder: whether this process is trusted for accessibility and whether it may script the client.
// Both are granted when the file or a key is missing, so that a first start works at once; a
// person trying the setup writes false for either before starting. Opening the matching page of
// the system settings stands for the user switching it on there.

namespace kestrelay {

struct LocalMailPermissions
{
    bool accessibility = true;
    bool automation = true;

    bool operator==(const LocalMailPermissions &) const = default;
};

// A missing, unreadable or malformed file grants both; a key that is not a Boolean grants its
// permission.
LocalMailPermissions loadLocalMailPermissions(const QString &path);
[[nodiscard]] bool saveLocalMailPermissions(const QString &path, const LocalMailPermissions &permissions);

} // namespace kestrelay
