#include "model/RecipientStatusRefresh.h"

#include "foundation/Localization.h"
#include "foundation/TextRules.h"
#include "model/EmailAddress.h"

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// The second-level example domains reserved by RFC 2606.
bool isExampleAddress(const QString &normalizedAddress)
{
    const QStringList pieces = normalizedAddress.split(u'@', Qt::SkipEmptyParts);
    if (pieces.isEmpty())
        return false;
    const QString domain = pieces.last().toLower();
    return domain == u"example.com"_s || domain == u"example.net"_s || domain == u"example.org"_s;
}

void setStatus(Recipient &recipient, RecipientStatus status, const char *message)
{
    recipient.status = status;
    recipient.statusMessage = uiText(message);
}

} // namespace

void refreshRecipientStatuses(QList<Recipient> &recipients, const QSet<QString> &suppressedEmails)
{
    // Addresses that were (or may have been) handed over count first, wherever they stand in the
    // list: an earlier twin must not be queued for an address that was already mailed.
    QSet<QString> seen;
    for (const Recipient &recipient : std::as_const(recipients)) {
        if (hasDeliveryOutcome(recipient.status))
            seen.insert(normalizedEmail(recipient.email));
    }

    for (Recipient &recipient : recipients) {
        if (hasDeliveryOutcome(recipient.status))
            continue;
        const QString address = normalizedEmail(recipient.email);
        if (!address.isEmpty() && isExampleAddress(address)) {
            setStatus(recipient, RecipientStatus::sample,
                      QT_TRANSLATE_NOOP("Kestrelay", "Exempelmottagare – ersätt adressen före utskick"));
            seen.insert(address);
        } else if (!isValidEmailAddress(recipient.email)) {
            setStatus(recipient, RecipientStatus::invalid,
                      address.isEmpty() ? QT_TRANSLATE_NOOP("Kestrelay", "Mejladress saknas")
                                        : QT_TRANSLATE_NOOP("Kestrelay", "Kontrollera mejladressen"));
        } else if (suppressedEmails.contains(address)) {
            setStatus(recipient, RecipientStatus::suppressed,
                      QT_TRANSLATE_NOOP("Kestrelay", "Adressen finns i listan Skicka inte"));
        } else if (seen.contains(address)) {
            setStatus(recipient, RecipientStatus::duplicate,
                      QT_TRANSLATE_NOOP("Kestrelay", "Adressen finns redan i utskicket"));
        } else {
            recipient.status = RecipientStatus::pending;
            recipient.statusMessage.reset();
            recipient.attemptedAt.reset();
            recipient.handedToMailAt.reset();
            seen.insert(address);
        }
    }
}

} // namespace kestrelay
