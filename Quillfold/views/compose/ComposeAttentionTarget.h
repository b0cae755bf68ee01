#pragma once

#include <QString>

// The compose section the workspace asks the compose step to scroll to and outline, after the
// user chose a "Kvar att göra" row that is fixed there.

namespace kestrelay {

enum class ComposeAttentionTarget { message, sender, recipients };

// The case name, for logs and test output.
QString toString(ComposeAttentionTarget target);

} // namespace kestrelay
