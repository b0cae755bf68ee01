#pragma once

#include "platform/MailServer.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The accounts of the local mail client, kept in "accounts.json" in its folder so that a
// person can add their own sender addresses, the servers that send for them and the servers that
// keep their sent copies (passwords are
// never here: they live in the desktop's secret store). A missing field stands for a
// value the client cannot read: the account scripts then fall back as they would with a real
// client.

namespace kestrelay {

struct LocalMailAccount
{
    std::optional<QString> identifier;
    std::optional<QString> name;
    // The sender name shown with the account's addresses.
    std::optional<QString> fullName;
    // As the client lists them: bare addresses or "Name <address>".
    std::optional<QStringList> emailAddresses;
    std::optional<bool> enabled;
    // Where the account sends. Without one, a sent message is kept as an .eml file only and
    // nothing leaves the machine.
    std::optional<MailServer> smtp = std::nullopt;
    // Where a copy of each message its server took goes: the Sent mailbox of this IMAP server.
    std::optional<MailServer> imap = std::nullopt;

    bool operator==(const LocalMailAccount &) const = default;
};

// The file's accounts; one example account is written when the file does not exist yet. A file
// that cannot be read gives no accounts and is left alone.
QList<LocalMailAccount> loadLocalMailAccounts(const QString &path);
[[nodiscard]] bool saveLocalMailAccounts(const QString &path, const QList<LocalMailAccount> &accounts);
// What the client reports for the account where it cannot read a value: its name, else
// "Apple Mail"; its key, its id, else that name.
QString localMailAccountName(const LocalMailAccount &account);
QString localMailAccountKey(const LocalMailAccount &account);
// Named in the interface language.
LocalMailAccount exampleLocalMailAccount();

} // namespace kestrelay
