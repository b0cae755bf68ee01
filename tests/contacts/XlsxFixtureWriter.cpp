/*
 * Collects the parts of a spreadsheet package in a list and writes them as a deflated ZIP archive
 * through libzip. workbook() fills the list with a small one-sheet package, and later setter calls
 * replace, drop or generate single parts before writeTo() turns the list into a file. Text parts
 * reach libzip as buffers, while generated ones are streamed through a callback that works out the
 * bytes on request. Declared sizes are patched into the finished file as a last step, because
 * libzip itself records the real ones.
 */
#include "XlsxFixtureWriter.h"

#include <QFile>

#include <zip.h>

#include <algorithm>
#include <cstring>

using namespace Qt::StringLiterals;

namespace kestrelay::test {

namespace {

const QByteArray mainNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const QByteArray relationshipNamespace = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const QByteArray packageRelationshipNamespace = "http://schemas.openxmlformats.org/package/2006/relationships";

// The type becomes the last path segment after the namespace. A target is relative to the folder
// of the part that owns the relationship: "worksheets/sheet1.xml" in the workbook's list means
// xl/worksheets/sheet1.xml.
QByteArray relationship(const QByteArray &id, const QByteArray &type, const QByteArray &target)
{
    return "<Relationship Id=\"" + id + "\" Type=\"" + relationshipNamespace + "/" + type + "\" Target=\"" + target
        + "\"/>";
}

// Feeds libzip a generated part chunk by chunk.
struct GeneratedSource
{
    QByteArray prefix;
    qint64 size;
    char fill;
    QByteArray suffix;
    qint64 position = 0;
};

// The content is addressed as one range over prefix, fill and suffix: with 10, 100 and 5 bytes,
// total is 115 and the suffix starts at 110.
zip_int64_t generatedCallback(void *state, void *data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto *source = static_cast<GeneratedSource *>(state);
    const qint64 total = source->prefix.size() + source->size + source->suffix.size();
    const qint64 suffixStart = source->prefix.size() + source->size;
    switch (command) {
    case ZIP_SOURCE_OPEN:
        source->position = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        auto *out = static_cast<char *>(data);
        // Capped by what is left, so the last chunk may be short and the call after it returns 0,
        // which tells libzip that the data has ended.
        const qint64 count = std::min<qint64>(qint64(length), total - source->position);
        for (qint64 i = 0; i < count; ++i) {
            const qint64 at = source->position + i;
            if (at < source->prefix.size())
                out[i] = source->prefix.at(at);
            else if (at < suffixStart)
                out[i] = source->fill;
            else
                out[i] = source->suffix.at(at - suffixStart);
        }
        source->position += count;
        return count;
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto *stat = static_cast<zip_stat_t *>(data);
        zip_stat_init(stat);
        stat->size = zip_uint64_t(total);
        stat->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return 2 * sizeof(int);
    case ZIP_SOURCE_FREE:
        // The source owns its state: writeTo() allocates it with new, and libzip's free command is
        // where it goes away.
        delete source;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        // Seeking is not offered, so libzip reads the part from front to back. The -1 ends the
        // argument list.
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        return -1;
    }
}

quint16 readLittle16(const QByteArray &bytes, qsizetype at)
{
    // The uchar casts keep bytes above 0x7F from turning negative; 0x13 0x00 gives 19. The caller
    // must make sure that at + 1 lies inside the array.
    return quint16(uchar(bytes.at(at)) | (uchar(bytes.at(at + 1)) << 8));
}

// Writes `size` over the uncompressed-size field of every record of the kind `signature` that
// names `name`: local file headers keep the name at 30 and the size at 22, central directory
// entries the name at 46 and the size at 24.
void patchInflatedSize(QByteArray &bytes, const QByteArray &signature, qsizetype nameLengthAt, qsizetype nameAt,
                       qsizetype sizeAt, const QByteArray &name, quint32 size)
{
    // The signature bytes can also turn up inside compressed data, so a hit counts only when the
    // name length and the name match too. A name without a match changes nothing.
    for (qsizetype at = bytes.indexOf(signature); at >= 0; at = bytes.indexOf(signature, at + 1)) {
        if (at + nameAt > bytes.size() || readLittle16(bytes, at + nameLengthAt) != name.size()
            || bytes.mid(at + nameAt, name.size()) != name)
            continue;
        // ZIP stores numbers low byte first: 0x01020304 is written as 04 03 02 01.
        for (int i = 0; i < 4; ++i)
            bytes[at + sizeAt + i] = char((size >> (8 * i)) & 0xFF);
    }
}

bool declareSizes(const QString &path, const QList<std::pair<QString, quint32>> &sizes)
{
    if (sizes.isEmpty())
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = file.readAll();
    for (const auto &[name, size] : sizes) {
        patchInflatedSize(bytes, QByteArray("PK\x03\x04", 4), 26, 30, 22, name.toUtf8(), size);
        patchInflatedSize(bytes, QByteArray("PK\x01\x02", 4), 28, 46, 24, name.toUtf8(), size);
    }
    // The patches keep the length, so writing from the start covers the old content exactly and no
    // truncation is needed.
    return file.seek(0) && file.write(bytes) == bytes.size();
}

} // namespace

XlsxFixtureWriter XlsxFixtureWriter::workbook(const QByteArray &sheetData, std::optional<QByteArray> sharedStrings,
                                              std::optional<QByteArray> styles)
{
    XlsxFixtureWriter writer;
    writer.setPart(
        u"[Content_Types].xml"_s,
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/xl/workbook.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
        "</Types>");
    writer.setPart(u"_rels/.rels"_s,
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships xmlns=\"" + packageRelationshipNamespace
                       + "\">" + relationship("rId1", "officeDocument", "xl/workbook.xml") + "</Relationships>");
    writer.setPart(u"xl/workbook.xml"_s,
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook xmlns=\"" + mainNamespace + "\" xmlns:r=\""
                       + relationshipNamespace
                       + "\"><sheets><sheet name=\"Blad1\" sheetId=\"1\" r:id=\"rId1\"/>"
                         "</sheets></workbook>");
    // Left open until the optional parts have added their relationships; the closing tag is
    // appended when the part is set.
    QByteArray workbookRelationships = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships xmlns=\""
        + packageRelationshipNamespace + "\">" + relationship("rId1", "worksheet", "worksheets/sheet1.xml");
    if (sharedStrings) {
        workbookRelationships += relationship("rId2", "sharedStrings", "sharedStrings.xml");
        writer.setPart(u"xl/sharedStrings.xml"_s, *sharedStrings);
    }
    if (styles) {
        workbookRelationships += relationship("rId3", "styles", "styles.xml");
        writer.setPart(u"xl/styles.xml"_s, *styles);
    }
    writer.setPart(u"xl/_rels/workbook.xml.rels"_s, workbookRelationships + "</Relationships>");
    writer.setPart(u"xl/worksheets/sheet1.xml"_s, worksheetXml(sheetData));
    return writer;
}

void XlsxFixtureWriter::setPart(const QString &name, QByteArray xml)
{
    // Removing first keeps names unique and lets plain text take the place of a generated part. A
    // replaced part moves to the end of the list.
    removePart(name);
    m_parts.append({name, std::move(xml)});
}

void XlsxFixtureWriter::removePart(const QString &name)
{
    m_parts.removeIf([&name](const Part &part) { return part.name == name; });
}

void XlsxFixtureWriter::setGeneratedPart(const QString &name, QByteArray prefix, qint64 size, char fill,
                                         QByteArray suffix)
{
    removePart(name);
    m_parts.append({name, std::move(prefix), size, fill, std::move(suffix)});
}

void XlsxFixtureWriter::declareInflatedSize(const QString &name, quint32 bytes)
{
    // Applied in order after writing, so of two sizes for one name the later one stands.
    m_declaredSizes.append({name, bytes});
}

bool XlsxFixtureWriter::writeTo(const QString &path) const
{
    int error = 0;
    // Truncating makes libzip ignore an existing file at the path, so parts of an earlier fixture
    // do not mix with these.
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    for (const Part &part : m_parts) {
        zip_source_t *source = nullptr;
        if (part.generatedSize > 0) {
            source = zip_source_function(archive, generatedCallback,
                                         new GeneratedSource{part.xml, part.generatedSize, part.fill, part.suffix});
        } else {
            // libzip reads the buffer when the archive is closed; the parts outlive that.
            source = zip_source_buffer(archive, part.xml.constData(), zip_uint64_t(part.xml.size()), 0);
        }
        // A successful add hands the source over to the archive; after a failure it still has to
        // be freed here. A source that could not be made takes the same error path through -1.
        const zip_int64_t index =
            source ? zip_file_add(archive, part.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (source)
                zip_source_free(source);
            zip_discard(archive);
            return false;
        }
        // The fastest deflate keeps large generated parts cheap to write.
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 1);
    }
    // Closing is when libzip reads the sources and writes the file, so the sizes can be patched
    // only after it has succeeded.
    return zip_close(archive) == 0 && declareSizes(path, m_declaredSizes);
}

QByteArray worksheetXml(const QByteArray &sheetData)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><worksheet xmlns=\"" + mainNamespace
        + "\"><sheetData>" + sheetData + "</sheetData></worksheet>";
}

QByteArray sharedStringsXml(const QList<QString> &items)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst xmlns=\"" + mainNamespace + "\" count=\""
        + QByteArray::number(items.size()) + "\">";
    for (const QString &item : items)
        xml += "<si><t xml:space=\"preserve\">" + xmlEscaped(item) + "</t></si>";
    return xml + "</sst>";
}

QByteArray xmlEscaped(const QString &text)
{
    // Escapes the angle brackets, the ampersand and the double quote: a<b becomes a&lt;b.
    return text.toHtmlEscaped().toUtf8();
}

} // namespace kestrelay::test
