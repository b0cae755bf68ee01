/*
 * Finds its way through the package: the root relationships name the workbook, and the workbook's
 * own relationships lead to its worksheets, shared strings and styles. Targets are resolved to
 * archive paths before they are handed on, and parts are opened under a byte limit. Callers take a
 * path from readXlsxWorkbookPaths, give it to readXlsxWorkbook, and pass the paths found there to
 * the readers of shared strings and styles. Workbook and shared strings are essential and throw
 * when unreadable, whereas styles only affect padding and are given up quietly.
 */
#include "contacts/XlsxWorkbookReader.h"

#include "contacts/ContactFileLimits.h"
#include "contacts/ContactImportError.h"
#include "contacts/XlsxArchive.h"
#include "contacts/XlsxXmlPart.h"
#include "contacts/XlsxXmlScanner.h"

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// Attribute values as written. The target stays unresolved because its meaning depends on the part
// that owns the relationship, which only the caller knows.
struct Relationship
{
    QString id;
    QString type;
    QString target;
};

[[noreturn]] void throwUnreadableWorkbook()
{
    throw ContactImportError(ContactImportError::Kind::unreadableFile);
}

// The relationships part of a part: "xl/workbook.xml" has "xl/_rels/workbook.xml.rels".
QString relationshipsPath(const QString &part)
{
    // With no slash, lastIndexOf gives -1 and the folder is empty. An empty part name stands for
    // the package itself and yields "_rels/.rels".
    const qsizetype slash = part.lastIndexOf(u'/');
    return part.left(slash + 1) + u"_rels/"_s + part.mid(slash + 1) + u".rels"_s;
}

// The slash put before the kind makes the whole last segment match, so a longer type name that
// merely ends in the same letters is not taken.
bool hasType(const Relationship &relationship, QStringView kind)
{
    // Transitional and strict files use different namespaces for the same relationship types.
    return relationship.type.endsWith(u'/' + kind.toString());
}

// Nothing when the part has no relationships part.
std::optional<QList<Relationship>> readRelationships(const XlsxArchive &archive, const QString &part)
{
    auto device = archive.openPart(relationshipsPath(part), contactFileLimits::maxPackagePartBytes);
    if (!device)
        return std::nullopt;
    XlsxXmlPart xml(std::move(device));
    QList<Relationship> relationships;
    while (xml.readNext()) {
        if (!xml.xml().isStartElement() || xml.xml().name() != u"Relationship")
            continue;
        // External targets lie outside the package, so there is no part in the archive to resolve
        // them to.
        if (xml.attribute(u"TargetMode").compare(u"External", Qt::CaseInsensitive) == 0)
            continue;
        relationships.append(
            {xml.attribute(u"Id").toString(), xml.attribute(u"Type").toString(), xml.attribute(u"Target").toString()});
    }
    // The end of the loop does not tell a complete document from a damaged one. Without this check
    // a list cut short would pass as the full one.
    if (xml.failed())
        throwUnreadableWorkbook();
    return relationships;
}

// Only the first relationship of the kind counts. If its target climbs above the root the result
// is empty, later ones are not tried, and partOrDefault looks in the usual place.
std::optional<QString> relatedPart(const QList<Relationship> &relationships, const QString &source, QStringView kind)
{
    for (const Relationship &relationship : relationships) {
        if (hasType(relationship, kind))
            return resolveXlsxPartPath(source, relationship.target);
    }
    return std::nullopt;
}

// Files that leave a relationship out still keep the part at its usual place.
std::optional<QString> partOrDefault(const XlsxArchive &archive, std::optional<QString> related,
                                     const QString &workbookPath, const QString &defaultName)
{
    // Returned without checking that the part exists. If it does not, reading shared strings
    // throws, while reading styles gives nothing.
    if (related)
        return related;
    // Next to the workbook: "xl/workbook.xml" leads to "xl/sharedStrings.xml".
    const QString fallback = workbookPath.left(workbookPath.lastIndexOf(u'/') + 1) + defaultName;
    if (archive.hasPart(fallback))
        return fallback;
    return std::nullopt;
}

std::optional<int> parseIndex(QStringView text)
{
    const std::optional<qint64> value = parseDecimalInteger(text);
    if (!value || *value < 0 || *value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*value);
}

} // namespace

