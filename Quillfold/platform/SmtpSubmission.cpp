#include "platform/SmtpSubmission.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"

#include <QFile>

#include <curl/curl.h>

#include <algorithm>
#include <memory>

#include <sys/socket.h>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// libcurl's global state is set up once, before the first handle, from whichever thread comes
// first; a function-local static makes that thread-safe.
void ensureCurlInitialised()
{
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
}

struct Transfer
{
    const QByteArray *data = nullptr;
    qsizetype offset = 0;
    // The whole message went to libcurl: from here an interrupted answer leaves it open whether
    // the server took it.
    bool dataComplete = false;
    const SmtpCancelCheck *cancelled = nullptr;
    // The server's latest complete reply, lines joined, and the one being read.
    QString reply;
    QStringList replyLines;
    // Its first refusal: libcurl may say QUIT after it, and "221 Bye" explains nothing.
    QString refusal;
};

size_t readData(char *buffer, size_t size, size_t count, void *userData)
{
    auto *transfer = static_cast<Transfer *>(userData);
    const qsizetype left = transfer->data->size() - transfer->offset;
    const qsizetype n = std::min<qsizetype>(left, qsizetype(size * count));
    memcpy(buffer, transfer->data->constData() + transfer->offset, size_t(n));
    transfer->offset += n;
    if (n == 0)
        transfer->dataComplete = true;
    return size_t(n);
}

int progress(void *userData, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return (*static_cast<Transfer *>(userData)->cancelled)() ? 1 : 0;
}

// Only what the server said is kept: the lines going out carry the login.
int debugLine(CURL *, curl_infotype type, char *data, size_t size, void *userData)
{
    if (type != CURLINFO_HEADER_IN)
        return 0;
    auto *transfer = static_cast<Transfer *>(userData);
    const QString line = QString::fromUtf8(data, qsizetype(size)).trimmed();
    transfer->replyLines.append(line);
    // "250-..." continues a reply, "250 ..." ends it (RFC 5321, section 4.2).
    if (line.size() < 4 || line.at(3) != u'-') {
        transfer->reply = transfer->replyLines.join(u' ');
        transfer->replyLines.clear();
        if (transfer->refusal.isEmpty() && (line.startsWith(u'4') || line.startsWith(u'5')))
            transfer->refusal = transfer->reply;
    }
    return 0;
}

struct CurlHandle
{
    CURL *curl = nullptr;
    curl_slist *recipients = nullptr;
    ~CurlHandle()
    {
        // Says QUIT to a server still connected.
        if (curl)
            curl_easy_cleanup(curl);
        curl_slist_free_all(recipients);
    }
};

QByteArray urlOf(const MailServer &server)
{
    const QString scheme = server.securityMode() == MailServerSecurity::tls ? u"smtps"_s : u"smtp"_s;
    return (scheme + u"://"_s + server.displayName()).toUtf8();
}

void setUp(CURL *curl, const MailServer &server, const QString &password, Transfer &transfer,
           const SmtpTimeouts &timeouts, QByteArray &url, QByteArray &user, QByteArray &secret, QByteArray &ca,
           char *errorBuffer)
{
    url = urlOf(server);
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_USE_SSL,
                     server.securityMode() == MailServerSecurity::none ? long(CURLUSESSL_NONE) : long(CURLUSESSL_ALL));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (server.caFile) {
        ca = QFile::encodeName(*server.caFile);
        curl_easy_setopt(curl, CURLOPT_CAINFO, ca.constData());
    }
    if (!server.username.isEmpty()) {
        user = server.username.toUtf8();
        secret = password.toUtf8();
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, secret.constData());
    }
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(timeouts.connectSeconds));
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(timeouts.stallSeconds));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(timeouts.totalSeconds));
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(timeouts.stallSeconds));
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, debugLine);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &transfer);
}

// Removes the password, and the forms AUTH PLAIN and LOGIN send it in, from a text that came
// from outside, should a server ever echo one back.
QString withoutSecret(QString text, const MailServer &server, const QString &password)
{
    if (password.isEmpty())
        return text;
    const QByteArray plain = QByteArray(1, '\0') + server.username.toUtf8() + QByteArray(1, '\0') + password.toUtf8();
    for (const QString &form :
         {password, QString::fromLatin1(password.toUtf8().toBase64()), QString::fromLatin1(plain.toBase64())})
        text.replace(form, u"•••"_s);
    return text;
}

