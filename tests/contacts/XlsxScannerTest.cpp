/*
 * Checks that reading a spreadsheet scanner-first gives the same shared strings, rows, missing-row
 * count and error kinds as reading it with the full reader alone. A case supplies the text of the
 * parts, XlsxFixtureWriter packs them into a file in a temporary folder, and the archive opened
 * from it is read both ways into a Reading to compare. Because equal results do not show which
 * reader did the work, scannerReadsThrough() separately runs the scanner over the raw text. One
 * test goes through hand-written cases, the other through seeded random sheets and damaged copies
 * of them.
 */
#include "XlsxFixtureWriter.h"

#include "contacts/ContactImportError.h"
#include "contacts/XlsxArchive.h"
#include "contacts/XlsxWorkbookReader.h"
#include "contacts/XlsxWorksheetReader.h"
#include "contacts/XlsxXmlScanner.h"

#include <QBuffer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

using Kind = ContactImportError::Kind;

// Has to stay above stylesXml and fourItems: objects at namespace scope are initialised in the
// order of their definitions, and both are built from this value.
const QByteArray mainNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const QString sheetPath = u"xl/worksheets/sheet1.xml"_s;
const QString sharedStringsPath = u"xl/sharedStrings.xml"_s;

// Style 1 pads whole numbers to six digits.
const QByteArray stylesXml = "<styleSheet xmlns=\"" + mainNamespace
    + "\"><numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"000000\"/></numFmts>"
      "<cellXfs count=\"3\"><xf numFmtId=\"0\"/><xf numFmtId=\"164\" applyNumberFormat=\"1\"/><xf numFmtId=\"14\"/>"
      "</cellXfs></styleSheet>";

// What reading the shared strings and the worksheet gives, or the error each ends in.
struct Reading
{
    // Set by read() when the strings could be read; otherwise sharedStringsError holds the kind of
    // error.
    std::optional<QStringList> sharedStrings;
    std::optional<Kind> sharedStringsError;
    // Stays empty when the worksheet ends in an error, since read() assigns it after the reader
    // has returned.
    QList<QStringList> rows;
    int missingRowCount = 0;
    std::optional<Kind> worksheetError;

    bool operator==(const Reading &) const = default;
};

// GoogleTest finds this overload by name and argument type when a comparison fails. It expects a
// Reading filled by read(), because without strings it dereferences the error.
void PrintTo(const Reading &reading, std::ostream *out)
{
    *out << "shared strings: ";
    if (reading.sharedStrings)
        *out << reading.sharedStrings->join(u'|').toStdString();
    else
        *out << "error " << int(*reading.sharedStringsError);
    *out << "; rows: ";
    for (const QStringList &row : reading.rows)
        *out << '[' << row.join(u'|').toStdString() << ']';
    *out << " missing " << reading.missingRowCount;
    if (reading.worksheetError)
        *out << " error " << int(*reading.worksheetError);
}

class XlsxScannerTest : public ::testing::Test
{
protected:
    // Replaces the sheet made by workbook() with the given text as the whole part, which leaves a
    // case free to break the root or the XML declaration. Later calls in a test write over the
    // same file, whose bytes are read in full before the archive is opened. The checks are EXPECT
    // because ASSERT cannot be used in a function that returns a value.
    std::unique_ptr<XlsxArchive> archive(const QByteArray &worksheet, const std::optional<QByteArray> &sharedStrings)
    {
        XlsxFixtureWriter writer = XlsxFixtureWriter::workbook({}, sharedStrings, stylesXml);
        writer.setPart(sheetPath, worksheet);
        const QString path = m_dir.filePath(u"blad.xlsx"_s);
        EXPECT_TRUE(writer.writeTo(path));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return XlsxArchive::open(file.readAll());
    }

    // Turns a ContactImportError from either part into data, so that two failures can be compared
    // like two results. Other exceptions pass through and fail the test.
    static Reading read(const XlsxArchive &archive, XlsxPartReader reader)
    {
        Reading reading;
        try {
            reading.sharedStrings = readXlsxSharedStrings(archive, sharedStringsPath, reader);
        } catch (const ContactImportError &error) {
            reading.sharedStringsError = error.kind();
        }
        // Outside the try blocks because the styles are the same constant in each archive, so an
        // error here is no result to compare. The optional is dereferenced below and must hold a
        // value.
        const std::optional<XlsxStyles> styles = readXlsxStyles(archive, u"xl/styles.xml"_s);
        // Failed shared strings do not stop the worksheet from being read. The reader then gets a
        // null pointer, and what it makes of string cells is compared too.
        try {
            XlsxWorksheetTable table = readXlsxWorksheet(
                archive, sheetPath, reading.sharedStrings ? &*reading.sharedStrings : nullptr, &*styles, reader);
            reading.rows = table.rows.toLists();
            reading.missingRowCount = table.missingRowCount;
        } catch (const ContactImportError &error) {
            reading.worksheetError = error.kind();
        }
        return reading;
    }

