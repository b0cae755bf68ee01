#pragma once

class QCoreApplication;

namespace kestrelay {

// The version the About box and backups show; the same as the project's version in CMake (a test
// holds them together).
inline constexpr char applicationVersion[] = "0.1.0";

// Names the application so that QStandardPaths::AppDataLocation ends in ".../Kestrelay" and the
// settings file is the product's own, and gives it its version. Call before anything asks for a
// path.
void applyApplicationIdentity();

} // namespace kestrelay
