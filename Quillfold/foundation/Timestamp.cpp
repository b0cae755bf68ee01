#include "foundation/Timestamp.h"

#include <chrono>
#include <cmath>

namespace kestrelay {

Timestamp Timestamp::now()
{
    using namespace std::chrono;
    // Microseconds, as the platform's own clock gives them; milliseconds would make two
    // events in one run compare equal far more often.
    const auto micros = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    return fromUnixSeconds(static_cast<double>(micros) / 1e6);
}

Timestamp Timestamp::fromDateTime(const QDateTime &dateTime)
{
    return fromUnixSeconds(static_cast<double>(dateTime.toMSecsSinceEpoch()) / 1000.0);
}

QDateTime Timestamp::toDateTime() const
{
    const double millis = unixSeconds() * 1000.0;
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::llround(millis)), Qt::UTC);
}

} // namespace kestrelay
