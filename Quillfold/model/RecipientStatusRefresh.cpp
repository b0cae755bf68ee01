#include "model/RecipientStatusRefresh.h"

#include "foundation/Localization.h"
#include "foundation/TextRules.h"
#include "model/EmailAddress.h"

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// The second-level example domains reserved by RFC 2606. The domain is the last run of text
// between "@" signs (an address without one is all domain). Takes a normalised (lower-case)
// address and looks at it in place: this runs once per recipient of an import.
bool isExampleAddress(QStringView normalizedAddress)
{
    qsizetype end = normalizedAddress.size();
    while (end > 0 && normalizedAddress[end - 1] == u'@')
        --end;
    if (end == 0)
        return false;
    const qsizetype start = normalizedAddress.first(end).lastIndexOf(u'@') + 1;
    const QStringView domain = normalizedAddress.sliced(start, end - start);
    return domain == u"example.com" || domain == u"example.net" || domain == u"example.org";
}

// The normalised address. Most addresses are already written trimmed, in ASCII and in lower
// case; those are their own normal form and need no copy.
QString normalizedAddress(const QString &email)
{
    if (email.isEmpty() || isTrimmable(email.front().unicode()) || isTrimmable(email.back().unicode()))
        return normalizedEmail(email);
    for (const QChar c : email) {
        if (c.unicode() >= 0x80 || (c >= u'A' && c <= u'Z'))
            return normalizedEmail(email);
    }
    return email;
}

// The messages in the interface language, looked up once per refresh rather than once per row.
struct StatusMessages
{
    QString sample = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Exempelmottagare – ersätt adressen före utskick"));
    QString missing = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Mejladress saknas"));
    QString malformed = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kontrollera mejladressen"));
    QString suppressed = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Adressen finns i listan Skicka inte"));
    QString duplicate = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Adressen finns redan i utskicket"));
};

void setStatus(Recipient &recipient, RecipientStatus status, const QString &message)
{
    recipient.status = status;
    recipient.statusMessage = message;
}

} // namespace

void refreshRecipientStatuses(QList<Recipient> &recipients, const QSet<QString> &suppressedEmails)
{
    const StatusMessages messages;
    // Addresses that were (or may have been) handed over count first, wherever they stand in the
    // list: an earlier twin must not be queued for an address that was already mailed.
    QSet<QString> seen;
    seen.reserve(recipients.size());
    for (const Recipient &recipient : std::as_const(recipients)) {
        if (hasDeliveryOutcome(recipient.status))
            seen.insert(normalizedAddress(recipient.email));
    }

    for (Recipient &recipient : recipients) {
        if (hasDeliveryOutcome(recipient.status))
            continue;
        const QString address = normalizedAddress(recipient.email);
        if (!address.isEmpty() && isExampleAddress(address)) {
            setStatus(recipient, RecipientStatus::sample, messages.sample);
            seen.insert(address);
        } else if (!isValidEmailAddress(recipient.email)) {
            setStatus(recipient, RecipientStatus::invalid, address.isEmpty() ? messages.missing : messages.malformed);
        } else if (suppressedEmails.contains(address)) {
            setStatus(recipient, RecipientStatus::suppressed, messages.suppressed);
        } else if (seen.contains(address)) {
            setStatus(recipient, RecipientStatus::duplicate, messages.duplicate);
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
