#include "contacts/XlsxWorksheetReader.h"

#include "contacts/ContactFileLimits.h"
#include "contacts/ContactImportError.h"
#include "contacts/XlsxArchive.h"
#include "contacts/XlsxXmlPart.h"

#include <algorithm>
#include <limits>

namespace kestrelay {

namespace {

[[noreturn]] void throwTooLarge()
{
    throw ContactImportError(ContactImportError::Kind::excelSheetTooLarge);
}

[[noreturn]] void throwUnreadable()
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
            throwUnreadable();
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
                throwUnreadable();
            number = *parsed;
        } else if (!reference.isEmpty()
                   && std::all_of(reference.cbegin(), reference.cend(), [](QChar c) { return c.isDigit(); })) {
            throwTooLarge(); // Digits past 64 bits.
        } else {
            throwUnreadable();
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

    void readCell(XlsxXmlPart &xml)
    {
        const QStringView reference = xml.attribute(u"r");
        const int column = reference.isNull() ? m_previousColumn + 1 : xlsxColumnNumber(reference);
        m_previousColumn = column;
        if (column > xlsxMaxColumnNumber)
            throwTooLarge();

        XlsxCell cell;
        cell.type = cellType(xml.attribute(u"t"));
        const QStringView style = xml.attribute(u"s");
        if (!style.isNull()) {
            const std::optional<qint64> index = parseDecimalInteger(style);
            if (index && *index >= 0 && *index <= std::numeric_limits<int>::max())
                cell.styleIndex = int(*index);
        }
        QXmlStreamReader &reader = xml.xml();
        while (reader.readNextStartElement()) {
            if (reader.name() == u"v")
                cell.value = xml.readText(contactFileLimits::maxCellTextLength);
            else if (reader.name() == u"is")
                cell.inlineText = xml.readRichText(contactFileLimits::maxCellTextLength);
            else
                reader.skipCurrentElement(); // the formula and extensions
        }
        if (column < 1 || reader.hasError())
            return;
        if (column > m_width) {
            m_width = column;
            checkCellCount();
        }
        QStringList &row = m_rows.back();
        if (row.size() < column)
            row.resize(m_width);
        row[column - 1] = xlsxCellText(cell, m_sharedStrings, m_styles);
    }

    // Our own bound, not one of the sheet's limits: a file past it is one we cannot read.
    void checkCellCount() const
    {
        if (qint64(m_rows.size()) * m_width > contactFileLimits::maxTableCells)
            throwUnreadable();
    }

    const QStringList *m_sharedStrings;
    const XlsxStyles *m_styles;
    QList<QStringList> m_rows;
    int m_width = 0;
    int m_previousColumn = 0;
    // -1 before the first row element.
    qint64 m_previousRow = -1;
    qint64 m_missingRows = 0;
};

} // namespace

XlsxWorksheetTable readXlsxWorksheet(const XlsxArchive &archive, const QString &path, const QStringList *sharedStrings,
                                     const XlsxStyles *styles)
{
    auto device = archive.openPart(path, contactFileLimits::maxWorksheetPartBytes);
    if (!device)
        throwUnreadable();
    XlsxXmlPart xml(std::move(device));
    WorksheetCollector collector(sharedStrings, styles);
    collector.read(xml);
    return collector.table();
}

} // namespace kestrelay
