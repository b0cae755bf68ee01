#pragma once

#include "foundation/SettingsStore.h"
#include "mail/MailService.h"
#include "support/AbsentMailClient.h"

#include <QList>

#include <memory>
#include <optional>

namespace kestrelay::test {

// What the mail service of a settings or setup screen already knows in a test, so that it never
// asks the mail client: the senders it offers (none: not connected yet), the closings kept, and
// whether this process may drive the mail client (none: as the system says).
struct PresetMail
{
    std::optional<QList<MailSenderProfile>> senders = QList<MailSenderProfile>{};
    QList<SenderLocalizedClosing> closings;
    std::optional<bool> trusted;
};

// A mail service over the absent mail client and `settings`, knowing what `preset` says.
std::unique_ptr<MailService> presetMailService(AbsentMailClient &client, std::shared_ptr<SettingsStore> settings,
                                               const PresetMail &preset);

} // namespace kestrelay::test
