/*
 * Holds the default pacing of send runs, its JSON form and the reading of its retry values. Stored
 * numbers pass through unchanged; attemptCount() and retryWaitSeconds() apply defaults and lower
 * limits only when asked.
 */
#include "model/SendingSettings.h"

#include "foundation/Json.h"
#include "model/RecordEquality.h"

using namespace Qt::StringLiterals;

namespace kestrelay {

SendingSettings SendingSettings::newCampaignDefaults()
{
    // Positional, in field order: delays of 12 to 20 seconds, a 180-second pause after every 20
    // messages, 200 recipients per run.
    return SendingSettings{12, 20, 20, 180, 200, std::nullopt, std::nullopt};
}

QJsonObject SendingSettings::toJson() const
{
    return json::Writer()
        .set(u"minimumDelay"_s, minimumDelay)
        .set(u"maximumDelay"_s, maximumDelay)
        .set(u"longPauseEvery"_s, longPauseEvery)
        .set(u"longPauseSeconds"_s, longPauseSeconds)
        .set(u"maximumPerRun"_s, maximumPerRun)
        .setOptional(u"maximumRetries"_s, maximumRetries)
        .setOptional(u"retryDelaySeconds"_s, retryDelaySeconds);
}

SendingSettings SendingSettings::fromJson(const QJsonObject &object)
{
    const json::Reader reader(object);
    return SendingSettings{
        reader.requiredInt(u"minimumDelay"),      reader.requiredInt(u"maximumDelay"),
        reader.requiredInt(u"longPauseEvery"),    reader.requiredInt(u"longPauseSeconds"),
        reader.requiredInt(u"maximumPerRun"),     reader.optionalInt(u"maximumRetries"),
        reader.optionalInt(u"retryDelaySeconds"),
    };
}

qint64 SendingSettings::attemptCount() const
{
    if (!maximumRetries)
        return 3;
    // Despite its name the field is read as the total number of attempts: 5 gives 5, while 1, 0
    // and negative values give 1. There is no upper limit.
    return *maximumRetries < 2 ? 1 : *maximumRetries;
}

qint64 SendingSettings::retryWaitSeconds() const
{
    if (!retryDelaySeconds)
        return 20;
    // A stored 0 means no wait, unlike an absent value, which gives 20.
    return *retryDelaySeconds < 1 ? 0 : *retryDelaySeconds;
}

size_t qHash(const SendingSettings &s, size_t seed)
{
    seed = qHashMulti(seed, s.minimumDelay, s.maximumDelay, s.longPauseEvery, s.longPauseSeconds, s.maximumPerRun);
    // Hashes the stored optionals, not the effective figures: absent and 3 both give three
    // attempts but compare unequal.
    seed = optionalHash(s.maximumRetries, seed);
    return optionalHash(s.retryDelaySeconds, seed);
}

} // namespace kestrelay