    // Both ways of reading give the same, and the fast one gives it.
    void expectSameReading(const QByteArray &worksheet, const std::optional<QByteArray> &sharedStrings)
    {
        // One archive serves both readings, so the reader is the one thing that differs.
        // ASSERT_TRUE ends this function, not the calling test.
        const std::unique_ptr<XlsxArchive> zip = archive(worksheet, sharedStrings);
        ASSERT_TRUE(zip);
        EXPECT_EQ(read(*zip, XlsxPartReader::scannerFirst), read(*zip, XlsxPartReader::fullReaderOnly));
    }

    QTemporaryDir m_dir;
};

// Whether the scanner reads the whole document without giving up.
bool scannerReadsThrough(const QByteArray &xml)
{
    // Declared before the scanner, which holds on to its address and so must not outlive it. The
    // data is set before opening because QBuffer does not take new data while open.
    QBuffer buffer;
    buffer.setData(xml);
    buffer.open(QIODevice::ReadOnly);
    XlsxXmlScanner scanner(&buffer);
    // Other tokens are skipped: what counts is whether the markup is accepted, not what it holds.
    for (;;) {
        const XlsxXmlScanner::Token token = scanner.next();
        if (token == XlsxXmlScanner::Token::endOfDocument)
            return true;
        if (token == XlsxXmlScanner::Token::gaveUp)
            return false;
    }
}

// The declaration is 55 characters long, and the case of a declaration without a version cuts it
// off with mid(55) to put its own in front. A change to its text has to be followed there.
QByteArray worksheet(const QByteArray &sheetData, const QByteArray &rootAttributes = {})
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><worksheet xmlns=\"" + mainNamespace + "\""
        + rootAttributes + "><sheetData>" + sheetData + "</sheetData></worksheet>";
}

QByteArray sharedStrings(const QByteArray &items)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst xmlns=\"" + mainNamespace + "\">" + items + "</sst>";
}

// Indexes 0 to 3 are valid: a plain text, one with outer spaces, one made of two runs and an empty
// element. Cases use 4 as the first index past the end.
const QByteArray fourItems = sharedStrings("<si><t>Anna</t></si><si><t xml:space=\"preserve\"> Berg </t></si>"
                                           "<si><r><t>Rich</t></r><r><rPr><b/></rPr><t> text</t></r></si><si/>");

struct SheetCase
{
    const char *name;
    QByteArray worksheet;
    QByteArray sharedStrings;
    // Whether the scanner reads both parts' markup through (the readers may still leave a part to
    // the full reader for what its elements hold).
    bool fast;
};

