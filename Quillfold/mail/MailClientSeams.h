#pragma once

namespace kestrelay {

class AccessibilityApi;
class Clock;
class EventPoster;
class Pasteboard;
class ScriptEngine;
class Workspace;

// The seams through which the mail service reaches the mail client. The application wires its
// mail client in; a test whose path never reaches the client wires one that is
// not there. Each must outlive the service; none may be missing, so none is a pointer.
struct MailClientSeams
{
    ScriptEngine &scripts;
    AccessibilityApi &accessibility;
    Workspace &workspace;
    EventPoster &events;
    Pasteboard &pasteboard;
    Clock &clock;
};

} // namespace kestrelay
