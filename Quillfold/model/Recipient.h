#pragma once

#include "foundation/RandomUuid.h"
#include "foundation/Timestamp.h"
#include "model/ContactFieldNames.h"

#include <QJsonObject>
#include <QString>
#include <QUuid>

#include <array>
#include <optional>

namespace kestrelay {

// A recipient's delivery status. The refresh of a list sets the statuses the address alone
// decides (sample, invalid, duplicate, suppressed, pending); the send engine sets the others.
enum class RecipientStatus {
    sample,      // in a reserved example domain; never sent
    pending,     // waiting; the only status the delivery plan takes
    preparing,   // being handed over
    sentViaMail, // handed to the mail client
    failed,
    uncertain,  // the handoff ended without a confirmed outcome
    invalid,    // missing or malformed address
    duplicate,  // the same address occurs earlier in the list
    suppressed, // on the "Skicka inte" list
};

inline constexpr std::array<RecipientStatus, 9> allRecipientStatuses{
    RecipientStatus::sample,      RecipientStatus::pending,   RecipientStatus::preparing,
    RecipientStatus::sentViaMail, RecipientStatus::failed,    RecipientStatus::uncertain,
    RecipientStatus::invalid,     RecipientStatus::duplicate, RecipientStatus::suppressed};

QString rawValue(RecipientStatus status);
// Exact, case-sensitive.
std::optional<RecipientStatus> parseRecipientStatus(QStringView rawValue);
QString title(RecipientStatus status);
// Handed over, failed, uncertain or being prepared: the mail client may already have it.
bool hasDeliveryOutcome(RecipientStatus status);

// One addressee of a campaign, and one row of a contact file being imported. A plain value:
// copies may be read on background threads while the owner changes its own.
struct Recipient
{
    QUuid id = newRandomUuid();
    QString name;
    QString email; // as entered, not normalised
    QString company;
    ContactFields fields;                          // further columns under their stored names
    std::optional<QString> preferredSenderAddress; // locked sender, used when it is an active sender
    RecipientStatus status = RecipientStatus::pending;
    std::optional<QString> statusMessage; // already in the language it was made in
    std::optional<Timestamp> attemptedAt;
    std::optional<Timestamp> handedToMailAt;

    // The value shown in a column: the field that matches the column title (any spelling, any
    // title of a standard field), else the custom value for the "Eget fält" column, else empty.
    QString fieldValue(const QString &column) const;
    // Writes to the matching field, or adds one (under the standard source name when the title
    // names a standard field, else under the title as given).
    void setFieldValue(const QString &value, const QString &column);

    // The customer number, kept under several keys: the first of "Custom", "Eget fält",
    // "Kundnummer", "Customer ID" that is present, even when empty; empty when none is.
    QString customValue() const;
    // Writes "Custom" and "Eget fält", and "Kundnummer" / "Customer ID" only where present.
    void setCustomValue(const QString &value);

    // Trimmed and lower-cased; absent when absent or blank.
    std::optional<QString> normalizedPreferredSenderAddress() const;

    QJsonObject toJson() const;
    // Throws json::DecodeError on a missing or null required key, a wrong type, a malformed "id"
    // or an unknown "status".
    static Recipient fromJson(const QJsonObject &object);
    // The compact bytes of toJson(), written without building the object. Throws
    // json::EncodeError like toJson.
    void appendJson(QByteArray &out) const;

    bool operator==(const Recipient &other) const;
};

size_t qHash(const Recipient &recipient, size_t seed = 0);

} // namespace kestrelay
