#include "platform/SmtpSubmission.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// The server's latest complete reply, and its first refusal: libcurl may say QUIT after a refusal,
// and "221 Bye" explains nothing.
struct SmtpReplies
{
    QString latest;
    QString refusal;
};

SmtpReplies smtpRepliesOf(const QStringList &lines)
{
    SmtpReplies replies;
    QStringList pending;
    for (const QString &line : lines) {
        pending.append(line);
        // "250-..." continues a reply, "250 ..." ends it (RFC 5321, section 4.2).
        if (line.size() >= 4 && line.at(3) == u'-')
            continue;
        replies.latest = pending.join(u' ');
        pending.clear();
        if (replies.refusal.isEmpty() && (line.startsWith(u'4') || line.startsWith(u'5')))
            replies.refusal = replies.latest;
    }
    return replies;
}

SmtpOutcome smtpOutcomeOf(int code, long responseCode, const MailServerConnection &connection)
{
    const SmtpReplies replies = smtpRepliesOf(connection.serverLines());
    const QString reply = replies.refusal.isEmpty() ? replies.latest : replies.refusal;
    if (code == CURLE_OK)
        return {SmtpOutcome::Kind::accepted, reply};
    if (std::optional<SmtpOutcome> common = connection.commonOutcome(code, reply))
        return *common;
    const QString detail = connection.failureText(code);
    // The server's own verdict decides where it gave one; "354 go ahead" and such are none.
    if (responseCode >= 500 && responseCode < 600)
        return {SmtpOutcome::Kind::refused, reply.isEmpty() ? detail : reply};
    if (responseCode >= 400 && responseCode < 500)
        return {SmtpOutcome::Kind::transient, reply.isEmpty() ? detail : reply};
    // A server silent after the whole message may be busy taking it; one that closed the
    // connection did not take it, as a server answers before it closes (RFC 5321, section 4.1.1.4).
    if (code == CURLE_OPERATION_TIMEDOUT && connection.uploadComplete())
        return {SmtpOutcome::Kind::unanswered, detail};
    return {SmtpOutcome::Kind::transient, detail};
}

// An address goes into a command line of its own between angle brackets: a line break or bracket
// in it (from a contact file) would end the command and start another.
bool fitsEnvelope(const QString &address)
{
    return !address.isEmpty() && std::none_of(address.begin(), address.end(), [](QChar c) {
        return c.unicode() < 0x20 || c.unicode() == 0x7f || c == u'<' || c == u'>';
    });
}

SmtpOutcome performSmtp(const MailServer &server, const QString &password, const SmtpEnvelope *envelope,
                        const QByteArray &message, const SmtpCancelCheck &cancelled, const SmtpTimeouts &timeouts)
{
    if (std::optional<SmtpOutcome> unusable = unusableServerOutcome(server))
        return *unusable;
    if (envelope) {
        const QStringList addresses = QStringList(envelope->recipients) << envelope->sender;
        for (const QString &address : addresses) {
            if (!fitsEnvelope(address))
                return {SmtpOutcome::Kind::refused,
                        uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Adressen %@ kan inte skickas till en server."),
                                 {address})};
        }
    }
    // Before the connection, so that they outlive its handle.
    QByteArray sender;
    QList<QByteArray> recipients;
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> recipientList(nullptr, curl_slist_free_all);
    MailServerConnection connection(server, password, cancelled, timeouts, "smtp", "smtps");
    CURL *curl = connection.handle();
    if (curl && envelope) {
        sender = u"<%1>"_s.arg(envelope->sender).toUtf8();
        curl_easy_setopt(curl, CURLOPT_MAIL_FROM, sender.constData());
        for (const QString &recipient : envelope->recipients) {
            recipients.append(u"<%1>"_s.arg(recipient).toUtf8());
            recipientList.reset(curl_slist_append(recipientList.release(), recipients.last().constData()));
        }
        curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipientList.get());
        connection.setUpload(&message);
    } else if (curl) {
        // Up to and including AUTH, nothing more; QUIT follows when the connection goes.
        curl_easy_setopt(curl, CURLOPT_CONNECT_ONLY, 1L);
    }
    const int code = connection.perform();
    long responseCode = 0;
    if (curl)
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &responseCode);
    return connection.withoutSecret(smtpOutcomeOf(code, responseCode, connection));
}

} // namespace

SmtpOutcome submitOverSmtp(const MailServer &server, const QString &password, const SmtpEnvelope &envelope,
                           const QByteArray &message, const SmtpCancelCheck &cancelled, const SmtpTimeouts &timeouts)
{
    return performSmtp(server, password, &envelope, message, cancelled, timeouts);
}

SmtpOutcome checkSmtpLogin(const MailServer &server, const QString &password, const SmtpCancelCheck &cancelled,
                           const SmtpTimeouts &timeouts)
{
    return performSmtp(server, password, nullptr, {}, cancelled, timeouts);
}

} // namespace kestrelay
