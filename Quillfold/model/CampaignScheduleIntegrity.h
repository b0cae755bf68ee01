#pragma once

#include "model/Campaign.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <optional>

namespace kestrelay {

// The fingerprint that proves a scheduled campaign, and the closings locked with it, are what
// the user approved: SHA-256, as 64 lower-case hex digits, over compact JSON of the campaign and
// the closings with the keys of every object sorted. It ignores only the campaign's schedule,
// status, step and time of last change. The same campaign and closings give the same text in
// every run and on every machine; stored schedules depend on that. Pure; any thread.
class CampaignScheduleIntegrity
{
public:
    // `closings` maps sender addresses (any case and blanks; they are trimmed and lower-cased)
    // to closing RTF. Nothing when the campaign holds a number that is not finite; callers
    // treat that as a mismatch.
    static std::optional<QString> fingerprint(const Campaign &campaign, const QMap<QString, QByteArray> &closings);

    // The exact bytes that are hashed; for tests and diagnostics.
    static std::optional<QByteArray> payload(const Campaign &campaign, const QMap<QString, QByteArray> &closings);
};

} // namespace kestrelay
