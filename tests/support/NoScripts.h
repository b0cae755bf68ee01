#pragma once

#include "platform/ScriptEngine.h"

#include <gtest/gtest.h>

namespace kestrelay::test {

// A script engine for a mail service that must run no script (it is only passed through, or
// read for its closings): any script fails the test.
class NoScripts : public ScriptEngine
{
public:
    ScriptOutcome run(const QString &source) override
    {
        ADD_FAILURE() << "unexpected script: " << source.toStdString();
        return ScriptOutcome::notCreated();
    }
};

} // namespace kestrelay::test
