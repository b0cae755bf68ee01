#pragma once

#include "platform/MailServer.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// One message submitted to an SMTP server (RFC 5321, RFC 4954 AUTH, RFC 3207 STARTTLS) through
// libcurl, and the login check that does the same up to AUTH without sending anything. Both block
// the calling thread, so they run on a worker thread, never the GUI thread; every phase has its
// time limit, and a transfer ends within about a second of `cancelled` saying so.
//
// TLS always verifies the server's certificate and name, against the system's authorities or the
// server's `caFile`; "none" is refused for any host but this machine before a connection is made.
// The password is handed to libcurl only: no outcome text ever contains it.

namespace kestrelay {

struct SmtpEnvelope
{
    QString sender;
    QStringList recipients;
};

struct SmtpOutcome
{
    enum class Kind {
        accepted,             // 250 after the data: the server took the message
        refused,              // a 5xx answer: the same message will be refused again
        transient,            // a 4xx answer, or the connection failed before the data was whole
        authenticationFailed, // the server refused the user name or password (535)
        // The data went out whole and the server went silent: it may have taken the message, so
        // it must not be sent again.
        unanswered,
        unusable, // the server cannot be used as set up: no encryption, untrusted certificate …
        cancelled,
    };

    Kind kind = Kind::transient;
    // The server's own reply where there was one ("550 5.1.1 No such user"), else what failed.
    QString reason;

    bool operator==(const SmtpOutcome &) const = default;
};

// Asked on the transfer's own thread about once a second, and before it begins: true ends it.
using SmtpCancelCheck = std::function<bool()>;

struct SmtpTimeouts
{
    int connectSeconds = 20;
    // A transfer that moves no byte for this long is given up.
    int stallSeconds = 60;
    // However much it moves, no transfer lasts longer.
    int totalSeconds = 600;
};

SmtpOutcome submitOverSmtp(const MailServer &server, const QString &password, const SmtpEnvelope &envelope,
                           const QByteArray &message, const SmtpCancelCheck &cancelled,
                           const SmtpTimeouts &timeouts = {});

// Connects, secures, greets and logs in, then says goodbye: accepted when all of it worked.
SmtpOutcome checkSmtpLogin(const MailServer &server, const QString &password, const SmtpCancelCheck &cancelled,
                           const SmtpTimeouts &timeouts = {});

} // namespace kestrelay
