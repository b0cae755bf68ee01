#pragma once

class QCoreApplication;

namespace kestrelay {

// The version the About box and backups show; the same as the project's version in CMake (a test
// holds them together).
inline constexpr char applicationVersion[] = "0.1.0";

// The name the desktop knows the application by: the desktop entry, the icon and the AppStream
// data are named after it. The same as the build's KESTRELAY_APP_ID (a test holds them together).
inline constexpr char applicationId[] = "com.quarrytale.Kestrelay";

// Names the application so that QStandardPaths::AppDataLocation ends in ".../Kestrelay" and the
// settings file is the product's own, gives it its version, and tells the desktop which entry
// the windows belong to (Wayland matches a window to its entry by this name; X11 by the window
// class, which is the application name). Call before anything asks for a path or shows a window.
void applyApplicationIdentity();

} // namespace kestrelay
