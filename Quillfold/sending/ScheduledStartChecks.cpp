/*
 * Supplies the values a scheduled start is judged by, computed from copies and files without
 * changing either. Addresses pass through one normalization, so that locked closings, queued
 * counts and sent counts can be matched by the same key. The closings decide whether the campaign
 * still equals what was approved, while the counts and the context key feed the delivery checks.
 */
#include "sending/ScheduledStartChecks.h"

#include "foundation/Localization.h"
#include "foundation/TextRules.h"
#include "foundation/UuidText.h"
#include "model/Campaign.h"
#include "store/AttachmentFolder.h"

#include <QFileInfo>

#include <charconv>
#include <cmath>

using namespace Qt::StringLiterals;

namespace kestrelay {

QString missedStartMessage()
{
    return uiText(QT_TRANSLATE_NOOP(
        "Kestrelay", "Starttiden passerades med mer än 60 minuter. Avboka och välj Starta nu eller boka en ny tid."));
}

namespace {

constexpr double secondsPerDay = 86'400.0;

// The shortest fixed-point decimal that reads back as the same value, as the platform writes a
// time into text: a whole number keeps ".0", and no exponent is ever used.
QString shortestDecimal(double value)
{
    // Large enough for every double in fixed notation: the longest finite ones take fewer than 350
    // characters, so the result's error code needs no check.
    char buffer[400];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    // 1700000000 becomes "1700000000.0" while 0.5 stays "0.5". Infinity and NaN are left without a
    // suffix.
    if (std::isfinite(value) && !text.contains(u'.'))
        text += u".0"_s;
    return text;
}

} // namespace

// A list and not a map, so that keys that become equal, such as "A" and " a ", both remain and
// lockedClosings() can notice the clash.
QList<std::pair<QString, QByteArray>> normalizedAddressEntries(const QMap<QString, QByteArray> &closingsByAddress)
{
    QList<std::pair<QString, QByteArray>> entries;
    entries.reserve(closingsByAddress.size());
    for (auto it = closingsByAddress.constBegin(); it != closingsByAddress.constEnd(); ++it)
        entries.append({normalizedEmail(it.key()), it.value()});
    return entries;
}

std::optional<QMap<QString, QByteArray>> lockedClosings(const QMap<QString, QByteArray> &closingRTFBySender)
{
    QMap<QString, QByteArray> closings;
    for (const auto &[address, closing] : normalizedAddressEntries(closingRTFBySender)) {
        if (closings.contains(address))
            return std::nullopt;
        closings.insert(address, closing);
    }
    // An empty input ends here as an empty map, which is a valid answer and differs from none.
    return closings;
}

bool isAttachmentIntact(const AttachmentRecord &record, const QString &attachmentsDirectory)
{
    const std::optional<QString> file = AttachmentFolder(attachmentsDirectory).resolvedFile(record.storedPath);
    return file && QFileInfo(*file).size() == record.byteCount;
}

QMap<QString, qint64> queuedCountsBySender(const Campaign &campaign)
{
    QMap<QString, qint64> counts;
    // The subscript creates a missing sender at zero before adding, so three recipients on one
    // address give 3, and a sender without recipients has no entry.
    for (const Recipient &recipient : campaign.recipientsForNextRun())
        ++counts[normalizedEmail(campaign.resolvedSenderAddress(recipient).value_or(QString()))];
    return counts;
}

QMap<QString, qint64> sentInLast24Hours(const QList<Campaign> &campaigns, Timestamp now)
{
    // With `now` at 200000 the cutoff is 113600: an entry at 113600 counts, one at 113599 does
    // not.
    const Timestamp cutoff = now.addingSeconds(-secondsPerDay);
    QMap<QString, qint64> counts;
    for (const Campaign &campaign : campaigns) {
        if (!campaign.deliveryLog)
            continue;
        for (const DeliveryLogEntry &entry : *campaign.deliveryLog) {
            const bool delivered =
                entry.status == DeliveryLogStatus::sent || entry.status == DeliveryLogStatus::manualSent;
            if (delivered && entry.date >= cutoff)
                ++counts[normalizedEmail(entry.senderAddress)];
        }
    }
    return counts;
}

QString scheduledPreflightContextKey(const QUuid &campaignID, Timestamp now)
{
    // The time in the key separates two evaluations of the same campaign.
    return u"scheduled-"_s + uuidText(campaignID) + u'-' + shortestDecimal(now.unixSeconds());
}

} // namespace kestrelay
