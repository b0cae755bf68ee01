/*
 * Builds a mail service over the absent client's seams, with the test's preset turned into the
 * service's options.
 */
#include "support/PresetMailService.h"

namespace kestrelay::test {

std::unique_ptr<MailService> presetMailService(AbsentMailClient &client, std::shared_ptr<SettingsStore> settings,
                                               const PresetMail &preset)
{
    MailService::Options options;
    // Without preset senders the configuration stays as Options starts it.
    if (preset.senders)
        options.configuration = MailConfiguration{*preset.senders};
    options.senderClosings = preset.closings;
    options.accessibilityAuthorizationOverride = preset.trusted;
    return std::make_unique<MailService>(client.seams(), std::move(settings), options);
}

} // namespace kestrelay::test
