#pragma once

#include <QDateTime>

#include <compare>

namespace kestrelay {

// A point in time as the stored files hold it: seconds since 2001-01-01 00:00:00 UTC, as a
// double. The double is kept exactly from load to save; QDateTime would round it to
// milliseconds and so change stored values (and the schedule fingerprint) after a reload.
// Convert to QDateTime only to show a time or to schedule something.
class Timestamp
{
public:
    // Seconds between the Unix epoch and the reference date 2001-01-01 00:00:00 UTC.
    static constexpr double referenceDateUnixSeconds = 978307200.0;

    constexpr Timestamp() = default;
    constexpr explicit Timestamp(double secondsSinceReferenceDate)
        : m_seconds(secondsSinceReferenceDate)
    {}

    static Timestamp now();
    static Timestamp fromDateTime(const QDateTime &dateTime);
    static constexpr Timestamp fromUnixSeconds(double unixSeconds)
    {
        return Timestamp(unixSeconds - referenceDateUnixSeconds);
    }

    constexpr double secondsSinceReferenceDate() const { return m_seconds; }
    constexpr double unixSeconds() const { return m_seconds + referenceDateUnixSeconds; }
    // Millisecond precision in UTC; for display and timers only.
    QDateTime toDateTime() const;

    constexpr Timestamp addingSeconds(double seconds) const { return Timestamp(m_seconds + seconds); }
    constexpr double secondsSince(Timestamp earlier) const { return m_seconds - earlier.m_seconds; }

    constexpr bool operator==(const Timestamp &) const = default;
    constexpr auto operator<=>(const Timestamp &) const = default;

private:
    double m_seconds = 0.0;
};

} // namespace kestrelay
