#pragma once

namespace kestrelay {

class AccessibilityApi;
class Clock;
class EventPoster;
class Pasteboard;
class ScriptEngine;
class Workspace;

// The seams through which the mail service reaches the mail client. The application wires the
// real (or simulated) client in; every pointer must outlive the service. The script engine and
// the clock are always needed; tests may leave out the others when their path never touches them.
struct MailClientSeams
{
    ScriptEngine *scripts = nullptr;
    AccessibilityApi *accessibility = nullptr;
    Workspace *workspace = nullptr;
    EventPoster *events = nullptr;
    Pasteboard *pasteboard = nullptr;
    Clock *clock = nullptr;
};

} // namespace kestrelay
