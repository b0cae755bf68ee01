/*
 * Reads an .xlsx file into a contact preview: size check, bytes into memory, archive, workbook,
 * then the first worksheet with its shared strings and styles. Each stage needs the result of the
 * one before, and the archive has to live until the worksheet has been read. A workbook that names
 * no sheet to read is reported as empty; other failures inside the archive come out as an
 * unreadable file unless they already carry their own ContactImportError.
 */
#include "contacts/ContactFileReader.h"

#include "contacts/ContactFileLimits.h"
#include "contacts/ContactImportError.h"
#include "contacts/XlsxArchive.h"
#include "contacts/XlsxWorkbookReader.h"
#include "contacts/XlsxWorksheetReader.h"
#include "platform/RegularFileBytes.h"

#include <sys/stat.h>

#include <QFile>

namespace kestrelay {

namespace {

using ErrorKind = ContactImportError::Kind;

ContactFilePreview readWorkbookPreview(const XlsxArchive &archive)
{
    const QStringList workbooks = readXlsxWorkbookPaths(archive);
    if (workbooks.isEmpty())
        throw ContactImportError(ErrorKind::emptyFile);
    const XlsxWorkbook workbook = readXlsxWorkbook(archive, workbooks.front());
    const std::optional<QString> worksheet = firstWorksheetPath(workbook.worksheets, workbook.sheetNames);
    if (!worksheet)
        throw ContactImportError(ErrorKind::emptyFile);
    // The workbook points at a sheet the archive does not hold, which counts as damage and not as
    // an empty file.
    if (!archive.hasPart(*worksheet))
        throw ContactImportError(ErrorKind::unreadableFile);

    // Shared strings and styles come first so each cell's text is worked out while the sheet
    // streams past, and only for cells that land in the table.
    std::optional<QStringList> sharedStrings;
    if (workbook.sharedStringsPath)
        sharedStrings = readXlsxSharedStrings(archive, *workbook.sharedStringsPath);
    std::optional<XlsxStyles> styles;
    if (workbook.stylesPath)
        styles = readXlsxStyles(archive, *workbook.stylesPath);

    XlsxWorksheetTable table =
        readXlsxWorksheet(archive, *worksheet, sharedStrings ? &*sharedStrings : nullptr, styles ? &*styles : nullptr);
    // Releases the list before the preview is built, so both need not be in memory together.
    // QString data is reference counted, so cell texts shared with the list stay valid.
    sharedStrings.reset();
    return makeContactFilePreview(std::move(table.rows), table.missingRowCount);
}

} // namespace

void checkContactFileSize(const QString &path)
{
    struct stat status;
    // A path that cannot be examined passes here without an error; in readXlsxContactFile the read
    // that follows reports the failure.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return;
    if (status.st_size > contactFileLimits::maxXlsxFileBytes)
        throw ContactImportError(ErrorKind::excelFileTooLarge);
}

ContactFilePreview readXlsxContactFile(const QString &path)
{
    checkContactFileSize(path);
    // The limit is given again because the file can grow between the check and the read.
    RegularFileBytes file = RegularFileBytes::read(path, contactFileLimits::maxXlsxFileBytes);
    if (file.failure == RegularFileBytes::Failure::tooLarge)
        throw ContactImportError(ErrorKind::excelFileTooLarge);
    if (file.failure)
        throw ContactImportError(ErrorKind::unreadableFile);
    const std::unique_ptr<XlsxArchive> archive = XlsxArchive::open(std::move(file.bytes));
    if (!archive)
        throw ContactImportError(ErrorKind::unreadableFile);
    try {
        return readWorkbookPreview(*archive);
    } catch (const ContactImportError &) {
        // Has to stand before the catch-all, which would turn a more exact kind such as emptyFile
        // into unreadableFile.
        throw;
    } catch (...) {
        // Whatever else goes wrong inside a damaged workbook (memory included) is an unreadable file.
        throw ContactImportError(ErrorKind::unreadableFile);
    }
}

} // namespace kestrelay
