#include "contacts/ContactFileReader.h"

#include "contacts/ContactFileLimits.h"
#include "contacts/ContactImportError.h"
#include "contacts/DelimitedText.h"
#include "contacts/TextContactFileDecoder.h"
#include "platform/RegularFileBytes.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// The text after the last "." of the file name, lower-cased; empty when there is no ".".
QString contactFileExtension(const QString &path)
{
    const QString name = path.mid(path.lastIndexOf(u'/') + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return QString();
    return name.mid(dot + 1).toLower();
}

} // namespace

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
        // The size cap is our own, so a file past it is refused like any file we cannot read.
        const RegularFileBytes file = RegularFileBytes::read(path, contactFileLimits::maxTextFileBytes);
        if (file.failure)
            throw ContactImportError(Kind::unreadableFile);
        std::optional<QString> decoded = decodeContactFileText(file.bytes);
        if (!decoded)
            throw ContactImportError(Kind::unreadableFile);
        text = std::move(*decoded);
    }
    const QChar delimiter = extension == u"tsv" ? QChar(u'\t') : detectDelimiter(text);
    // The table's cells are stretches of the text, which it takes over. Bound as a worksheet is.
    DelimitedTextLimits limits;
    limits.maxCells = contactFileLimits::maxTableCells;
    limits.maxColumns = contactFileLimits::maxColumns;
    limits.maxCellLength = contactFileLimits::maxCellTextLength;
    return makeContactFilePreview(parseDelimitedRows(std::exchange(text, QString()), delimiter, limits), 0);
}

} // namespace kestrelay
