/*
 * Turns sender addresses, TXT lookup results and message counts into groups and finished checks,
 * keeping no state between calls. Grouping rests on the domain rule, with the sender's id as
 * fallback key. The two record checks differ only in tag, names and missing text, and share one
 * helper that picks the status.
 */
#include "sending/DeliveryPreflightRules.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "foundation/TextRules.h"

#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

const char *const volumeWarningFormat = QT_TRANSLATE_NOOP(
    "Kestrelay",
    "%lld mejl inom ett dygn är en tydlig ökning. Dela gärna upp utskicket och börja med engagerade mottagare.");

QString foundDetail()
{
    return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Hittad och ser korrekt ut."));
}

// Only the record is lower-cased, so the tag must come in lower case or it never matches. It may
// stand anywhere in the record, not just at the start.
bool hasRecordWithTag(const QStringList &records, QStringView tag)
{
    return std::any_of(records.begin(), records.end(),
                       [tag](const QString &record) { return record.toLower().contains(tag); });
}

DeliveryCheck recordCheck(const TxtLookupResult &lookup, QStringView tag, DeliveryCheck check, QString missingDetail)
{
    // Records are tested before the error. A lookup that succeeded with no records, or only with
    // unrelated ones, falls through to the warning.
    if (hasRecordWithTag(lookup.records, tag)) {
        check.status = DeliveryCheckStatus::passed;
        check.detail = foundDetail();
    } else if (lookup.errorMessage) {
        check.status = DeliveryCheckStatus::unknown;
        check.detail = uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Kunde inte kontrolleras: %@"), {*lookup.errorMessage});
    } else {
        check.status = DeliveryCheckStatus::warning;
        check.detail = std::move(missingDetail);
    }
    return check;
}

} // namespace

std::optional<QString> senderDomain(QStringView address)
{
    // Empty parts are kept so that a stray "@" counts: "a@@b.se" gives three pieces and is
    // refused.
    const QStringList pieces = normalizedEmail(address).split(u'@', Qt::KeepEmptyParts);
    if (pieces.size() == 2 && pieces.at(1).contains(u'.'))
        return pieces.at(1);
    return std::nullopt;
}

QList<SenderGroup> groupSendersByDomain(const QList<CampaignSender> &senders)
{
    QList<SenderGroup> groups;
    QHash<QString, qsizetype> groupByNormalizedKey;
    for (const CampaignSender &sender : senders) {
        QString key = senderDomain(sender.address).value_or(sender.id());
        const QString normalizedKey = nfc(key);
        auto found = groupByNormalizedKey.constFind(normalizedKey);
        if (found == groupByNormalizedKey.constEnd()) {
            // The hash holds an index, which stays valid when appending moves the groups. The size
            // is read before the append, so it is the new group's position: 0 for the first.
            found = groupByNormalizedKey.insert(normalizedKey, groups.size());
            groups.append({std::move(key), {}});
        }
        groups[*found].senders.append(sender);
    }
    // Sorting has to wait until every sender is placed, because it moves groups away from their
    // stored indexes.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const SenderGroup &a, const SenderGroup &b) { return codePointLess(a.key, b.key); });
    return groups;
}

DeliveryCheck spfCheck(const TxtLookupResult &lookup, const QString &domain)
{
    return recordCheck(lookup, u"v=spf1", {u"spf"_s, u"SPF"_s, {}, {}},
                       uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Ingen SPF-post hittades för %@."), {domain}));
}

DeliveryCheck dmarcCheck(const TxtLookupResult &lookup, const QString &domain)
{
    return recordCheck(lookup, u"v=dmarc1", {u"dmarc"_s, u"DMARC"_s, {}, {}},
                       uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Ingen DMARC-post hittades för _dmarc.%@."), {domain}));
}

DeliveryCheck senderDomainCheck()
{
    return {u"sender"_s, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avsändardomän")),
            uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avsändaradressen kunde inte kontrolleras.")),
            DeliveryCheckStatus::warning};
}

DeliveryCheck volumeCheck(qint64 queuedCount, qint64 sentLast24Hours)
{
    // Exactly the limit still passes: 150 queued and 50 sent make 200, while 151 and 50 make 201
    // and warn.
    const qint64 total = queuedCount + sentLast24Hours;
    // The service leaves group checks with exactly this id out of the combined report, so the id
    // must match there.
    DeliveryCheck check{u"volume"_s, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Volym")), {}, DeliveryCheckStatus::passed};
    if (total > dailyVolumeLimit) {
        check.status = DeliveryCheckStatus::warning;
        check.detail = uiFormat(volumeWarningFormat, {total});
    } else {
        // The sent count selects the plural form; the total is the extra argument.
        check.detail =
            uiPluralFormat(QT_TRANSLATE_N_NOOP("Kestrelay", "%n skickade senaste dygnet, %lld efter denna omgång."),
                           sentLast24Hours, {total});
    }
    return check;
}

QString volumeTitle(const QString &address)
{
    return uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Volym · %@"), {address});
}

} // namespace kestrelay