// The flag in a case is about markup alone: a row number of "x" is well-formed XML, so the scanner
// reads it through whatever the worksheet reader then makes of it. Where the flag is false,
// reading scanner-first still has to match the full reader, be it in the rows or in the error.
TEST_F(XlsxScannerTest, ReadsEachShapeOfPartLikeTheFullReader)
{
    const QByteArray row = "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>2</v></c></row>";
    // The overlong item has two runs of 1 << 19 = 524288 bytes and one of a single character,
    // 1048577 in total. In the truncated case, chopped(3) leaves the root's end tag as
    // "</workshe", so the document stops inside a tag.
    const SheetCase cases[] = {
        {"shared strings, rich text and an empty item",
         worksheet(row
                   + "<row r=\"2\"><c t=\"s\"><v>1</v></c>"
                     "<c t=\"s\"><v>3</v></c></row>"),
         fourItems, true},
        {"inline strings: plain, runs, phonetic reading left out",
         worksheet("<row><c t=\"inlineStr\"><is><t>Ett</t></is></c><c t=\"inlineStr\"><is><r><t>Tv</t></r><r><t>å</t>"
                   "</r><rPh><t>x</t></rPh></is></c><c t=\"inlineStr\"><is><t>a</t><t>b</t></is></c></row>"),
         fourItems, true},
        {"entities and character references",
         worksheet("<row><c t=\"str\"><v>&lt;a&gt; &amp; &quot;b&quot; &apos;c&apos; &#246;&#x20AC;&#x1F600;"
                   "</v></c></row>"),
         fourItems, true},
        {"numbers padded by style, dates, booleans, errors, formulas",
         worksheet("<row><c s=\"1\"><v>4711</v></c><c s=\"1\"><v>1.5</v></c><c t=\"d\" s=\"2\"><v>2024-01-02</v></c>"
                   "<c t=\"b\"><v>1</v></c><c t=\"e\"><v>#N/A</v></c><c><f>1+1</f><v>2</v></c></row>"),
         fourItems, true},
        {"sparse rows and cells, empty styled cells, rows without numbers",
         worksheet("<row r=\"3\"><c r=\"C3\" s=\"1\"/><c r=\"E3\"><v>1</v></c></row><row/><row r=\"9\" spans=\"1:2\">"
                   "<c r=\"B9\" t=\"s\"><v>1</v></c></row>"),
         fourItems, true},
        {"shared-string indexes out of range, signed or spaced",
         worksheet(
             "<row><c t=\"s\"><v>4</v></c><c t=\"s\"><v>-1</v></c><c t=\"s\"><v>+1</v></c><c t=\"s\"><v> 1</v></c>"
             "<c t=\"s\"><v>99999999999999999999</v></c><c t=\"s\"/><c t=\"s\"><v>1</v><v>2</v></c></row>"),
         fourItems, true},
        {"prefixed elements of a strict file and extension attributes",
         "<x:worksheet xmlns:x=\"" + mainNamespace
             + "\" xmlns:x14ac=\"urn:x14ac\"><x:sheetData><x:row r=\"1\" x14ac:dyDescent=\"0.25\"><x:c r=\"A1\" "
               "t=\"s\"><x:v>0</x:v></x:c></x:row></x:sheetData></x:worksheet>",
         fourItems, true},
        {"white space and line feeds between tags, single quotes",
         "<?xml version='1.0'?>\n<worksheet xmlns='" + mainNamespace
             + "'>\n <sheetData>\n  <row r = '1' >\n   <c r='A1' t='s'><v>0</v></c>\n  </row>\n </sheetData>\n"
               "</worksheet>\n",
         fourItems, true},
        {"cells and rows outside sheetData or a row are not read",
         worksheet("<c><v>1</v></c><row><foo><c><v>2</v></c></foo><c><row/><v>3</v></c></row>"), fourItems, true},
        {"texts with tabs, line feeds, a byte order mark and brackets",
         worksheet("<row><c t=\"str\"><v>a\tb\nc \xEF\xBB\xBF ] ]] ]&gt;</v></c></row>"), fourItems, true},
        // Left to the full reader, which reads them or refuses them.
        {"carriage returns", worksheet("<row>\r\n<c t=\"str\"><v>a\r\nb</v></c></row>"), fourItems, false},
        {"a comment", worksheet("<row><!-- x --><c><v>1</v></c></row>"), fourItems, false},
        {"CDATA", worksheet("<row><c t=\"str\"><v><![CDATA[<x>]]></v></c></row>"), fourItems, false},
        {"a processing instruction", worksheet("<row><?pi x?><c><v>1</v></c></row>"), fourItems, false},
        {"a control character reference", worksheet("<row><c t=\"str\"><v>a&#9;b</v></c></row>"), fourItems, false},
        {"a reference in an attribute", worksheet("<row r=\"&#49;\"><c><v>1</v></c></row>"), fourItems, false},
        {"a byte order mark", "\xEF\xBB\xBF" + worksheet(row), fourItems, false},
        {"another encoding",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><worksheet><sheetData><row><c t=\"str\">"
         "<v>\xF6</v></c></row></sheetData></worksheet>",
         fourItems, false},
        {"a document type declaration", "<!DOCTYPE worksheet [<!ENTITY e \"x\">]>" + worksheet(row), fourItems, false},
        // Broken markup: both refuse the part.
        {"mismatched end tag", worksheet("<row><c><v>1</c></v></row>"), fourItems, false},
        {"undeclared prefix", worksheet("<row><y:c><v>1</v></y:c></row>"), fourItems, false},
        {"undeclared attribute prefix", worksheet("<row y:r=\"1\"><c/></row>"), fourItems, false},
        {"duplicate attribute", worksheet("<row r=\"1\" r=\"2\"><c/></row>"), fourItems, false},
        {"attributes without space", worksheet("<row><c r=\"A1\"t=\"s\"><v>0</v></c></row>"), fourItems, false},
        {"unknown entity", worksheet("<row><c t=\"str\"><v>&nbsp;</v></c></row>"), fourItems, false},
        {"bare ampersand", worksheet("<row><c t=\"str\"><v>a & b</v></c></row>"), fourItems, false},
        {"]]> in text", worksheet("<row><c t=\"str\"><v>a]]>b</v></c></row>"), fourItems, false},
        {"a child element in a value", worksheet("<row><c><v>1<b/></v></c></row>"), fourItems, true},
        {"malformed UTF-8", worksheet("<row><c t=\"str\"><v>\xC3\x28</v></c></row>"), fourItems, false},
        {"an encoded surrogate", worksheet("<row><c t=\"str\"><v>\xED\xA0\x80</v></c></row>"), fourItems, false},
        {"U+FFFF", worksheet("<row><c t=\"str\"><v>\xEF\xBF\xBF</v></c></row>"), fourItems, false},
        {"a control character", worksheet("<row><c t=\"str\"><v>a\x01</v></c></row>"), fourItems, false},
        {"a reference past Unicode", worksheet("<row><c t=\"str\"><v>&#x110000;</v></c></row>"), fourItems, false},
        {"text after the root", worksheet(row) + "x", fourItems, false},
        {"a second root", worksheet(row) + "<worksheet/>", fourItems, false},
        {"truncated", worksheet(row).chopped(3), fourItems, false},
        {"a declaration without a version", "<?xml encoding=\"UTF-8\"?>" + worksheet(row).mid(55), fourItems, false},
        {"the declaration later", " " + worksheet(row), fourItems, false},
        {"a broken shared-strings part", worksheet(row), sharedStrings("<si><t>a</si>"), false},
        {"a run over the length of one cell", worksheet(row),
         sharedStrings("<si><r><t>" + QByteArray(1 << 19, 'a') + "</t></r><r><t>" + QByteArray(1 << 19, 'b')
                       + "</t></r><r><t>c</t></r></si>"),
         true},
        {"a row number past the limit", worksheet("<row r=\"100001\"><c><v>1</v></c></row>"), fourItems, true},
        {"a column past IV", worksheet("<row><c r=\"IW1\"><v>1</v></c></row>"), fourItems, true},
        {"a row number that is no number", worksheet("<row r=\"x\"><c><v>1</v></c></row>"), fourItems, true},
    };
    for (const SheetCase &c : cases) {
        SCOPED_TRACE(c.name);
        expectSameReading(c.worksheet, c.sharedStrings);
        // Both parts have to be read through for a case to count as fast, so good rows beside a
        // broken shared-strings part give false. The exact comparison catches a scanner that gives
        // up needlessly as well as one that accepts too much.
        EXPECT_EQ(scannerReadsThrough(c.worksheet) && scannerReadsThrough(c.sharedStrings), c.fast);
    }
}

