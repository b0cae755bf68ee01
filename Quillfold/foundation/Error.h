#pragma once

#include <QString>

#include <exception>

// What every error the core throws has in common, so that a screen can catch them alike and show
// one text. Each error class names its cases by one `Kind` enum where callers branch on them.

namespace kestrelay {

class Error : public std::exception
{
public:
    // The text a person reads, in the interface language. It may quote what the user gave (a
    // file name, an address) and so is never logged in clear.
    virtual QString description() const = 0;
    // A short English text for logs and test output; it never names private values.
    const char *what() const noexcept override = 0;
};

} // namespace kestrelay
