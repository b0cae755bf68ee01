#pragma once

#include "platform/PowerEvents.h"

// Power events that listen to no bus; the test says when the computer wakes.

namespace kestrelay::test {

class FakePowerEvents : public PowerEvents
{
public:
    FakePowerEvents()
        : PowerEvents(QDBusConnection(QStringLiteral("kestrelay-no-bus")))
    {}

    void simulateWake() { emit woke(); }
};

} // namespace kestrelay::test
