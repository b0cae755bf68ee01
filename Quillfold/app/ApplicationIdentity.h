#pragma once

class QCoreApplication;

namespace kestrelay {

// Names the application so that QStandardPaths::AppDataLocation ends in ".../Kestrelay" and the
// settings file is the product's own. Call before anything asks for a path.
void applyApplicationIdentity();

} // namespace kestrelay
