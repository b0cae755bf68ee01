#pragma once

#include <QByteArray>
#include <QString>
#include <QUuid>

#include <optional>

namespace kestrelay {

struct Campaign;
struct DeliveryLogEntry;

// Mutations of a campaign's variants and log, for CampaignStore::updateCampaign. The variant
// edits change who gets which message (variants take turns by position), so both withdraw the
// test mails and flag a schedule (resetAfterContentChange), even when nothing was removed.

// Appends a copy of the source variant (the main message when `sourceVariantID` is none or names
// no variant) under the next free name, "Variant B" onwards.
void addVariant(Campaign &campaign, const std::optional<QUuid> &sourceVariantID = std::nullopt);
// Drops the additional variant with the id; the main message cannot be removed. An absent list
// becomes an empty one.
void removeVariant(Campaign &campaign, const QUuid &variantID);
// Sets a variant's subject or body (`variantID` is the campaign's own id for the main message) and
// returns whether the campaign changed: an unknown variant, or the same text (subjects compared in
// NFC, bodies by their bytes, which the writer keeps stable), changes nothing. Withdrawing the
// test mails is the caller's.
bool setVariantSubject(Campaign &campaign, const QUuid &variantID, const QString &subject);
bool setVariantBody(Campaign &campaign, const QUuid &variantID, const QByteArray &bodyRTF);
// Appends the entry at the end of the log, making the log when there is none.
void appendDeliveryLogEntry(Campaign &campaign, const DeliveryLogEntry &entry);

} // namespace kestrelay
