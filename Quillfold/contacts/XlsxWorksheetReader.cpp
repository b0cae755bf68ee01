#include "contacts/XlsxWorksheetReader.h"

#include "contacts/ContactFileLimits.h"
#include "contacts/ContactImportError.h"
#include "contacts/XlsxArchive.h"
#include "contacts/XlsxXmlPart.h"
#include "contacts/XlsxXmlScanner.h"

#include <algorithm>
#include <limits>

namespace kestrelay {

namespace {

[[noreturn]] void throwTooLarge()
{
    throw ContactImportError(ContactImportError::Kind::excelSheetTooLarge);
}

[[noreturn]] void throwUnreadableSheet()
{
    throw ContactImportError(ContactImportError::Kind::unreadableFile);
}

std::optional<XlsxCell::Type> cellType(QStringView text)
{
    using Type = XlsxCell::Type;
    if (text == u"s")
        return Type::sharedString;
    if (text == u"n")
        return Type::number;
    if (text == u"str")
        return Type::string;
    if (text == u"inlineStr")
        return Type::inlineString;
    if (text == u"b")
        return Type::boolean;
    if (text == u"d")
        return Type::date;
    if (text == u"e")
        return Type::error;
    return std::nullopt;
}

// Each row is made at the width known so far, which for almost every sheet is already its final
// width, and only rows left narrower than the widest are padded at the end.
class WorksheetCollector
{
public:
    WorksheetCollector(const QStringList *sharedStrings, const XlsxStyles *styles)
        : m_sharedStrings(sharedStrings)
        , m_styles(styles)
    {}

    // The worksheet through the full XML reader.
    void read(XlsxXmlPart &xml)
    {
        int sheetDataDepth = 0;
        bool inRow = false;
        while (xml.readNext()) {
            QXmlStreamReader &reader = xml.xml();
            const QStringView name = reader.name();
            if (reader.isEndElement()) {
                if (name == u"sheetData")
                    --sheetDataDepth;
                else if (name == u"row")
                    inRow = false;
                continue;
            }
            if (!reader.isStartElement())
                continue;
            if (name == u"sheetData") {
                ++sheetDataDepth;
            } else if (name == u"row" && sheetDataDepth > 0) {
                beginRow(xml.attribute(u"r"));
                inRow = true;
            } else if (name == u"c" && inRow) {
                readCell(xml);
            }
        }
        if (xml.failed())
            throwUnreadableSheet();
    }

    // The same walk over the scanner's tokens; false when the scanner gave up, and the part has
    // to be read again with the full reader.
    bool read(XlsxXmlScanner &scanner)
    {
        using Token = XlsxXmlScanner::Token;
        int sheetDataDepth = 0;
        bool inRow = false;
        for (;;) {
            const Token token = scanner.next();
            if (token == Token::endOfDocument)
                return true;
            if (token == Token::gaveUp)
                return false;
            const QByteArrayView name = scanner.name();
            if (token == Token::endElement) {
                if (sameBytes(name, "sheetData"))
                    --sheetDataDepth;
                else if (sameBytes(name, "row"))
                    inRow = false;
                continue;
            }
            if (token != Token::startElement)
                continue;
            if (sameBytes(name, "sheetData")) {
                ++sheetDataDepth;
            } else if (sameBytes(name, "row") && sheetDataDepth > 0) {
                beginRow(AsciiText(scanner.attribute("r")).view());
                inRow = true;
            } else if (sameBytes(name, "c") && inRow) {
                if (!readCell(scanner))
                    return false;
            }
        }
    }

    XlsxWorksheetTable table()
    {
        XlsxWorksheetTable table;
        table.missingRowCount = int(std::min<qint64>(m_missingRows, std::numeric_limits<int>::max()));
        for (QStringList &row : m_rows) {
            if (row.size() < m_width)
                row.resize(m_width);
        }
        table.rows = std::move(m_rows);
        return table;
    }

private:
    void beginRow(QStringView reference)
    {
        qint64 number = 0;
        if (reference.isNull()) {
            number = std::max<qint64>(m_previousRow, 0) + 1;
        } else if (const std::optional<qint64> parsed = parseDecimalInteger(reference)) {
            if (*parsed < 0)
                throwUnreadableSheet();
            number = *parsed;
        } else if (!reference.isEmpty()
                   && std::all_of(reference.cbegin(), reference.cend(), [](QChar c) { return c.isDigit(); })) {
            throwTooLarge(); // Digits past 64 bits.
        } else {
            throwUnreadableSheet();
        }
        if (m_rows.size() >= contactFileLimits::maxWorksheetRows || number > contactFileLimits::maxWorksheetRows)
            throwTooLarge();
        countMissingRows(number);
        m_rows.append(QStringList(m_width));
        m_previousColumn = 0;
        checkCellCount();
    }

    void countMissingRows(qint64 number)
    {
        if (m_previousRow <= 0) {
            if (number >= 2)
                m_missingRows += number - 1;
        } else if (number > m_previousRow + 1) {
            m_missingRows += number - m_previousRow - 1;
        }
        m_previousRow = number;
    }