std::optional<QString> resolveXlsxPartPath(const QString &sourcePart, QStringView target)
{
    // From "xl/workbook.xml", the target "worksheets/sheet1.xml" becomes
    // "xl/worksheets/sheet1.xml" and "../custom/a.xml" becomes "custom/a.xml".
    QString joined;
    if (target.startsWith(u'/'))
        joined = target.sliced(1).toString();
    else
        joined = sourcePart.left(sourcePart.lastIndexOf(u'/') + 1) + target.toString();
    QStringList segments;
    for (const QString &segment : joined.split(u'/')) {
        if (segment.isEmpty() || segment == u".")
            continue;
        if (segment == u"..") {
            if (segments.isEmpty())
                return std::nullopt;
            segments.removeLast();
        } else {
            segments.append(segment);
        }
    }
    if (segments.isEmpty())
        return std::nullopt;
    return segments.join(u'/');
}

QStringList readXlsxWorkbookPaths(const XlsxArchive &archive)
{
    const std::optional<QList<Relationship>> relationships = readRelationships(archive, QString());
    QStringList paths;
    if (relationships) {
        for (const Relationship &relationship : *relationships) {
            if (!hasType(relationship, u"officeDocument"))
                continue;
            if (auto path = resolveXlsxPartPath(QString(), relationship.target))
                paths.append(*path);
        }
    } else if (archive.hasPart(u"xl/workbook.xml")) {
        // The usual path is tried only when the package relationships cannot be opened. If they
        // exist but name no workbook, the list stays empty and the import reports an empty file.
        paths.append(u"xl/workbook.xml"_s);
    }
    return paths;
}

XlsxWorkbook readXlsxWorkbook(const XlsxArchive &archive, const QString &workbookPath)
{
    auto device = archive.openPart(workbookPath, contactFileLimits::maxPackagePartBytes);
    if (!device)
        throwUnreadableWorkbook();
    XlsxWorkbook workbook;
    // Runs parallel to workbook.sheetNames: both get one entry per sheet element, even when an
    // attribute is absent, so a position in one is valid in the other.
    QStringList sheetRelationshipIds;
    XlsxXmlPart xml(std::move(device));
    while (xml.readNext()) {
        if (!xml.xml().isStartElement() || xml.xml().name() != u"sheet")
            continue;
        const QStringView name = xml.attribute(u"name");
        // A null view means the attribute is absent; an empty name is still a name and is kept as
        // one.
        workbook.sheetNames.append(name.isNull() ? std::nullopt : std::optional<QString>(name.toString()));
        // r:id; matched by local name like everything else.
        sheetRelationshipIds.append(xml.attribute(u"id").toString());
    }
    if (xml.failed())
        throwUnreadableWorkbook();

    // Without relationships no worksheet is listed, yet shared strings and styles are still looked
    // for at their default places.
    const QList<Relationship> relationships = readRelationships(archive, workbookPath).value_or(QList<Relationship>());
    for (const Relationship &relationship : relationships) {
        if (!hasType(relationship, u"worksheet"))
            continue;
        const std::optional<QString> path = resolveXlsxPartPath(workbookPath, relationship.target);
        if (!path)
            continue;
        const qsizetype sheet = sheetRelationshipIds.indexOf(relationship.id);
        // The list follows the order of the relationships, not of the sheets, which is why
        // firstWorksheetPath matches by name. A worksheet that no sheet element refers to is kept
        // without a name.
        workbook.worksheets.append({sheet >= 0 ? workbook.sheetNames.at(sheet) : std::nullopt, *path});
    }
    workbook.sharedStringsPath = partOrDefault(archive, relatedPart(relationships, workbookPath, u"sharedStrings"),
                                               workbookPath, u"sharedStrings.xml"_s);
    workbook.stylesPath =
        partOrDefault(archive, relatedPart(relationships, workbookPath, u"styles"), workbookPath, u"styles.xml"_s);
    return workbook;
}

