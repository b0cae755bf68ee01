#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace kestrelay {

class LocalizationBundle;

// The signature that ends every message sent from one sender address in one language. Closings
// belong to the address, not to a campaign; the mail service keeps the list in the user defaults
// store in this JSON form.
struct SenderLocalizedClosing
{
    QString senderAddress; // compared only trimmed and lower-cased
    QString languageCode;  // compared only normalised
    QByteArray bodyRTF;

    // "address|language": the address trimmed and lower-cased, the language normalised. The
    // mail service keeps at most one closing per identity.
    QString id() const;

    QJsonObject toJson() const;
    // All three keys required; throws json::DecodeError.
    static SenderLocalizedClosing fromJson(const QJsonObject &object);

    // The plain text a new closing starts from: "Vänliga hälsningar," and the name on the next
    // line, in the closing's language. The name is the trimmed sender name, else the fallback
    // (the address) as given. A language without texts of ours gets the name over the fallback.
    static QString defaultText(const QString &senderName, const QString &fallbackName, const QString &languageCode,
                               const LocalizationBundle &bundle);

    // The fields exactly as stored.
    bool operator==(const SenderLocalizedClosing &) const = default;
};

size_t qHash(const SenderLocalizedClosing &closing, size_t seed = 0);

} // namespace kestrelay