// Random sheets of every kind of cell, and the same sheets with a few bytes broken.
class RandomSheet
{
public:
    // Everything is drawn from this one generator, so the seed fixes the sequence. Adding,
    // dropping or moving a draw changes what later calls produce.
    explicit RandomSheet(quint32 seed)
        : m_random(seed)
    {}

    QByteArray text()
    {
        // A piece is a complete character, word or reference, so joining pieces does not split a
        // UTF-8 sequence or an entity. Carriage returns and control character references are left
        // out, since the scanner gives up on them and the test expects it to read unbroken sheets
        // through.
        static const char *const pieces[] = {"a",
                                             "Berg",
                                             " ",
                                             "  ",
                                             "\t",
                                             "\n",
                                             "\xC3\xB6",
                                             "\xC3\x85",
                                             "\xE2\x82\xAC",
                                             "\xE5\xB1\xB1",
                                             "\xF0\x9F\x98\x80",
                                             "\xEF\xBB\xBF",
                                             "&amp;",
                                             "&lt;",
                                             "&gt;",
                                             "&quot;",
                                             "&apos;",
                                             "&#246;",
                                             "&#x1F600;",
                                             "&#x20ac;",
                                             ">",
                                             "]",
                                             "0",
                                             "4711",
                                             "x@y.se",
                                             "\"",
                                             "'",
                                             "-",
                                             "1.5",
                                             "E"};
        QByteArray text;
        const int count = int(m_random.bounded(6));
        for (int i = 0; i < count; ++i)
            text += pieces[m_random.bounded(int(std::size(pieces)))];
        return text;
    }

