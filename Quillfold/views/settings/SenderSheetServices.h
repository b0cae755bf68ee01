#pragma once

// What the sender sheets need of the process: the mail service that owns senders, aliases and
// closings, and what every rich-text editor is made with. All outlive the sheets.

namespace kestrelay {

class Clock;
class EditorBus;
class MailService;
class MailTextEditorCommandContext;

struct SenderSheetServices
{
    MailService &mailService;
    Clock &clock;
    EditorBus &editorBus;
    MailTextEditorCommandContext *commandContext = nullptr;
};

} // namespace kestrelay