    // The column a cell element stands for, checked against the limit before its content is read.
    int beginCell(QStringView reference)
    {
        const int column = reference.isNull() ? m_previousColumn + 1 : xlsxColumnNumber(reference);
        m_previousColumn = column;
        if (column > xlsxMaxColumnNumber)
            throwTooLarge();
        return column;
    }

    static XlsxCell cellHead(QStringView type, QStringView style)
    {
        XlsxCell cell;
        cell.type = cellType(type);
        if (!style.isNull()) {
            const std::optional<qint64> index = parseDecimalInteger(style);
            if (index && *index >= 0 && *index <= std::numeric_limits<int>::max())
                cell.styleIndex = int(*index);
        }
        return cell;
    }

    void setCell(int column, QString text)
    {
        if (column < 1)
            return;
        if (column > m_width) {
            m_width = column;
            checkCellCount();
        }
        QStringList &row = m_rows.back();
        if (row.size() < column)
            row.resize(m_width);
        row[column - 1] = std::move(text);
    }

    void readCell(XlsxXmlPart &xml)
    {
        const int column = beginCell(xml.attribute(u"r"));
        XlsxCell cell = cellHead(xml.attribute(u"t"), xml.attribute(u"s"));
        QXmlStreamReader &reader = xml.xml();
        while (reader.readNextStartElement()) {
            if (reader.name() == u"v")
                cell.value = xml.readText(contactFileLimits::maxCellTextLength);
            else if (reader.name() == u"is")
                cell.inlineText = xml.readRichText(contactFileLimits::maxCellTextLength);
            else
                reader.skipCurrentElement(); // the formula and extensions
        }
        if (reader.hasError())
            return;
        setCell(column, xlsxCellText(cell, m_sharedStrings, m_styles));
    }

    bool readCell(XlsxXmlScanner &scanner)
    {
        using Token = XlsxXmlScanner::Token;
        const int column = beginCell(AsciiText(scanner.attribute("r")).view());
        XlsxCell cell = cellHead(AsciiText(scanner.attribute("t")).view(), AsciiText(scanner.attribute("s")).view());
        // The value is read into one reused string: a shared-string cell, nearly every text
        // cell, then needs no string of its own.
        bool hasValue = false;
        for (;;) {
            const Token token = scanner.next();
            if (token == Token::endElement)
                break;
            if (token == Token::text)
                continue;
            if (token != Token::startElement)
                return false;
            if (sameBytes(scanner.name(), "v")) {
                m_value.resize(0);
                if (!scanner.appendElementText(m_value, contactFileLimits::maxCellTextLength))
                    return false;
                hasValue = true;
            } else if (sameBytes(scanner.name(), "is")) {
                if (!scanner.readRichText(contactFileLimits::maxCellTextLength, cell.inlineText))
                    return false;
            } else if (!scanner.skipElement()) {
                return false;
            }
        }
        std::optional<qint64> index;
        if (hasValue && cell.type == XlsxCell::Type::sharedString && m_sharedStrings)
            index = parseDecimalInteger(m_value);
        if (hasValue && !(index && *index >= 0 && *index < m_sharedStrings->size()))
            cell.value = QString(m_value.constData(), m_value.size());
        setCell(column, xlsxCellText(cell, index, m_sharedStrings, m_styles));
        return true;
    }

    // Our own bound, not one of the sheet's limits: a file past it is one we cannot read.
    void checkCellCount() const
    {
        if (qint64(m_rows.size()) * m_width > contactFileLimits::maxTableCells)
            throwUnreadableSheet();
    }

    const QStringList *m_sharedStrings;
    const XlsxStyles *m_styles;
    QList<QStringList> m_rows;
    int m_width = 0;
    int m_previousColumn = 0;
    // -1 before the first row element.
    qint64 m_previousRow = -1;
    qint64 m_missingRows = 0;
    QString m_value;
};

} // namespace

XlsxWorksheetTable readXlsxWorksheet(const XlsxArchive &archive, const QString &path, const QStringList *sharedStrings,
                                     const XlsxStyles *styles, XlsxPartReader reader)
{
    if (reader == XlsxPartReader::scannerFirst) {
        auto device = archive.openPart(path, contactFileLimits::maxWorksheetPartBytes);
        if (!device)
            throwUnreadableSheet();
        XlsxXmlScanner scanner(device.get());
        WorksheetCollector collector(sharedStrings, styles);
        if (collector.read(scanner))
            return collector.table();
    }
    // Markup the fast reader leaves alone: the full reader decides, from the start of the part.
    auto device = archive.openPart(path, contactFileLimits::maxWorksheetPartBytes);
    if (!device)
        throwUnreadableSheet();
    XlsxXmlPart xml(std::move(device));
    WorksheetCollector collector(sharedStrings, styles);
    collector.read(xml);
    return collector.table();
}

} // namespace kestrelay
