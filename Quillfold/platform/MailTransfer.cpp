/*
 * Wraps one libcurl handle for a login or transfer at a mail server and translates its results
 * into outcomes. The constructor sets encryption, login, timeouts and callbacks; the user then
 * sets a path and, if needed, an upload or a receiving buffer, and calls perform(). During that
 * call the callbacks feed and collect data, record the server's lines and ask whether to cancel.
 * Afterwards commonOutcome() explains the errors that do not depend on the protocol, and
 * withoutSecret() masks the password in the text.
 */
#include "platform/MailTransfer.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"

#include <QFile>

#include <curl/curl.h>

#include <algorithm>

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

} // namespace

// libcurl holds this object's address as the user data of its callbacks, so it lives on the heap
// and keeps its place as long as the handle.
struct MailServerConnection::State
{
    MailServer server;
    QString password;
    // Borrowed from the constructor's caller: the function must outlive the connection, since
    // perform() and the progress callback call it.
    const MailCancelCheck *cancelled = nullptr;
    CURL *curl = nullptr;
    QByteArray scheme;
    QByteArray url;
    QByteArray user;
    QByteArray secret;
    QByteArray ca;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    int lastCode = CURLE_OK;

    // `upload` and `received` are borrowed as well and must stay alive while perform() runs.
    const QByteArray *upload = nullptr;
    qsizetype offset = 0;
    bool uploadComplete = false;
    QByteArray *received = nullptr;
    QStringList lines;

    // Hands out the next piece. 40000 bytes with room for 16384 go out as 16384, 16384 and 7232; a
    // further call finds nothing, returns 0, which is the end of the data for libcurl, and only
    // that call sets `uploadComplete`.
    static size_t read(char *buffer, size_t size, size_t count, void *userData)
    {
        auto *state = static_cast<State *>(userData);
        const qsizetype left = state->upload->size() - state->offset;
        const qsizetype n = std::min<qsizetype>(left, qsizetype(size * count));
        memcpy(buffer, state->upload->constData() + state->offset, size_t(n));
        state->offset += n;
        if (n == 0)
            state->uploadComplete = true;
        return size_t(n);
    }

    // Returning less than was offered would make libcurl fail the transfer, so data nobody wants
    // is still reported as taken.
    static size_t write(char *data, size_t size, size_t count, void *userData)
    {
        auto *state = static_cast<State *>(userData);
        if (state->received)
            state->received->append(data, qsizetype(size * count));
        return size * count;
    }

