#pragma once

#include "platform/MailTransfer.h"

#include <optional>

// The copy of a sent message in the account's Sent mailbox on its IMAP server (RFC 9051 APPEND,
// flagged \Seen as a message one wrote oneself), and the login check that finds that mailbox
// without changing anything. Both block the calling thread (see MailTransfer.h).
//
// The mailbox is the one the account names; else the one the server marks \Sent (RFC 6154
// special use); else "Sent".

namespace kestrelay {

MailTransferOutcome appendToSentMailbox(const MailServer &server, const QString &password, const QByteArray &message,
                                        const MailCancelCheck &cancelled, const MailTransferTimeouts &timeouts = {});

// Connects, secures, logs in and lists the mailboxes: accepted when the Sent mailbox is there.
MailTransferOutcome checkImapLogin(const MailServer &server, const QString &password, const MailCancelCheck &cancelled,
                                   const MailTransferTimeouts &timeouts = {});

// A mailbox name as IMAP writes it (RFC 3501's modified UTF-7).
QByteArray imapMailboxName(const QString &name);

// The Sent mailbox among the LIST responses, by the rules above; none when the account names a
// mailbox the server lacks, or names none and the server has neither a \Sent mailbox nor "Sent".
std::optional<QByteArray> sentMailboxIn(const QByteArray &listing, const std::optional<QString> &named);

} // namespace kestrelay