    // Draws one of five shapes for a string item, called "si" in the shared strings and "is" or
    // "x:is" in a cell. The inner elements stay unprefixed even inside "x:is", where the sheet
    // declares no default namespace, so the two readers have to agree on those as well.
    QByteArray richText(const QByteArray &element)
    {
        switch (m_random.bounded(5)) {
        case 0:
            return "<" + element + "/>";
        case 1:
            return "<" + element + "><t>" + text() + "</t></" + element + ">";
        case 2:
            return "<" + element + "><t xml:space=\"preserve\">" + text() + "</t><phoneticPr fontId=\"1\"/></" + element
                + ">";
        case 3: {
            QByteArray xml = "<" + element + ">";
            const int runs = int(m_random.bounded(4));
            for (int i = 0; i < runs; ++i)
                xml += QByteArray(m_random.bounded(2) ? "<r><rPr><b/><sz val=\"11\"/></rPr><t>" : "<r><t>") + text()
                    + "</t></r>";
            return xml + "<rPh sb=\"0\" eb=\"1\"><t>" + text() + "</t></rPh></" + element + ">";
        }
        default:
            return "<" + element + "><t>" + text() + "</t><t>" + text() + "</t></" + element + ">";
        }
    }

    QByteArray sharedStrings(int count)
    {
        QByteArray items;
        for (int i = 0; i < count; ++i)
            items += richText("si");
        // The leading :: reaches the free function, which this member of the same name would
        // otherwise hide.
        return ::sharedStrings(items);
    }

    // Drawn without regard to the cell's type, so a boolean or date cell may hold plain text and a
    // string cell a number far past the list.
    QByteArray value(int sharedStringCount)
    {
        switch (m_random.bounded(6)) {
        case 0:
            // Goes one past the list on either side: with 4 strings, bounded(6) gives 0 to 5 and
            // the result is -1 to 4.
            return QByteArray::number(m_random.bounded(sharedStringCount + 2) - 1);
        case 1:
            return QByteArray::number(m_random.bounded(1000000));
        case 2:
            return "1.25E3";
        case 3:
            return "2024-05-06T00:00:00";
        default:
            return text();
        }
    }

