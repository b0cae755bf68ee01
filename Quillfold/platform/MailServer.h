#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// An account's outgoing or incoming mail server as the accounts file names it. The fields are
// kept as written, also when they make no usable server, so that saving the accounts never loses
// what the user typed; problem() says what is wrong before anything connects.

namespace kestrelay {

enum class MailServerSecurity {
    tls,      // implicit TLS from the first byte
    starttls, // plain connection upgraded with STARTTLS, which must succeed
    none,     // no encryption at all: allowed only to this machine
};

struct MailServer
{
    QString host;
    int port = 0;
    // As written: "tls", "starttls" or "none"; anything else is a problem.
    QString security;
    QString username;
    // A PEM file of the certificate authorities to trust instead of the system's.
    std::optional<QString> caFile;
    // The IMAP mailbox that keeps sent copies; none means found by its special use.
    std::optional<QString> sentMailbox;

    bool operator==(const MailServer &) const = default;

    static MailServer fromJson(const QJsonObject &object);
    QJsonObject toJson() const;

    std::optional<MailServerSecurity> securityMode() const;
    // Why no connection may be made to this server (a missing field, an unknown security, no
    // encryption to another machine), as a text for the user; none when it may be used.
    std::optional<QString> problem() const;
    // "host:port", for texts that name the server.
    QString displayName() const;
};

// Whether `host` names this machine: "localhost", or an address in 127.0.0.0/8 or ::1. A name is
// never looked up, so nothing outside decides.
bool isLoopbackHost(const QString &host);

} // namespace kestrelay
