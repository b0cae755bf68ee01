#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace kestrelay {

// One sender address the mail client knows (an account address or an alias the user added).
// Aliases are kept in the user defaults store in this JSON form.
struct MailSenderProfile
{
    QString accountName;
    QString displayName; // may be empty
    QString address;
    QString accountIdentifier;

    // The key in lists: the address lower-cased, not trimmed.
    QString id() const;
    // "Name – address" with the name trimmed, or the address alone when the name is blank.
    QString displayLabel() const;

    QJsonObject toJson() const;
    // All four keys required strings; throws json::DecodeError.
    static MailSenderProfile fromJson(const QJsonObject &object);

    bool operator==(const MailSenderProfile &other) const;
};

size_t qHash(const MailSenderProfile &profile, size_t seed = 0);

// The discovered senders, in the order the mail service put them. Not stored.
struct MailConfiguration
{
    QList<MailSenderProfile> senderProfiles;

    // The first profile whose address, lower-cased, equals the given address trimmed and
    // lower-cased. The stored address is not trimmed: one with a stray blank is never found.
    std::optional<MailSenderProfile> senderProfile(QStringView address) const;

    bool operator==(const MailConfiguration &) const = default;
};

} // namespace kestrelay
