#pragma once

#include <QtGlobal>

#include <functional>

namespace kestrelay {

// A whole number drawn uniformly from `lower` to `upper`, both included; `lower` when `upper` is
// not above it. The send engine draws its pauses between messages from one; tests fix the draw.
using RandomSource = std::function<qint64(qint64 lower, qint64 upper)>;

// Draws from the system's generator, over the whole range of qint64 if asked.
qint64 systemRandomInRange(qint64 lower, qint64 upper);

} // namespace kestrelay
