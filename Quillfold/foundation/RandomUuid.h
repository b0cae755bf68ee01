#pragma once

#include <QUuid>

namespace kestrelay {

// A new random (version 4, RFC 4122 variant) UUID for a record made in bulk, such as the
// recipients of an imported file. Drawn from a fast generator of the calling thread, seeded once
// per thread from the system's random source: QUuid::createUuid asks the system for every id,
// which costs more than the rest of building a recipient. The 122 random bits come from a
// generator with 256 bits of state, so ids do not repeat in practice, on any thread. Not for
// secrets. Safe on any thread.
QUuid newRandomUuid();

} // namespace kestrelay
