#pragma once

#include "mail/MailClientSeams.h"
#include "platform/LocalMailClient.h"

namespace kestrelay::test {

// The seams of a mail service over the local mail client, which answers the accessibility
// calls, the workspace and the posted events itself, and the scripts too unless the test's
// `scripts` do.
inline MailClientSeams localClientSeams(LocalMailClient &client, Pasteboard &pasteboard, Clock &clock,
                                        ScriptEngine &scripts)
{
    return MailClientSeams{.scripts = scripts,
                           .accessibility = client,
                           .workspace = client,
                           .events = client,
                           .pasteboard = pasteboard,
                           .clock = clock};
}

inline MailClientSeams localClientSeams(LocalMailClient &client, Pasteboard &pasteboard, Clock &clock)
{
    return localClientSeams(client, pasteboard, clock, client);
}

} // namespace kestrelay::test