    // A nonzero result makes libcurl stop with CURLE_ABORTED_BY_CALLBACK, which commonOutcome()
    // reports as cancelled.
    static int progress(void *userData, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
    {
        return (*static_cast<State *>(userData)->cancelled)() ? 1 : 0;
    }

    // Only what the server said is kept: the lines going out carry the login.
    static int debugLine(CURL *, curl_infotype type, char *data, size_t size, void *userData)
    {
        if (type == CURLINFO_HEADER_IN)
            static_cast<State *>(userData)->lines.append(QString::fromUtf8(data, qsizetype(size)).trimmed());
        return 0;
    }
};

MailServerConnection::MailServerConnection(const MailServer &server, const QString &password,
                                           const MailCancelCheck &cancelled, const MailTransferTimeouts &timeouts,
                                           const char *plainScheme, const char *tlsScheme)
    : m_state(std::make_unique<State>())
{
    State &s = *m_state;
    s.server = server;
    s.password = password;
    s.cancelled = &cancelled;
    ensureCurlInitialised();
    s.curl = curl_easy_init();
    // The object stays usable without a handle: perform() then returns CURLE_FAILED_INIT.
    if (!s.curl)
        return;
    const bool tls = server.securityMode() == MailServerSecurity::tls;
    s.scheme = tls ? tlsScheme : plainScheme;
    const QByteArray protocols = QByteArray(plainScheme) + ',' + tlsScheme;
    CURL *curl = s.curl;
    // Needs `server` and `scheme`, which are therefore set above. The empty path gives the handle
    // a valid URL from the start.
    setPath({});
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, protocols.constData());
    // Transfers run on worker threads, where libcurl must not use signals for its timeouts.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, s.errorBuffer);
    // CURLUSESSL_ALL makes the upgrade a condition: if the server offers no STARTTLS, the transfer
    // fails before the login goes out instead of going on unencrypted.
    curl_easy_setopt(curl, CURLOPT_USE_SSL,
                     server.securityMode() == MailServerSecurity::none ? long(CURLUSESSL_NONE) : long(CURLUSESSL_ALL));
    // The certificate must lead to a trusted authority, and the host check of 2 demands that it
    // names this server.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (server.caFile) {
        s.ca = QFile::encodeName(*server.caFile);
        curl_easy_setopt(curl, CURLOPT_CAINFO, s.ca.constData());
    }
    // Without a username no credentials are set, so no password login is attempted.
    if (!server.username.isEmpty()) {
        s.user = server.username.toUtf8();
        s.secret = password.toUtf8();
        curl_easy_setopt(curl, CURLOPT_USERNAME, s.user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, s.secret.constData());
    }
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(timeouts.connectSeconds));
    // Together with the next option: a transfer slower than 1 byte per second for `stallSeconds`
    // is ended. The response timeout below covers the wait for a server's reply to a command.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(timeouts.stallSeconds));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(timeouts.totalSeconds));
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(timeouts.stallSeconds));
    // libcurl calls the progress function only when NOPROGRESS is off; without this line
    // cancelling would have no effect during a transfer.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, State::progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &s);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, State::write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &s);
    // The debug function runs only in verbose mode, and it is the source of serverLines().
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, State::debugLine);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &s);
}

MailServerConnection::~MailServerConnection()
{
    State &s = *m_state;
    if (!s.curl)
        return;
    if (s.lastCode != CURLE_OK) {
        // libcurl says goodbye and awaits the answer when the handle goes; a server that stopped
        // answering (or one the user no longer waits for) gets no such wait.
        curl_socket_t socket = CURL_SOCKET_BAD;
        // The socket is shut down but not closed, because libcurl still owns the descriptor and
        // closes it in the cleanup. Its farewell then fails at once instead of waiting for a
        // reply.
        if (curl_easy_getinfo(s.curl, CURLINFO_ACTIVESOCKET, &socket) == CURLE_OK && socket != CURL_SOCKET_BAD)
            ::shutdown(socket, SHUT_RDWR);
    }
    curl_easy_cleanup(s.curl);
    s.secret.fill('\0');
}

void *MailServerConnection::handle() const
{
    return m_state->curl;
}

// Replaces the whole URL, so one connection object can perform several requests with different
// paths in turn.
void MailServerConnection::setPath(const QByteArray &path)
{
    State &s = *m_state;
    s.url = s.scheme + "://" + s.server.displayName().toUtf8() + '/' + path;
    curl_easy_setopt(s.curl, CURLOPT_URL, s.url.constData());
}

