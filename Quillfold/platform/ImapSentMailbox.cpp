/*
 * Puts a copy of a message into the account's Sent mailbox, or only checks that the login works
 * and the mailbox is there. Both tasks run through withSentMailbox, which turns away an unusable
 * server, opens one connection, lists the mailboxes, picks one and hands it to a callback on that
 * same connection. A name found in the listing stays in the server's own encoding up to the
 * append; only a name from the account settings goes through imapMailboxName. Once a connection
 * exists, its outcome passes through withoutSecret on the way out.
 */
#include "platform/ImapSentMailbox.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"

#include <QRegularExpression>
#include <QUrl>

#include <curl/curl.h>

#include <variant>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

struct ListedMailbox
{
    QByteArray name;
    QByteArrayList attributes;
};

QList<ListedMailbox> listedMailboxes(const QByteArray &listing)
{
    // The reply line * LIST (\HasNoChildren \Sent) "/" "Sent Items" gives the attributes without
    // their parentheses as capture 1 and the name, still in its quotes, as capture 2. The
    // hierarchy delimiter may be NIL or a quoted character and is not kept.
    static const QRegularExpression line(uR"(^\* LIST \(([^)]*)\) (?:NIL|"(?:[^"\\]|\\.)*") (.+)$)"_s,
                                         QRegularExpression::CaseInsensitiveOption);
    QList<ListedMailbox> mailboxes;
    for (const QByteArray &raw : listing.split('\n')) {
        // Splitting at the line feed leaves the carriage return on the line; untrimmed, it would
        // end up in the name and hide the closing quote.
        const QRegularExpressionMatch match = line.match(QString::fromUtf8(raw.trimmed()));
        if (!match.hasMatch())
            continue;
        QByteArray name = match.captured(2).toUtf8();
        // A name sent as a literal ({n}) is skipped: no server sends a Sent mailbox's name so.
        if (name.startsWith('{'))
            continue;
        // The size check keeps a name that is a single quote character from counting as both its
        // opening and its closing quote.
        if (name.startsWith('"') && name.endsWith('"') && name.size() >= 2) {
            QByteArray unquoted;
            for (qsizetype i = 1; i < name.size() - 1; ++i) {
                // A backslash stands for the character after it, so "a\"b" becomes a"b. The bound
                // stops the step from landing on the closing quote.
                if (name.at(i) == '\\' && i + 1 < name.size() - 1)
                    ++i;
                unquoted.append(name.at(i));
            }
            name = unquoted;
        }
        mailboxes.append({name, match.captured(1).toUtf8().split(' ')});
    }
    return mailboxes;
}

bool sameMailbox(const QByteArray &a, const QByteArray &b)
{
    // INBOX is the one name IMAP compares without case (RFC 9051, section 5.1).
    return a == b || (a.compare("INBOX", Qt::CaseInsensitive) == 0 && b.compare("INBOX", Qt::CaseInsensitive) == 0);
}

// The server's verdict on the last command: its tagged reply line ("A004 NO [OVERQUOTA] …").
QString taggedReply(const QStringList &lines)
{
    static const QRegularExpression tagged(u"^[A-Z][0-9]+ (?:OK|NO|BAD)\\b"_s);
    // Searched from the end, because the replies to earlier commands, such as the login, match the
    // pattern too.
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        if (tagged.match(*it).hasMatch())
            return *it;
    }
    return {};
}

bool isRefusal(const QString &reply)
{
    // The second word is the verdict: "A004 NO [OVERQUOTA]" gives "NO". An empty reply has no
    // second word and so is no refusal.
    const QString verdict = reply.section(u' ', 1, 1);
    return verdict == u"NO"_s || verdict == u"BAD"_s;
}

QString missingMailboxText(const MailServer &server)
{
    if (server.sentMailbox)
        return uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Brevlådan %@ finns inte på %@."),
                        {*server.sentMailbox, server.displayName()});
    return uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Ingen brevlåda för skickade meddelanden finns på %@."),
                    {server.displayName()});
}

// Lists the mailboxes through `connection` and finds Sent; the outcome when that failed.
std::variant<QByteArray, MailTransferOutcome> findSentMailbox(MailServerConnection &connection,
                                                              const MailServer &server)
{
    QByteArray listing;
    // With no mailbox in the path, curl's IMAP request lists the mailboxes.
    connection.setPath({});
    connection.setReceived(&listing);
    const int code = connection.perform();
    // The buffer is local and the connection outlives it, so the pointer is withdrawn before any
    // return.
    connection.setReceived(nullptr);
    const QString reply = taggedReply(connection.serverLines());
    if (code != CURLE_OK) {
        if (std::optional<MailTransferOutcome> common = connection.commonOutcome(code, reply))
            return *common;
        // A refusal carries the server's own words; without a NO or BAD the failure counts as
        // transient and carries the connection's text.
        return MailTransferOutcome{isRefusal(reply) ? MailTransferOutcome::Kind::refused
                                                    : MailTransferOutcome::Kind::transient,
                                   isRefusal(reply) ? reply : connection.failureText(code)};
    }
    if (std::optional<QByteArray> mailbox = sentMailboxIn(listing, server.sentMailbox))
        return *mailbox;
    return MailTransferOutcome{MailTransferOutcome::Kind::refused, missingMailboxText(server)};
}

