#pragma once

#include "platform/MailTransfer.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// One message submitted to an SMTP server (RFC 5321, RFC 4954 AUTH, RFC 3207 STARTTLS) through
// libcurl, and the login check that does the same up to AUTH without sending anything. Both block
// the calling thread (see MailTransfer.h).
//
// For a submission, `refused` is a 5xx answer, `transient` a 4xx one or a connection that failed
// before the data was whole, and `authenticationFailed` a 535.

namespace kestrelay {

using SmtpOutcome = MailTransferOutcome;
using SmtpCancelCheck = MailCancelCheck;
using SmtpTimeouts = MailTransferTimeouts;

struct SmtpEnvelope
{
    QString sender;
    QStringList recipients;
};

SmtpOutcome submitOverSmtp(const MailServer &server, const QString &password, const SmtpEnvelope &envelope,
                           const QByteArray &message, const SmtpCancelCheck &cancelled,
                           const SmtpTimeouts &timeouts = {});

// Connects, secures, greets and logs in, then says goodbye: accepted when all of it worked.
SmtpOutcome checkSmtpLogin(const MailServer &server, const QString &password, const SmtpCancelCheck &cancelled,
                           const SmtpTimeouts &timeouts = {});

} // namespace kestrelay