// `data` must not be null and must stay unchanged until perform() returns, as its size is
// announced to libcurl here. The offset starts again at 0, so a second upload is sent in full.
void MailServerConnection::setUpload(const QByteArray *data)
{
    State &s = *m_state;
    s.upload = data;
    s.offset = 0;
    s.uploadComplete = false;
    curl_easy_setopt(s.curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(s.curl, CURLOPT_READFUNCTION, State::read);
    curl_easy_setopt(s.curl, CURLOPT_READDATA, &s);
    curl_easy_setopt(s.curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(data->size()));
}

void MailServerConnection::setReceived(QByteArray *received)
{
    // A null pointer makes the write callback drop what arrives.
    m_state->received = received;
}

int MailServerConnection::perform()
{
    State &s = *m_state;
    // Lines and error text are emptied first, so that after each call they describe that call
    // alone.
    s.lines.clear();
    s.errorBuffer[0] = '\0';
    if (!s.curl)
        return s.lastCode = CURLE_FAILED_INIT;
    // A cancellation that came before the start ends here, before any connection is opened. The
    // code is stored like every other, as the destructor chooses its way of closing by the last
    // one.
    if ((*s.cancelled)())
        return s.lastCode = CURLE_ABORTED_BY_CALLBACK;
    return s.lastCode = curl_easy_perform(s.curl);
}

bool MailServerConnection::uploadComplete() const
{
    return m_state->uploadComplete;
}

const QStringList &MailServerConnection::serverLines() const
{
    return m_state->lines;
}

QString MailServerConnection::failureText(int code) const
{
    const QString buffer = QString::fromUtf8(m_state->errorBuffer);
    // libcurl's own buffer usually tells more than the general text for the code, but it is not
    // filled for every error.
    return buffer.isEmpty() ? QString::fromUtf8(curl_easy_strerror(CURLcode(code))) : buffer;
}

// Returns none for codes whose meaning depends on the protocol, success included; the caller has
// to judge those itself.
std::optional<MailTransferOutcome> MailServerConnection::commonOutcome(int code, const QString &reply) const
{
    const MailServer &server = m_state->server;
    const QString detail = failureText(code);
    using Kind = MailTransferOutcome::Kind;
    switch (code) {
    case CURLE_ABORTED_BY_CALLBACK:
        return MailTransferOutcome{Kind::cancelled, detail};
    case CURLE_LOGIN_DENIED:
        // The server's reply is preferred to libcurl's wording. This kind is also the one that
        // makes withMailPassword() ask for another password.
        return MailTransferOutcome{Kind::authenticationFailed, reply.isEmpty() ? detail : reply};
    case CURLE_PEER_FAILED_VERIFICATION:
        return MailTransferOutcome{
            Kind::unusable,
            uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Certifikatet från %@ kunde inte verifieras: %@"),
                     {server.displayName(), detail})};
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
        return MailTransferOutcome{
            Kind::unusable,
            uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Ingen säker anslutning till %@ kunde upprättas: %@"),
                     {server.displayName(), detail})};
    case CURLE_USE_SSL_FAILED:
        return MailTransferOutcome{
            Kind::unusable,
            uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Servern %@ erbjuder ingen krypterad anslutning (STARTTLS)."),
                     {server.displayName()})};
    case CURLE_SSL_CACERT_BADFILE:
        return MailTransferOutcome{Kind::unusable,
                                   uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Certifikatfilen %@ kunde inte läsas."),
                                            {server.caFile.value_or(QString())})};
    default:
        return std::nullopt;
    }
}

MailTransferOutcome MailServerConnection::withoutSecret(MailTransferOutcome outcome) const
{
    const State &s = *m_state;
    // Replacing an empty text would put the mask between all characters of the reason.
    if (s.password.isEmpty())
        return outcome;
    // The login data of AUTH PLAIN: a zero byte, the user, a zero byte, the password. For user "a"
    // and password "b" its Base64 form is "AGEAYg==". The password is masked in this form, in its
    // own Base64 form ("Yg==") and as plain text, since a server may echo any of them.
    const QByteArray plain =
        QByteArray(1, '\0') + s.server.username.toUtf8() + QByteArray(1, '\0') + s.password.toUtf8();
    for (const QString &form :
         {s.password, QString::fromLatin1(s.password.toUtf8().toBase64()), QString::fromLatin1(plain.toBase64())})
        outcome.reason.replace(form, u"•••"_s);
    return outcome;
}

// Lets a caller end with a finished outcome before it creates a connection or asks for a password;
// none means the settings allow an attempt.
std::optional<MailTransferOutcome> unusableServerOutcome(const MailServer &server)
{
    if (const std::optional<QString> problem = server.problem())
        return MailTransferOutcome{MailTransferOutcome::Kind::unusable, *problem};
    return std::nullopt;
}

} // namespace kestrelay
