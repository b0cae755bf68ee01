/*
 * Converts a campaign's schedule to and from JSON and computes its hash. The state travels as
 * text: toJson() writes what rawValue() returns, and fromJson() gives the reader
 * parseCampaignScheduleState() to turn it back. Both directions must spell the keys alike, so a
 * key changed on one side only breaks the round trip. The hash draws on the same fields as the
 * defaulted equality, so a field added to the struct belongs in all three places.
 */
#include "model/CampaignSchedule.h"

#include "foundation/Json.h"
#include "model/EnumText.h"
#include "model/RecordEquality.h"

using namespace Qt::StringLiterals;

namespace kestrelay {

QString rawValue(CampaignScheduleState state)
{
    switch (state) {
    case CampaignScheduleState::scheduled:
        return u"scheduled"_s;
    case CampaignScheduleState::needsAttention:
        return u"needsAttention"_s;
    }
    // Reached only by a value outside the enumeration; the switch has no default, so compilers can
    // warn when a new state is not handled.
    return QString();
}

std::optional<CampaignScheduleState> parseCampaignScheduleState(QStringView text)
{
    return enumFromRawValue(text, allCampaignScheduleStates);
}

QJsonObject CampaignSchedule::toJson() const
{
    return json::Writer()
        .set(u"id"_s, id)
        .set(u"scheduledAt"_s, scheduledAt)
        .set(u"timeZoneIdentifier"_s, timeZoneIdentifier)
        .set(u"createdAt"_s, createdAt)
        .set(u"gracePeriod"_s, gracePeriod)
        .set(u"state"_s, rawValue(state))
        .setOptional(u"issueMessage"_s, issueMessage)
        .set(u"campaignFingerprint"_s, campaignFingerprint)
        .set(u"closingRTFBySender"_s, json::objectFromMap(closingRTFBySender, json::dataValue))
        .setList(u"approvedWarningIDs"_s, approvedWarningIDs, json::stringValue);
}

CampaignSchedule CampaignSchedule::fromJson(const QJsonObject &object)
{
    const json::Reader reader(object);
    // The values fill the struct's fields by position, so their order must follow the declaration
    // order there.
    return CampaignSchedule{
        reader.requiredUuid(u"id"),
        reader.requiredTime(u"scheduledAt"),
        reader.requiredString(u"timeZoneIdentifier"),
        reader.requiredTime(u"createdAt"),
        reader.requiredDouble(u"gracePeriod"),
        reader.requiredEnum(u"state", parseCampaignScheduleState),
        reader.optionalString(u"issueMessage"),
        reader.requiredString(u"campaignFingerprint"),
        reader.requiredRecord<QMap<QString, QByteArray>>(
            u"closingRTFBySender",
            [](const QJsonObject &o) { return json::mapFromObject<QByteArray>(o, &json::Reader::requiredData); }),
        reader.requiredList<QString>(u"approvedWarningIDs", json::stringElement),
    };
}

size_t qHash(const CampaignSchedule &s, size_t seed)
{
    seed = qHashMulti(seed, s.id, s.scheduledAt, s.timeZoneIdentifier, s.createdAt, s.gracePeriod, rawValue(s.state));
    seed = optionalHash(s.issueMessage, seed);
    seed = qHashMulti(seed, s.campaignFingerprint, s.closingRTFBySender.size());
    // QMap iterates in key order, so equal maps feed the hash in the same sequence however they
    // were filled.
    for (auto it = s.closingRTFBySender.cbegin(); it != s.closingRTFBySender.cend(); ++it)
        seed = qHashMulti(seed, it.key(), it.value());
    return qHashMulti(seed, s.approvedWarningIDs);
}

} // namespace kestrelay