namespace {

// Every <si> of the part, wherever it stands, as readRichText reads it. False when the scanner
// gave up; throws for too many items.
bool readSharedStrings(XlsxXmlScanner &scanner, QStringList &items)
{
    using Token = XlsxXmlScanner::Token;
    for (;;) {
        const Token token = scanner.next();
        if (token == Token::endOfDocument)
            return true;
        if (token == Token::gaveUp)
            return false;
        if (token != Token::startElement || !sameBytes(scanner.name(), "si"))
            continue;
        // Throws instead of returning false, since false would make the caller read the whole part
        // again with the full reader, which has the same limit.
        if (items.size() >= contactFileLimits::maxSharedStrings)
            throwUnreadableWorkbook();
        std::optional<QString> text;
        if (!scanner.readRichText(contactFileLimits::maxCellTextLength, text))
            return false;
        // An item without text still takes its place, because cells refer to items by position and
        // leaving one out would shift those after it.
        items.append(text ? std::move(*text) : QString());
    }
}

} // namespace

QStringList readXlsxSharedStrings(const XlsxArchive &archive, const QString &path, XlsxPartReader reader)
{
    if (reader == XlsxPartReader::scannerFirst) {
        auto device = archive.openPart(path, contactFileLimits::maxSharedStringsPartBytes);
        if (!device)
            throwUnreadableWorkbook();
        // The scanner works on a plain pointer, so the device must outlive it.
        XlsxXmlScanner scanner(device.get());
        QStringList items;
        // What was collected before the scanner gave up is dropped with this block; the full
        // reader fills a new list, so no item appears twice.
        if (readSharedStrings(scanner, items))
            return items;
    }
    // Markup the fast reader leaves alone: the full reader decides, from the start of the part.
    auto device = archive.openPart(path, contactFileLimits::maxSharedStringsPartBytes);
    if (!device)
        throwUnreadableWorkbook();
    XlsxXmlPart xml(std::move(device));
    QStringList items;
    bool tooMany = false;
    while (xml.readNext()) {
        if (!xml.xml().isStartElement() || xml.xml().name() != u"si")
            continue;
        if (items.size() >= contactFileLimits::maxSharedStrings) {
            // Leaving the loop early is not a failure of the XML itself, so the flag carries the
            // reason to the check below.
            tooMany = true;
            break;
        }
        items.append(xml.readRichText(contactFileLimits::maxCellTextLength).value_or(QString()));
    }
    if (tooMany || xml.failed())
        throwUnreadableWorkbook();
    return items;
}

std::optional<XlsxStyles> readXlsxStyles(const XlsxArchive &archive, const QString &path)
{
    auto device = archive.openPart(path, contactFileLimits::maxStylesPartBytes);
    if (!device)
        return std::nullopt;
    XlsxXmlPart xml(std::move(device));
    XlsxStyles styles;
    // xf elements also occur in cellStyleXfs, but a cell's style index counts only those in
    // cellXfs. Taking the others in would shift every index.
    int cellXfsDepth = 0;
    while (xml.readNext()) {
        const QStringView name = xml.xml().name();
        if (xml.xml().isEndElement() && name == u"cellXfs") {
            --cellXfsDepth;
            continue;
        }
        if (!xml.xml().isStartElement())
            continue;
        if (name == u"cellXfs") {
            ++cellXfsDepth;
        } else if (name == u"numFmt") {
            const std::optional<int> id = parseIndex(xml.attribute(u"numFmtId"));
            // One unusable identifier gives up all styles, so cells show their stored text and are
            // not padded by a half-read table.
            if (!id)
                return std::nullopt;
            if (!styles.customNumberFormatCodes.contains(*id))
                styles.customNumberFormatCodes.insert(*id, xml.attribute(u"formatCode").toString());
        } else if (name == u"xf" && cellXfsDepth > 0) {
            const QStringView id = xml.attribute(u"numFmtId");
            // A missing attribute means format 0, the general format, and still adds an entry so
            // that later indexes stay right. One that is present but no valid index ends the
            // reading.
            const std::optional<int> formatId = id.isNull() ? std::optional<int>(0) : parseIndex(id);
            if (!formatId)
                return std::nullopt;
            styles.cellFormatNumberFormatIds.append(*formatId);
        }
    }
    if (xml.failed())
        return std::nullopt;
    return styles;
}

} // namespace kestrelay
