#pragma once

#include <QStringView>

namespace kestrelay {

// Whether a text is a usable e-mail address: trimmed, at most 254 characters (as a person
// counts them), no space, a non-empty part before the last "@", and a domain that contains "."
// and neither begins nor ends with it. Deliberately nothing more: addresses the user's mail
// client accepts must not be refused here. Safe on any thread.
bool isValidEmailAddress(QStringView text);

} // namespace kestrelay
