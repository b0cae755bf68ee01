#pragma once

#include "foundation/Error.h"

#include <QString>
#include <QStringList>

namespace kestrelay {

// The failures of reading a contact file and building recipients from it. Screens show only the
// description, in the interface language.
class ContactImportError : public Error
{
public:
    enum class Kind {
        missingEmailColumn,
        unreadableFile,
        unsupportedFormat,
        unsupportedLegacyExcel,
        excelFileTooLarge,
        excelSheetTooLarge,
        emptyFile,
        noValidContacts,
    };

    explicit ContactImportError(Kind kind);
    // missingEmailColumn carries the file's column headers.
    static ContactImportError missingEmailColumn(QStringList headers);

    Kind kind() const { return m_kind; }
    const QStringList &headers() const { return m_headers; }
    QString description() const override;
    const char *what() const noexcept override;

private:
    Kind m_kind;
    QStringList m_headers;
};

} // namespace kestrelay
