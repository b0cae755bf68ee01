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

// Cells go straight into the table's one text as the sheet streams past. Each row is made at the
// width known so far, which for almost every sheet is already its final width, and only when a
// row was left narrower than the widest are the rows padded at the end.
class WorksheetCollector
{
    // A cell's stretch of the table's text.
    struct Place
    {
        qint32 start;
        qint32 length;
    };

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
        if (m_rowCount > 0)
            endRow();
        XlsxWorksheetTable table;
        table.missingRowCount = int(std::min<qint64>(m_missingRows, std::numeric_limits<int>::max()));
        table.rows = m_builder.take();
        if (m_narrowestRow < m_width)
            table.rows = padded(table.rows, m_width);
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
        if (m_rowCount >= contactFileLimits::maxWorksheetRows || number > contactFileLimits::maxWorksheetRows)
            throwTooLarge();
        countMissingRows(number);
        if (m_rowCount > 0)
            endRow();
        ++m_rowCount;
        m_previousColumn = 0;
        checkCellCount();
    }

    // The row read so far goes into the table at the width known now.
    void endRow()
    {
        m_row.resize(m_width, Place{0, 0});
        for (const Place &cell : std::as_const(m_row))
            m_builder.appendStretch(cell.start, cell.length);
        m_builder.endRow();
        m_narrowestRow = std::min<qsizetype>(m_narrowestRow, m_row.size());
        m_row.fill(Place{0, 0});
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

    // Whether the cell lands in the table: a cell outside any row, or before the first column,
    // is read but left out.
    bool takesCell(int column)
    {
        if (column < 1 || m_rowCount == 0)
            return false;
        if (column > m_width) {
            m_width = column;
            checkCellCount();
        }
        if (m_row.size() < column)
            m_row.resize(m_width, Place{0, 0});
        return true;
    }

    // The cell's text as xlsxCellText gives it, a shared string's without a copy of its own.
    void setCellText(int column, const XlsxCell &cell, std::optional<qint64> sharedStringIndex)
    {
        if (sharedStringIndex && m_sharedStrings && *sharedStringIndex >= 0
            && *sharedStringIndex < m_sharedStrings->size()) {
            const QString &shared = m_sharedStrings->at(*sharedStringIndex);
            if (const std::optional<QString> padded =
                    m_styles ? zeroPaddedIntegerText(cell, shared, *m_styles) : std::nullopt)
                setCell(column, *padded);
            else
                setSharedCell(column, *sharedStringIndex);
            return;
        }
        setCell(column, xlsxCellText(cell, sharedStringIndex, m_sharedStrings, m_styles));
    }

    void setCell(int column, QStringView text)
    {
        if (takesCell(column))
            m_row[column - 1] = placed(text);
    }

    // A cell that shows a shared string as it is: the string's text goes into the table once,
    // however many cells show it.
    void setSharedCell(int column, qsizetype index)
    {
        if (!takesCell(column))
            return;
        if (m_sharedPlaces.isEmpty())
            m_sharedPlaces.resize(m_sharedStrings->size(), Place{-1, 0});
        Place &place = m_sharedPlaces[index];
        if (place.start < 0)
            place = placed(m_sharedStrings->at(index));
        m_row[column - 1] = place;
    }

    // The text appended to the table's text; where it lies there.
    Place placed(QStringView text)
    {
        if (text.isEmpty())
            return {0, 0};
        return {qint32(m_builder.appendText(text)), qint32(text.size())};
    }

    // Padded to the widest row, so every row has a cell for every column.
    static ContactTable padded(const ContactTable &rows, qsizetype width)
    {
        ContactTableBuilder builder(rows);
        builder.reserve(width * rows.size(), rows.size());
        for (const ContactTableRow row : rows) {
            for (const QStringView cell : row)
                builder.appendCell(cell);
            builder.appendEmptyCells(width - row.size());
            builder.endRow();
        }
        return builder.take();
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
        std::optional<qint64> index;
        if (cell.type == XlsxCell::Type::sharedString && m_sharedStrings && cell.value)
            index = parseDecimalInteger(*cell.value);
        setCellText(column, cell, index);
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
        setCellText(column, cell, index);
        return true;
    }

    // Our own bound, not one of the sheet's limits: a file past it is one we cannot read.
    void checkCellCount() const
    {
        if (qint64(m_rowCount) * m_width > contactFileLimits::maxTableCells)
            throwUnreadableSheet();
    }

    const QStringList *m_sharedStrings;
    const XlsxStyles *m_styles;
    ContactTableBuilder m_builder;
    qsizetype m_rowCount = 0;
    // The row being read, one place per column; rows reach the builder when the next begins.
    QList<Place> m_row;
    // Where each shared string's text lies in the table once a cell has shown it.
    QList<Place> m_sharedPlaces;
    qsizetype m_narrowestRow = std::numeric_limits<qsizetype>::max();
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
