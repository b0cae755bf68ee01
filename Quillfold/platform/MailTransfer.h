#pragma once

#include "platform/MailServer.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// What the mail client's conversations with its servers (SMTP submission, IMAP append and the
// login checks of both) have in common: how one ends, its time limits, and one libcurl handle set
// up for a server. They block the calling thread, so they run on a worker thread, never the GUI
// thread; a transfer ends within about a second of its cancel check saying so.
//
// TLS always verifies the server's certificate and name, against the system's authorities or the
// server's `caFile`; "none" is refused for any host but this machine before a connection is made.
// The password is handed to libcurl only: no outcome text ever contains it.

namespace kestrelay {

struct MailTransferOutcome
{
    enum class Kind {
        accepted,             // the server took the message, or the check went through
        refused,              // the server said no, and will say so again to the same request
        transient,            // a temporary refusal, or the connection failed before the data was whole
        authenticationFailed, // the server refused the user name or password
        // The data went out whole and the server went silent: it may have taken the message, so
        // it must not be sent again.
        unanswered,
        unusable, // the server cannot be used as set up: no encryption, untrusted certificate …
        cancelled,
    };

    Kind kind = Kind::transient;
    // The server's own reply where there was one ("550 5.1.1 No such user"), else what failed.
    QString reason;

    bool operator==(const MailTransferOutcome &) const = default;
};

// Asked on the transfer's own thread about once a second, and before it begins: true ends it.
using MailCancelCheck = std::function<bool()>;

struct MailTransferTimeouts
{
    int connectSeconds = 20;
    // A transfer that moves no byte for this long is given up.
    int stallSeconds = 60;
    // However much it moves, no transfer lasts longer.
    int totalSeconds = 600;
};

// One libcurl handle speaking to one server, reused for every request made through it (libcurl
// keeps the connection and login between them). Says goodbye (QUIT, LOGOUT) when it goes, unless
// the last request failed: a server that stopped answering gets no wait for that.
class MailServerConnection
{
public:
    // `plainScheme` and `tlsScheme` name the protocol ("smtp", "smtps"); which one the URL gets
    // follows the server's security.
    MailServerConnection(const MailServer &server, const QString &password, const MailCancelCheck &cancelled,
                         const MailTransferTimeouts &timeouts, const char *plainScheme, const char *tlsScheme);
    ~MailServerConnection();
    MailServerConnection(const MailServerConnection &) = delete;
    MailServerConnection &operator=(const MailServerConnection &) = delete;

    // The libcurl easy handle (CURL *), for the protocol's own options.
    void *handle() const;
    // The request's path after "scheme://host:port", percent-encoded as a URL wants it.
    void setPath(const QByteArray &path);
    // The next request sends these bytes (SMTP DATA, IMAP APPEND); `data` must outlive it.
    void setUpload(const QByteArray *data);
    // What the server sends as the body of the next request (an IMAP listing) is kept here.
    void setReceived(QByteArray *received);

    // Runs the request; returns libcurl's code (CURLcode).
    int perform();
    // Whether the whole upload went to libcurl: from then an interrupted answer leaves it open
    // whether the server took it.
    bool uploadComplete() const;
    // Every line the server sent during the last request, in order.
    const QStringList &serverLines() const;
    // libcurl's own words for a failure of the last request.
    QString failureText(int code) const;
    // The outcome of a failure that every protocol meets alike (cancelled, login refused, TLS
    // problems), with `reply` (the server's words, if any) as the reason where it fits; none for
    // any other code.
    std::optional<MailTransferOutcome> commonOutcome(int code, const QString &reply) const;
    // The outcome with the password, and the forms a login sends it in, taken out of its reason,
    // should a server ever echo one back.
    MailTransferOutcome withoutSecret(MailTransferOutcome outcome) const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// The outcome for a server that may not be used at all, or none.
std::optional<MailTransferOutcome> unusableServerOutcome(const MailServer &server);

} // namespace kestrelay