// Logs in, finds the Sent mailbox and does `then` with it over the same connection; the outcome
// that ended the attempt, without the password.
template<typename Then>
MailTransferOutcome withSentMailbox(const MailServer &server, const QString &password, const MailCancelCheck &cancelled,
                                    const MailTransferTimeouts &timeouts, Then then)
{
    if (std::optional<MailTransferOutcome> unusable = unusableServerOutcome(server))
        return *unusable;
    MailServerConnection connection(server, password, cancelled, timeouts, "imap", "imaps");
    const std::variant<QByteArray, MailTransferOutcome> found = findSentMailbox(connection, server);
    // A failed search ends the attempt here, so the callback runs only with a mailbox the server
    // has listed.
    if (const auto *outcome = std::get_if<MailTransferOutcome>(&found))
        return connection.withoutSecret(*outcome);
    return connection.withoutSecret(then(connection, std::get<QByteArray>(found)));
}

} // namespace

// Printable ASCII stands for itself, "&" becomes "&-", and each run of other characters becomes
// one base64 block between "&" and "-". "Skräp" gives "Skr&AOQ-p": ä is the two bytes 00 E4, in
// base64 AOQ.
QByteArray imapMailboxName(const QString &name)
{
    QByteArray encoded;
    QString pending;
    const auto flush = [&] {
        if (pending.isEmpty())
            return;
        QByteArray utf16;
        // High byte first, as the encoding demands; a character outside the basic plane goes in as
        // its two surrogates.
        for (const QChar c : std::as_const(pending))
            utf16.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xff));
        // The slash of ordinary base64 gives way to a comma, since a slash may separate levels in
        // a mailbox name.
        encoded += '&' + utf16.toBase64(QByteArray::OmitTrailingEquals).replace('/', ',') + '-';
        pending.clear();
    };
    for (const QChar c : name) {
        if (c.unicode() >= 0x20 && c.unicode() <= 0x7e) {
            flush();
            encoded += c == u'&' ? QByteArray("&-") : QByteArray(1, char(c.unicode()));
        } else {
            pending.append(c);
        }
    }
    // Writes out a run that reaches the end of the name, which no later ASCII character has
    // flushed.
    flush();
    return encoded;
}

std::optional<QByteArray> sentMailboxIn(const QByteArray &listing, const std::optional<QString> &named)
{
    const QList<ListedMailbox> mailboxes = listedMailboxes(listing);
    // Returns the server's spelling rather than the one asked for, so "inbox" can find a listed
    // "INBOX" and the append uses the latter.
    const auto listed = [&](const QByteArray &name) -> std::optional<QByteArray> {
        for (const ListedMailbox &mailbox : mailboxes) {
            if (sameMailbox(mailbox.name, name))
                return mailbox.name;
        }
        return std::nullopt;
    };
    // A mailbox the account names is final: when it is not listed there is no fallback to \Sent or
    // "Sent".
    if (named)
        return listed(imapMailboxName(*named));
    for (const ListedMailbox &mailbox : mailboxes) {
        for (const QByteArray &attribute : mailbox.attributes) {
            if (attribute.compare("\\Sent", Qt::CaseInsensitive) == 0)
                return mailbox.name;
        }
    }
    return listed("Sent");
}

MailTransferOutcome appendToSentMailbox(const MailServer &server, const QString &password, const QByteArray &message,
                                        const MailCancelCheck &cancelled, const MailTransferTimeouts &timeouts)
{
    return withSentMailbox(
        server, password, cancelled, timeouts, [&](MailServerConnection &connection, const QByteArray &mailbox) {
            // Encoded whole, slashes included, so the name stays one path segment: "Sent/Old"
            // becomes "Sent%2FOld".
            connection.setPath(QUrl::toPercentEncoding(QString::fromUtf8(mailbox)));
            connection.setUpload(&message);
            const int code = connection.perform();
            const QString reply = taggedReply(connection.serverLines());
            if (code == CURLE_OK)
                return MailTransferOutcome{MailTransferOutcome::Kind::accepted, reply};
            if (std::optional<MailTransferOutcome> common = connection.commonOutcome(code, reply))
                return *common;
            // Tested before uploadComplete, because a server that read the whole message and then
            // said NO has given its answer, and the outcome is not in doubt.
            if (isRefusal(reply))
                return MailTransferOutcome{MailTransferOutcome::Kind::refused, reply};
            // Whole and unanswered, the copy may be in the mailbox: another would make two.
            if (connection.uploadComplete())
                return MailTransferOutcome{MailTransferOutcome::Kind::unanswered, connection.failureText(code)};
            return MailTransferOutcome{MailTransferOutcome::Kind::transient, connection.failureText(code)};
        });
}

MailTransferOutcome checkImapLogin(const MailServer &server, const QString &password, const MailCancelCheck &cancelled,
                                   const MailTransferTimeouts &timeouts)
{
    // The callback is reached only after the login and the search have succeeded, so there is
    // nothing left to do.
    return withSentMailbox(server, password, cancelled, timeouts, [](MailServerConnection &, const QByteArray &) {
        return MailTransferOutcome{MailTransferOutcome::Kind::accepted, {}};
    });
}

} // namespace kestrelay
