#include "sending/RandomSource.h"

#include <QRandomGenerator>

namespace kestrelay {

qint64 systemRandomInRange(qint64 lower, qint64 upper)
{
    if (upper <= lower)
        return lower;
    // The span is counted in unsigned numbers: upper − lower overflows qint64 for wide ranges.
    const quint64 span = quint64(upper) - quint64(lower);
    // Drawn with rejection under the smallest mask of all ones that covers the span: uniform, and
    // fewer than two draws on average. (Qt 6.4's bounded() shifts a 64-bit value by 64 for bounds
    // past 2^63, which is undefined.)
    quint64 mask = span;
    for (int shift = 1; shift < 64; shift *= 2)
        mask |= mask >> shift;
    QRandomGenerator *generator = QRandomGenerator::system();
    quint64 offset = 0;
    do {
        offset = generator->generate64() & mask;
    } while (offset > span);
    return qint64(quint64(lower) + offset);
}

} // namespace kestrelay