SmtpOutcome outcomeOf(CURLcode code, long responseCode, const Transfer &transfer, const QString &curlError,
                      const MailServer &server)
{
    const QString reply = transfer.refusal.isEmpty() ? transfer.reply : transfer.refusal;
    const QString detail = curlError.isEmpty() ? QString::fromUtf8(curl_easy_strerror(code)) : curlError;
    using Kind = SmtpOutcome::Kind;
    switch (code) {
    case CURLE_OK:
        return {Kind::accepted, reply};
    case CURLE_ABORTED_BY_CALLBACK:
        return {Kind::cancelled, detail};
    case CURLE_LOGIN_DENIED:
        return {Kind::authenticationFailed, reply.isEmpty() ? detail : reply};
    case CURLE_PEER_FAILED_VERIFICATION:
        return {Kind::unusable,
                uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Certifikatet från %@ kunde inte verifieras: %@"),
                         {server.displayName(), detail})};
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
        return {Kind::unusable,
                uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Ingen säker anslutning till %@ kunde upprättas: %@"),
                         {server.displayName(), detail})};
    case CURLE_USE_SSL_FAILED:
        return {Kind::unusable,
                uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Servern %@ erbjuder ingen krypterad anslutning (STARTTLS)."),
                         {server.displayName()})};
    case CURLE_SSL_CACERT_BADFILE:
        return {Kind::unusable,
                uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Certifikatfilen %@ kunde inte läsas."),
                         {server.caFile.value_or(QString())})};
    default:
        break;
    }
    // The server's own verdict decides where it gave one; "354 go ahead" and such are none.
    if (responseCode >= 500 && responseCode < 600)
        return {Kind::refused, reply.isEmpty() ? detail : reply};
    if (responseCode >= 400 && responseCode < 500)
        return {Kind::transient, reply.isEmpty() ? detail : reply};
    // A server silent after the whole message may be busy taking it; one that closed the
    // connection did not take it, as a server answers before it closes (RFC 5321, section 4.1.1.4).
    if (code == CURLE_OPERATION_TIMEDOUT && transfer.dataComplete)
        return {Kind::unanswered, detail};
    return {Kind::transient, detail};
}

// An address goes into a command line of its own between angle brackets: a line break or bracket
// in it (from a contact file) would end the command and start another.
bool fitsEnvelope(const QString &address)
{
    return !address.isEmpty() && std::none_of(address.begin(), address.end(), [](QChar c) {
        return c.unicode() < 0x20 || c.unicode() == 0x7f || c == u'<' || c == u'>';
    });
}

SmtpOutcome perform(const MailServer &server, const QString &password, const SmtpEnvelope *envelope,
                    const QByteArray &message, const SmtpCancelCheck &cancelled, const SmtpTimeouts &timeouts)
{
    if (const std::optional<QString> problem = server.problem())
        return {SmtpOutcome::Kind::unusable, *problem};
    if (envelope) {
        const QStringList addresses = QStringList(envelope->recipients) << envelope->sender;
        for (const QString &address : addresses) {
            if (!fitsEnvelope(address))
                return {SmtpOutcome::Kind::refused,
                        uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Adressen %@ kan inte skickas till en server."),
                                 {address})};
        }
    }
    if (cancelled())
        return {SmtpOutcome::Kind::cancelled, {}};
    ensureCurlInitialised();
    CurlHandle handle;
    handle.curl = curl_easy_init();
    if (!handle.curl)
        return {SmtpOutcome::Kind::transient, QString::fromUtf8(curl_easy_strerror(CURLE_FAILED_INIT))};
    Transfer transfer;
    transfer.data = &message;
    transfer.cancelled = &cancelled;
    QByteArray url, user, secret, ca, sender;
    QList<QByteArray> recipients;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    setUp(handle.curl, server, password, transfer, timeouts, url, user, secret, ca, errorBuffer);
    if (envelope) {
        sender = u"<%1>"_s.arg(envelope->sender).toUtf8();
        curl_easy_setopt(handle.curl, CURLOPT_MAIL_FROM, sender.constData());
        for (const QString &recipient : envelope->recipients) {
            recipients.append(u"<%1>"_s.arg(recipient).toUtf8());
            handle.recipients = curl_slist_append(handle.recipients, recipients.last().constData());
        }
        curl_easy_setopt(handle.curl, CURLOPT_MAIL_RCPT, handle.recipients);
        curl_easy_setopt(handle.curl, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(handle.curl, CURLOPT_READFUNCTION, readData);
        curl_easy_setopt(handle.curl, CURLOPT_READDATA, &transfer);
        curl_easy_setopt(handle.curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(message.size()));
    } else {
        // Up to and including AUTH, nothing more; QUIT follows when the handle goes.
        curl_easy_setopt(handle.curl, CURLOPT_CONNECT_ONLY, 1L);
    }
    const CURLcode code = curl_easy_perform(handle.curl);
    long responseCode = 0;
    curl_easy_getinfo(handle.curl, CURLINFO_RESPONSE_CODE, &responseCode);
    if (code != CURLE_OK) {
        // libcurl says QUIT and awaits the answer when the handle goes; a server that stopped
        // answering (or one the user no longer waits for) gets no such wait.
        curl_socket_t socket = CURL_SOCKET_BAD;
        if (curl_easy_getinfo(handle.curl, CURLINFO_ACTIVESOCKET, &socket) == CURLE_OK && socket != CURL_SOCKET_BAD)
            ::shutdown(socket, SHUT_RDWR);
    }
    secret.fill('\0');
    SmtpOutcome outcome = outcomeOf(code, responseCode, transfer, QString::fromUtf8(errorBuffer), server);
    outcome.reason = withoutSecret(outcome.reason, server, password);
    return outcome;
}

} // namespace

SmtpOutcome submitOverSmtp(const MailServer &server, const QString &password, const SmtpEnvelope &envelope,
                           const QByteArray &message, const SmtpCancelCheck &cancelled, const SmtpTimeouts &timeouts)
{
    return perform(server, password, &envelope, message, cancelled, timeouts);
}

SmtpOutcome checkSmtpLogin(const MailServer &server, const QString &password, const SmtpCancelCheck &cancelled,
                           const SmtpTimeouts &timeouts)
{
    return perform(server, password, nullptr, {}, cancelled, timeouts);
}

} // namespace kestrelay
