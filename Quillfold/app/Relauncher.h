#pragma once

// Starts this program once more, with the arguments it was started with, as a process of its own.
// The caller then quits: the new instance waits for this one's data-folder lock, so it opens the
// data as this one wrote it last. Used when a permission takes effect only in a new process.

namespace kestrelay::Relauncher {

// True when the new process started.
bool startNewInstance();

} // namespace kestrelay::Relauncher
