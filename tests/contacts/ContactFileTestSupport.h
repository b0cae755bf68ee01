#pragma once

#include "contacts/ContactFileReader.h"
#include "contacts/ContactImportError.h"

#include <gtest/gtest.h>

namespace kestrelay::test {

// The error reading the file gives; a test failure when it reads without one.
inline ContactImportError::Kind contactFileError(const QString &path)
{
    try {
        readContactFile(path);
    } catch (const ContactImportError &error) {
        return error.kind();
    }
    ADD_FAILURE() << "read without an error";
    return ContactImportError::Kind::noValidContacts;
}

} // namespace kestrelay::test
