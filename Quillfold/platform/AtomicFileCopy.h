#pragma once

#include <QString>

#include <optional>

// Copies a file already open for reading to `target` the way writeFileAtomically() writes one:
// into a temporary file beside the target, flushed and only then renamed over it. The bytes go from
// file to file inside the kernel where the file system allows it, so a large file is never held in
// this process's memory. Nothing on success, else the system's description of what failed; the
// target is then as it was and no temporary file is left. Any thread.

namespace kestrelay {

// Copies from the start of `sourceDescriptor` to its end, whatever its read position.
[[nodiscard]] std::optional<QString> copyFileAtomically(int sourceDescriptor, const QString &target);

} // namespace kestrelay