    QByteArray worksheet(int sharedStringCount)
    {
        // Shared-string cells are listed twice so that they come up in 2 of 9 draws.
        static const char *const types[] = {"",         " t=\"s\"",   " t=\"s\"",
                                            " t=\"n\"", " t=\"str\"", " t=\"inlineStr\"",
                                            " t=\"b\"", " t=\"d\"",   " t=\"e\""};
        // Style 7 lies past the three formats in stylesXml, and the empty entries leave the
        // attribute out.
        static const char *const styles[] = {"", "", " s=\"1\"", " s=\"2\"", " s=\"7\""};
        const bool prefixed = m_random.bounded(4) == 0;
        const QByteArray p = prefixed ? "x:" : "";
        QByteArray rows;
        int rowNumber = 0;
        const int rowCount = int(m_random.bounded(12));
        for (int r = 0; r < rowCount; ++r) {
            // Numbers rise by 1, or in about a third of the draws by 1 to 4, which leaves gaps of
            // up to three rows.
            rowNumber += 1 + int(m_random.bounded(3) == 0 ? m_random.bounded(4) : 0);
            // About one row in five carries no number. rowNumber has moved on all the same and
            // still goes into the cell references, which may then disagree with the row's
            // position.
            rows += "<" + p + "row"
                + (m_random.bounded(5) ? " r=\"" + QByteArray::number(rowNumber) + "\"" : QByteArray())
                + " x14ac:dyDescent=\"0.25\">";
            int column = 0;
            const int cellCount = int(m_random.bounded(8));
            for (int c = 0; c < cellCount; ++c) {
                // A cell moves at most 3 columns on, so 7 cells end at column 21 at the latest,
                // letter U, and one letter is enough for the reference. Limits that lead past
                // column 26 would need two.
                column += 1 + int(m_random.bounded(4) == 0 ? m_random.bounded(3) : 0);
                const QByteArray reference = m_random.bounded(6)
                    ? " r=\"" + QByteArray(1, char('A' + column - 1)) + QByteArray::number(rowNumber) + "\""
                    : QByteArray();
                const QByteArray head = "<" + p + "c" + reference + types[m_random.bounded(int(std::size(types)))]
                    + styles[m_random.bounded(int(std::size(styles)))];
                // Half of the draws give a cell with just a value. The content is chosen apart
                // from the type in head, so an inline string can sit in a cell marked as a number.
                switch (m_random.bounded(6)) {
                case 0:
                    rows += head + "/>";
                    break;
                case 1:
                    rows += head + ">" + richText(p + "is") + "</" + p + "c>";
                    break;
                case 2:
                    rows += head + "><" + p + "f>SUM(A1)</" + p + "f><" + p + "v>" + value(sharedStringCount) + "</" + p
                        + "v></" + p + "c>";
                    break;
                default:
                    rows += head + "><" + p + "v>" + value(sharedStringCount) + "</" + p + "v></" + p + "c>";
                    break;
                }
            }
            rows += "</" + p + "row>";
        }
        // Binds the main namespace to x or makes it the default, to match p. The x14ac prefix is
        // declared in both forms because the rows use it in an attribute, and the scanner gives up
        // on undeclared prefixes.
        const QByteArray root =
            QByteArray(prefixed ? "x:worksheet xmlns:x=\"" : "worksheet xmlns=\"") + mainNamespace + "\"";
        return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><" + root + " xmlns:x14ac=\"urn:x14ac\"><"
            + p + "dimension ref=\"A1\"/><" + p + "sheetData>" + rows + "</" + p + "sheetData></" + p + "worksheet>";
    }

    // One to three bytes deleted, repeated or replaced by markup characters.
    QByteArray broken(QByteArray xml)
    {
        // \xC3 starts a two-byte UTF-8 sequence, so text is malformed unless a continuation byte
        // happens to follow. This is an array of characters, not a string, so std::size counts the
        // closing zero byte as one more choice.
        static const char replacements[] = {'<', '>', '&', '"', '\'', '/', ' ', '\r', '=', ':', '\xC3', '\0'};
        const int edits = 1 + int(m_random.bounded(3));
        // An edit can remove the last byte, and an empty text has no position left to draw.
        for (int i = 0; i < edits && !xml.isEmpty(); ++i) {
            const qsizetype at = m_random.bounded(int(xml.size()));
            switch (m_random.bounded(3)) {
            case 0:
                xml.remove(at, 1);
                break;
            case 1:
                xml.insert(at, xml.at(at));
                break;
            default:
                // The draw may pick the byte that is already there, and other edits can leave the
                // XML well-formed too, so a broken copy is not bound to be refused.
                xml[at] = replacements[m_random.bounded(int(std::size(replacements)))];
                break;
            }
        }
        return xml;
    }

    quint32 bounded(quint32 n) { return m_random.bounded(n); }

private:
    QRandomGenerator m_random;
};

TEST_F(XlsxScannerTest, ReadsRandomSheetsLikeTheFullReader)
{
    const quint32 firstSeed = 20240611;
    // Runs 150 consecutive seeds. The trace prints the failing one, and a RandomSheet made from it
    // repeats the same draws.
    for (quint32 seed = firstSeed; seed != firstSeed + 150; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        RandomSheet random(seed);
        // 1 to 12 items. Strings and sheet get the same count because value() derives its index
        // range from it.
        const int count = 1 + int(random.bounded(12));
        const QByteArray strings = random.sharedStrings(count);
        const QByteArray sheet = random.worksheet(count);
        expectSameReading(sheet, strings);
        // Unbroken parts have to get through the scanner, or the comparison above could pass with
        // the full reader set against itself.
        EXPECT_TRUE(scannerReadsThrough(sheet));
        EXPECT_TRUE(scannerReadsThrough(strings));
        // Broken copies are compared without asking whether the scanner gave up. The second round
        // keeps the strings intact, so the damaged worksheet is also read with its strings at
        // hand. broken() works on a copy, so both rounds start from the same originals.
        expectSameReading(random.broken(sheet), random.broken(strings));
        expectSameReading(random.broken(sheet), strings);
    }
}

} // namespace
