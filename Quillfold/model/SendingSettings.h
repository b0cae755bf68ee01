#pragma once

#include <QJsonObject>

#include <optional>

namespace kestrelay {

// The pacing of a campaign's send runs. Numbers are kept exactly as given and stored: nothing is
// clamped or swapped here, each reader decides what an out-of-range value means.
struct SendingSettings
{
    qint64 minimumDelay = 0;                 // seconds between two messages, at least
    qint64 maximumDelay = 0;                 // seconds between two messages, at most
    qint64 longPauseEvery = 0;               // a longer pause after every this many messages
    qint64 longPauseSeconds = 0;             // length of that pause
    qint64 maximumPerRun = 0;                // recipients one sender is given in one run
    std::optional<qint64> maximumRetries;    // absent: the send engine's default
    std::optional<qint64> retryDelaySeconds; // absent: the send engine's default

    // 12, 20, 20, 180, 200, no retry settings.
    static SendingSettings newCampaignDefaults();

    QJsonObject toJson() const;
    // Throws json::DecodeError on a missing or null required key or a value that is not a whole
    // 64-bit number.
    static SendingSettings fromJson(const QJsonObject &object);

    // What a run does with the retry settings: attempts in all, the first one included (three when
    // not set, at least one), and the wait between two attempts (20 s when not set, never negative).
    // The send step shows the same figures the run uses.
    qint64 attemptCount() const;
    qint64 retryWaitSeconds() const;

    bool operator==(const SendingSettings &) const = default;
};

size_t qHash(const SendingSettings &settings, size_t seed = 0);

} // namespace kestrelay
