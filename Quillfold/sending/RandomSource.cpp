#include "sending/RandomSource.h"

#include <QRandomGenerator>

#include <limits>

namespace kestrelay {

qint64 systemRandomInRange(qint64 lower, qint64 upper)
{
    if (upper <= lower)
        return lower;
    // The span is counted in unsigned numbers: upper − lower overflows qint64 for wide ranges.
    const quint64 span = quint64(upper) - quint64(lower);
    QRandomGenerator *generator = QRandomGenerator::system();
    const quint64 offset =
        span == std::numeric_limits<quint64>::max() ? generator->generate64() : generator->bounded(span + 1);
    return qint64(quint64(lower) + offset);
}

} // namespace kestrelay
