#include "contacts/ContactFileReader.h"

#include "contacts/ContactFileBytes.h"
#include "contacts/ContactFileLimits.h"
#include "contacts/ContactImportError.h"
#include "contacts/DelimitedText.h"
#include "contacts/TextContactFileDecoder.h"

using namespace Qt::StringLiterals;

namespace kestrelay {

ContactFilePreview readContactFile(const QString &path)
{
    const QString extension = contactFileExtension(path);
    if (extension == u"xlsx")
        return readXlsxContactFile(path);
    if (extension == u"csv" || extension == u"tsv" || extension == u"txt")
        return readTextContactFile(path);
    if (extension == u"xls" || extension == u"xlsm")
        throw ContactImportError(ContactImportError::Kind::unsupportedLegacyExcel);
    throw ContactImportError(ContactImportError::Kind::unsupportedFormat);
}

ContactFilePreview readTextContactFile(const QString &path)
{
    using Kind = ContactImportError::Kind;
    const QString extension = contactFileExtension(path);
    if (extension != u"csv" && extension != u"tsv" && extension != u"txt")
        throw ContactImportError(Kind::unsupportedFormat);

    QString text;
    {
        const ContactFileBytes file = ContactFileBytes::read(path, contactFileLimits::maxTextFileBytes);
        if (file.failure == ContactFileBytes::Failure::tooLarge)
            throw ContactImportError(Kind::excelSheetTooLarge);
        if (file.failure)
            throw ContactImportError(Kind::unreadableFile);
        std::optional<QString> decoded = decodeContactFileText(file.bytes);
        if (!decoded)
            throw ContactImportError(Kind::unreadableFile);
        text = normalizedLineEnds(std::move(*decoded));
    }
    const QChar delimiter = extension == u"tsv" ? QChar(u'\t') : detectDelimiter(text);
    std::optional<QList<QStringList>> rows = parseDelimitedRows(text, delimiter, contactFileLimits::maxTableCells);
    if (!rows)
        throw ContactImportError(Kind::excelSheetTooLarge);
    text.clear();
    return makeContactFilePreview(std::move(*rows), 0);
}

} // namespace kestrelay
