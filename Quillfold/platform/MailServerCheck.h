#pragma once

#include "platform/MailServer.h"

#include <QDeadlineTimer>
#include <QList>
#include <QString>

#include <optional>

// The connection check of accounts that have servers: each one's SMTP server logs in (connect,
// TLS, EHLO, AUTH, QUIT, no mail) and its IMAP server logs in and shows its Sent mailbox, with the
// passwords the accounts send with (asked for when missing or refused, as for a send). Blocks the
// calling thread, never the GUI thread.

namespace kestrelay {

class MailPasswords;

struct MailServerCheckAccount
{
    // The account's key in the accounts file, which keys its passwords.
    QString key;
    QString name;
    std::optional<MailServer> smtp;
    std::optional<MailServer> imap;
};

struct MailServerCheckResult
{
    // The first failure, naming the server, with the server's own reply where it gave one.
    std::optional<QString> failure;
    // The deadline passed before every server answered.
    bool timedOut = false;
};

MailServerCheckResult checkMailServers(const QList<MailServerCheckAccount> &accounts, MailPasswords *passwords,
                                       QDeadlineTimer deadline);

} // namespace kestrelay
