/*
 * Tries a login at each configured server of the given accounts, one after another, and stops at
 * the first that fails. For every account SMTP comes before IMAP, and both go through the same
 * steps: check the settings, get the password, log in. One deadline spans the whole run and also
 * serves as the cancel check, so it ends waits for a password as well as transfers.
 */
#include "platform/MailServerCheck.h"

#include "platform/ImapSentMailbox.h"
#include "platform/MailPasswords.h"
#include "platform/SmtpSubmission.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// No phase of one login waits longer than this, so that two servers of an account fit in the
// account script's own minute.
constexpr int longestLoginPhaseSeconds = 10;

} // namespace

MailServerCheckResult checkMailServers(const QList<MailServerCheckAccount> &accounts, MailPasswords *passwords,
                                       QDeadlineTimer deadline)
{
    const MailCancelCheck cancelled = [deadline] { return deadline.hasExpired(); };
    // Worked out anew for each login, as the time left shrinks. With 35 s left the phases get 10 s
    // and the total 35; with 4.5 s left all three are 4. The floor of 1 matters because libcurl
    // reads a total timeout of 0 as no limit.
    const auto timeouts = [&] {
        const int left = int(std::max<qint64>(1, deadline.remainingTime() / 1000));
        const int phase = std::min(longestLoginPhaseSeconds, left);
        return MailTransferTimeouts{phase, phase, left};
    };
    using Login = MailTransferOutcome (*)(const MailServer &, const QString &, const MailCancelCheck &,
                                          const MailTransferTimeouts &);
    for (const MailServerCheckAccount &account : accounts) {
        const std::pair<const std::optional<MailServer> *, Login> servers[] = {{&account.smtp, &checkSmtpLogin},
                                                                               {&account.imap, &checkImapLogin}};
        for (const auto &entry : servers) {
            if (!*entry.first)
                continue;
            const MailServer server = **entry.first;
            const Login login = entry.second;
            // The two servers of an account keep separate passwords: SMTP uses the plain account
            // key, IMAP the suffixed one.
            const QString key = entry.first == &account.smtp ? account.key : imapPasswordKey(account.key);
            const MailPasswordRequest request{key, account.name, server.displayName(), server.username, std::nullopt};
            // Settings that cannot work are reported before anyone is asked for a password.
            MailTransferOutcome outcome = unusableServerOutcome(server).value_or(MailTransferOutcome{});
            if (outcome.kind != MailTransferOutcome::Kind::unusable)
                outcome = withMailPassword(passwords, request, cancelled, [&](const QString &password) {
                    return login(server, password, cancelled, timeouts());
                });
            if (outcome.kind == MailTransferOutcome::Kind::accepted)
                continue;
            // Once the deadline has passed, whatever error the login ended with counts as a
            // timeout and carries no failure text.
            if (outcome.kind == MailTransferOutcome::Kind::cancelled || deadline.hasExpired())
                return {std::nullopt, true};
            const QString name = server.displayName();
            // Some reasons name the server already; the prefix is added only to the others, such
            // as a bare server reply.
            return {outcome.reason.contains(name) ? outcome.reason : name + u": "_s + outcome.reason, false};
        }
    }
    return {};
}

} // namespace kestrelay
