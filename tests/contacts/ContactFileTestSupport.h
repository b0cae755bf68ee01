#pragma once

#include "contacts/ContactFileReader.h"
#include "contacts/ContactImportError.h"
#include "support/TextPrinting.h"

#include <gtest/gtest.h>

#include <ostream>

namespace kestrelay {

// GoogleTest shows a table as its rows of texts.
inline void PrintTo(const ContactTable &table, std::ostream *os)
{
    *os << '{';
    for (const ContactTableRow row : table) {
        *os << '{';
        for (qsizetype c = 0; c < row.size(); ++c)
            *os << (c > 0 ? ", \"" : "\"") << row.at(c).toString().toStdString() << '"';
        *os << '}';
    }
    *os << '}';
}

} // namespace kestrelay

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
