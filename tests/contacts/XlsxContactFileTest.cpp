#include "ContactFileTestSupport.h"
#include "XlsxFixtureWriter.h"

#include "contacts/ContactColumnMapping.h"
#include "contacts/ContactFileLimits.h"
#include "contacts/ContactFileReader.h"
#include "contacts/ContactImportError.h"
#include "contacts/XlsxArchive.h"
#include "contacts/XlsxXmlPart.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

using Kind = ContactImportError::Kind;
using Rows = QList<QStringList>;

const QByteArray zeroPaddedStyles =
    "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"000000\"/></numFmts>"
    "<cellStyleXfs count=\"1\"><xf numFmtId=\"164\"/></cellStyleXfs>"
    "<cellXfs count=\"3\"><xf numFmtId=\"0\" xfId=\"0\"/><xf numFmtId=\"164\" xfId=\"0\" applyNumberFormat=\"1\"/>"
    "<xf numFmtId=\"1\"/></cellXfs></styleSheet>";

QByteArray inlineCell(const QByteArray &reference, const QString &text)
{
    return "<c r=\"" + reference + "\" t=\"inlineStr\"><is><t>" + xmlEscaped(text) + "</t></is></c>";
}

class XlsxContactFileTest : public ::testing::Test
{
protected:
    QString write(const XlsxFixtureWriter &writer, const QString &name = u"kontakter.xlsx"_s)
    {
        const QString path = m_dir.filePath(name);
        EXPECT_TRUE(writer.writeTo(path));
        return path;
    }

    static Kind errorOf(const QString &path) { return contactFileError(path); }

    // A one-row workbook with shared strings, changed by each case, must fail as expected.
    struct BrokenWorkbook
    {
        const char *name;
        std::function<void(XlsxFixtureWriter &)> change;
        Kind expected;
    };
    void expectErrors(std::initializer_list<BrokenWorkbook> cases)
    {
        for (const BrokenWorkbook &c : cases) {
            SCOPED_TRACE(c.name);
            XlsxFixtureWriter writer = XlsxFixtureWriter::workbook("<row>" + inlineCell("A1", u"a@x.se"_s) + "</row>",
                                                                   sharedStringsXml({u"x"_s}));
            c.change(writer);
            const QString path = write(writer);
            // Hostile cases are small on disk; only their content is large.
            EXPECT_LT(QFileInfo(path).size(), 2 << 20);
            EXPECT_EQ(errorOf(path), c.expected);
        }
    }

    QTemporaryDir m_dir;
};

TEST_F(XlsxContactFileTest, ReadsWhatSpreadsheetProgramsWrite)
{
    const QByteArray shared = "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                              "<si><t>Förnamn</t></si><si><t>E-post</t></si>"
                              // Rich text: two runs, the first ending in a space, and a phonetic reading to leave out.
                              "<si><r><rPr><b/></rPr><t xml:space=\"preserve\">Berg </t></r><r><t>AB</t></r>"
                              "<rPh sb=\"0\" eb=\"1\"><t>ベルク</t></rPh></si>"
                              "<si><t>Anna</t></si></sst>";
    const QByteArray sheet = "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
        + inlineCell("C1", u"Kundnummer"_s) + inlineCell("D1", u"Företag"_s) + inlineCell("E1", u"Ort"_s)
        + "</row>"
          // Row 3: a zero-padded customer number and a formula with its cached result.
          "<row r=\"3\" spans=\"1:5\"><c r=\"A3\" t=\"s\"><v>3</v></c>"
        + inlineCell("B3", u"anna@example.se"_s)
        + "<c r=\"C3\" s=\"1\"><v>4711</v></c><c r=\"D3\" t=\"s\"><v>2</v></c>"
          "<c r=\"E3\" t=\"str\"><f>UPPER(\"lund\")</f><v>LUND</v></c></row>"
          // No references: the row after 3, its cells from A on.
          "<row><c t=\"inlineStr\"><is><t>Bo</t></is></c>"
        + inlineCell("B4", u"bo@example.se"_s)
        + "<c s=\"2\"><v>12</v></c><c t=\"s\"><v>99</v></c><c t=\"str\"><f>A1</f></c></row>"
          "<row r=\"5\"/>"
          "<row r=\"7\"><c r=\"A7\"><v>1</v></c><c r=\"B7\" t=\"b\"><v>1</v></c></row>";
    const ContactFilePreview preview =
        readContactFile(write(XlsxFixtureWriter::workbook(sheet, shared, zeroPaddedStyles), u"Kunder.XLSX"_s));

    EXPECT_TRUE(preview.firstRowContainsHeaders);
    EXPECT_EQ(preview.headers, (QStringList{u"Förnamn"_s, u"E-post"_s, u"Kundnummer"_s, u"Företag"_s, u"Ort"_s}));
    EXPECT_EQ(preview.rows,
              (Rows{{u"Anna"_s, u"anna@example.se"_s, u"004711"_s, u"Berg AB"_s, u"LUND"_s},
                    {u"Bo"_s, u"bo@example.se"_s, u"12"_s, u"99"_s, u""_s},
                    {u"1"_s, u"1"_s, u""_s, u""_s, u""_s}}));
    // Row 2 and row 6 are missing; the cell-less row 5 is dropped as blank.
    EXPECT_EQ(preview.emptyRowCount, 1 + 1 + 1);

    const ContactColumnMapping mapping = suggestedColumnMapping(preview.headers, preview.rows, true);
    EXPECT_EQ(mapping.emailColumn, 1);
    EXPECT_EQ(mapping.customerNumberColumn, 2);
    EXPECT_EQ(mapping.companyColumn, 3);
}

TEST_F(XlsxContactFileTest, KeepsRowsInDocumentOrderAndCountsGaps)
{
    const QByteArray sheet = "<row r=\"3\">" + inlineCell("A3", u"a"_s) + inlineCell("C3", u"c"_s)
        + "</row><row r=\"4\">" + inlineCell("B4", u"b"_s) + "</row><row r=\"7\">" + inlineCell("A7", u"x"_s)
        + inlineCell("A7", u"y"_s) + "</row><row r=\"2\">" + inlineCell("A2", u"z"_s) + "</row>";
    const ContactFilePreview preview = readContactFile(write(XlsxFixtureWriter::workbook(sheet)));
    EXPECT_FALSE(preview.firstRowContainsHeaders);
    EXPECT_EQ(preview.rows,
              (Rows{{u"a"_s, u""_s, u"c"_s}, {u""_s, u"b"_s, u""_s}, {u"y"_s, u""_s, u""_s}, {u"z"_s, u""_s, u""_s}}));
    // 2 before row 3, 2 between rows 4 and 7; going back to row 2 adds nothing.
    EXPECT_EQ(preview.emptyRowCount, 4);
}

// The table is laid out while the sheet streams past: rows read before a wider one are padded to
// its width afterwards, and one shared string shown by many cells reads the same in each.
TEST_F(XlsxContactFileTest, PadsRowsReadBeforeAWiderOneAndSharesRepeatedStrings)
{
    const QString longName = QString(300, u'n');
    const QByteArray shared = sharedStringsXml({u"E-post"_s, longName, u"4711"_s});
    const QByteArray sheet = "<row><c t=\"s\"><v>0</v></c></row>"
                             "<row><c t=\"s\"><v>1</v></c></row>"
                             "<row>"
        + inlineCell("A3", u"a@x.se"_s)
        + "<c r=\"C3\" t=\"s\"><v>1</v></c></row>"
          "<row><c r=\"B4\" t=\"s\" s=\"1\"><v>2</v></c><c t=\"s\"><v>1</v></c></row>";
    const ContactFilePreview preview =
        readContactFile(write(XlsxFixtureWriter::workbook(sheet, shared, zeroPaddedStyles)));

    EXPECT_EQ(preview.sourceRows,
              (Rows{{u"E-post"_s, u""_s, u""_s},
                    {longName, u""_s, u""_s},
                    {u"a@x.se"_s, u""_s, longName},
                    {u""_s, u"004711"_s, longName}}));
}

TEST_F(XlsxContactFileTest, ReadsTheWorksheetNamedLikeTheFirstSheet)
{
    XlsxFixtureWriter writer = XlsxFixtureWriter::workbook("<row>" + inlineCell("A1", u"fel blad"_s) + "</row>");
    writer.setPart(
        u"xl/workbook.xml"_s,
        "<workbook xmlns=\"http://purl.oclc.org/ooxml/spreadsheetml/main\" "
        "xmlns:r=\"http://purl.oclc.org/ooxml/officeDocument/relationships\"><sheets>"
        "<sheet name=\"Kunder\" sheetId=\"2\" r:id=\"rId7\"/><sheet name=\"Blad1\" sheetId=\"1\" r:id=\"rId1\"/>"
        "</sheets></workbook>");
    // Relationship targets differ in case from the stored part names, as Office allows.
    writer.setPart(
        u"xl/_rels/workbook.xml.rels"_s,
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://purl.oclc.org/ooxml/officeDocument/relationships/worksheet\" "
        "Target=\"worksheets/sheet1.xml\"/>"
        "<Relationship Id=\"rId7\" Type=\"http://purl.oclc.org/ooxml/officeDocument/relationships/worksheet\" "
        "Target=\"/XL/Worksheets/Sheet2.xml\"/></Relationships>");
    writer.setPart(u"xl/worksheets/sheet2.xml"_s, worksheetXml("<row>" + inlineCell("A1", u"rätt blad"_s) + "</row>"));
    const ContactFilePreview preview = readContactFile(write(writer));
    EXPECT_EQ(preview.rows, (Rows{{u"rätt blad"_s}}));
}

TEST_F(XlsxContactFileTest, ReadsADamagedStylesPartWithoutPadding)
{
    const QByteArray sheet = "<row><c r=\"A1\" s=\"1\"><v>4711</v></c></row>";
    const ContactFilePreview preview =
        readContactFile(write(XlsxFixtureWriter::workbook(sheet, std::nullopt, zeroPaddedStyles.chopped(20))));
    EXPECT_EQ(preview.rows, (Rows{{u"4711"_s}}));
}

TEST_F(XlsxContactFileTest, KeepsToTheRowAndColumnLimits)
{
    QByteArray hundredThousand;
    for (int r = 1; r <= 100'000; ++r)
        hundredThousand += "<row r=\"" + QByteArray::number(r) + "\"><c><v>" + QByteArray::number(r) + "</v></c></row>";
    EXPECT_EQ(readContactFile(write(XlsxFixtureWriter::workbook(hundredThousand), u"a.xlsx"_s)).rows.size(), 100'000);
    EXPECT_EQ(errorOf(write(XlsxFixtureWriter::workbook(hundredThousand + "<row/>"), u"b.xlsx"_s)),
              Kind::excelSheetTooLarge);
    EXPECT_EQ(errorOf(write(XlsxFixtureWriter::workbook("<row r=\"100001\"><c><v>1</v></c></row>"), u"c.xlsx"_s)),
              Kind::excelSheetTooLarge);

    const ContactFilePreview widest = readContactFile(
        write(XlsxFixtureWriter::workbook("<row>" + inlineCell("IV1", u"x"_s) + "</row>"), u"d.xlsx"_s));
    EXPECT_EQ(widest.headers.size(), 256);
    EXPECT_EQ(errorOf(write(
                  XlsxFixtureWriter::workbook("<row>" + inlineCell("A1", u"x"_s) + "</row><row><c r=\"IW2\"/></row>"),
                  u"e.xlsx"_s)),
              Kind::excelSheetTooLarge);

    // Wide and long at once, within both limits: rows times columns past our own cell bound, with
    // almost no data. The bound is ours, not the sheet's, so the file reads as unreadable.
    QByteArray wideAndLong = "<row>" + inlineCell("IV1", u"x"_s) + "</row>";
    for (int r = 0; r < 16'000; ++r)
        wideAndLong += "<row/>";
    EXPECT_EQ(errorOf(write(XlsxFixtureWriter::workbook(wideAndLong), u"f.xlsx"_s)), Kind::unreadableFile);
}

TEST_F(XlsxContactFileTest, ChecksTheFileSizeBeforeOpening)
{
    // Not an archive at all, so a file that passes the size check is unreadable instead.
    const QString exact = m_dir.filePath(u"exakt.xlsx"_s);
    QFile file(exact);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(26'214'400));
    file.close();
    EXPECT_EQ(errorOf(exact), Kind::unreadableFile);
    ASSERT_TRUE(QFile::resize(exact, 26'214'401));
    EXPECT_EQ(errorOf(exact), Kind::excelFileTooLarge);
}

TEST_F(XlsxContactFileTest, RefusesDamagedAndEmptyWorkbooks)
{
    expectErrors({
        {"no workbook",
         [](XlsxFixtureWriter &w) {
             w.removePart(u"_rels/.rels"_s);
             w.removePart(u"xl/workbook.xml"_s);
         },
         Kind::emptyFile},
        {"a workbook without worksheets", [](XlsxFixtureWriter &w) { w.removePart(u"xl/_rels/workbook.xml.rels"_s); },
         Kind::emptyFile},
        {"a missing worksheet", [](XlsxFixtureWriter &w) { w.removePart(u"xl/worksheets/sheet1.xml"_s); },
         Kind::unreadableFile},
        {"a malformed worksheet",
         [](XlsxFixtureWriter &w) { w.setPart(u"xl/worksheets/sheet1.xml"_s, "<worksheet><sheetData>"); },
         Kind::unreadableFile},
        {"a malformed workbook", [](XlsxFixtureWriter &w) { w.setPart(u"xl/workbook.xml"_s, "<workbook><sheets>"); },
         Kind::unreadableFile},
        {"malformed shared strings", [](XlsxFixtureWriter &w) { w.setPart(u"xl/sharedStrings.xml"_s, "<sst><si>"); },
         Kind::unreadableFile},
        {"a row number that is no number",
         [](XlsxFixtureWriter &w) { w.setPart(u"xl/worksheets/sheet1.xml"_s, worksheetXml("<row r=\"x\"/>")); },
         Kind::unreadableFile},
        {"a sheet without text",
         [](XlsxFixtureWriter &w) {
             w.setPart(u"xl/worksheets/sheet1.xml"_s, worksheetXml("<row><c><v> </v></c></row>"));
         },
         Kind::emptyFile},
    });

    const QString text = m_dir.filePath(u"text.xlsx"_s);
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Namn;E-post\n");
    file.close();
    EXPECT_EQ(errorOf(text), Kind::unreadableFile);
}

TEST_F(XlsxContactFileTest, RefusesHostileFilesQuickly)
{
    expectErrors({
        // Entity expansion: a few hundred bytes that would expand to gigabytes.
        {"a document type declaration",
         [](XlsxFixtureWriter &w) {
             w.setPart(u"xl/worksheets/sheet1.xml"_s,
                       "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\">"
                       "<!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">"
                       "<!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">]>"
                       "<worksheet><sheetData><row><c t=\"inlineStr\"><is><t>&lol3;</t></is></c></row>"
                       "</sheetData></worksheet>");
         },
         Kind::unreadableFile},
        {"an external entity in the workbook",
         [](XlsxFixtureWriter &w) {
             w.setPart(u"xl/workbook.xml"_s,
                       "<!DOCTYPE w [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><workbook>&x;</workbook>");
         },
         Kind::unreadableFile},
        {"a cell text past the length limit",
         [](XlsxFixtureWriter &w) {
             w.setPart(u"xl/worksheets/sheet1.xml"_s,
                       worksheetXml("<row>" + inlineCell("A1", QString((1 << 20) + 1, u'a')) + "</row>"));
         },
         Kind::unreadableFile},
        // Parts that inflate far past the size the archive declares for them, each complete and
        // well-formed XML: only the lie about the size is wrong.
        {"a worksheet past its declared size",
         [](XlsxFixtureWriter &w) {
             w.setGeneratedPart(u"xl/worksheets/sheet1.xml"_s,
                                worksheetXml("<row>" + inlineCell("A1", u"a@x.se"_s) + "</row>").chopped(12), 1 << 20,
                                ' ', "</worksheet>");
             w.declareInflatedSize(u"xl/worksheets/sheet1.xml"_s, 4096);
         },
         Kind::unreadableFile},
        {"shared strings past their declared size",
         [](XlsxFixtureWriter &w) {
             w.setGeneratedPart(u"xl/sharedStrings.xml"_s, sharedStringsXml({u"x"_s}).chopped(6), 1 << 20, ' ',
                                "</sst>");
             w.declareInflatedSize(u"xl/sharedStrings.xml"_s, 4096);
         },
         Kind::unreadableFile},
    });

    // A compressed part that inflates past its budget: refused without inflating it. The budget
    // is ours, so this is an unreadable file, not a sheet that is too large. The file is made
    // once (fixtures/xlsx/make_shared_strings_bomb.py): writing 129 MiB on every run cost more
    // than all the other cases together.
    SCOPED_TRACE("a zip bomb in the shared strings");
    const QString bomb = QStringLiteral(KESTRELAY_FIXTURES_DIR "/xlsx/shared-strings-bomb.xlsx");
    QFile file(bomb);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_LT(file.size(), 2 << 20);
    // The file is the case it stands for: a readable archive whose shared strings declare more
    // than their budget.
    const std::unique_ptr<XlsxArchive> archive = XlsxArchive::open(file.readAll());
    ASSERT_TRUE(archive);
    const auto sharedStrings = archive->openPart(u"xl/sharedStrings.xml", contactFileLimits::maxSharedStringsPartBytes);
    ASSERT_TRUE(sharedStrings);
    EXPECT_TRUE(sharedStrings->overBudget());
    EXPECT_EQ(errorOf(bomb), Kind::unreadableFile);
}

// Markup that no spreadsheet program writes, and on which the XML reader spends minutes or
// gigabytes, is refused as soon as it shows, from the part's bytes.
TEST_F(XlsxContactFileTest, RefusesMarkupNoSpreadsheetHas)
{
    QByteArray manyAttributes = "<c r=\"A1\" t=\"inlineStr\"";
    for (int i = 0; i < 300; ++i)
        manyAttributes += " a" + QByteArray::number(i) + "=\"\"";
    const QByteArray cellEnd = "><is><t>a@x.se</t></is></c>";
    const auto sheet = [](XlsxFixtureWriter &w, const QByteArray &row) {
        w.setPart(u"xl/worksheets/sheet1.xml"_s, worksheetXml("<row>" + row + "</row>"));
    };
    expectErrors({
        {"a start tag with more attributes than any program writes",
         [&](XlsxFixtureWriter &w) { sheet(w, manyAttributes + cellEnd); }, Kind::unreadableFile},
        {"a start tag longer than any program writes",
         [&](XlsxFixtureWriter &w) {
             sheet(w, "<c r=\"A1\" t=\"inlineStr\" x=\"" + QByteArray(70 * 1024, 'a') + "\"" + cellEnd);
         },
         Kind::unreadableFile},
        {"white space longer than any cell text can take",
         [&](XlsxFixtureWriter &w) { sheet(w, inlineCell("A1", u"a@x.se"_s) + QByteArray(9 << 20, ' ')); },
         Kind::unreadableFile},
        {"elements nested deeper than any program writes",
         [&](XlsxFixtureWriter &w) {
             sheet(w,
                   "<c r=\"A1\" t=\"inlineStr\">" + QByteArray("<x>").repeated(300) + QByteArray("</x>").repeated(300)
                       + "<is><t>a@x.se</t></is></c>");
         },
         Kind::unreadableFile},
        {"a long comment with markup characters is only text",
         [&](XlsxFixtureWriter &w) {
             sheet(w, "<!-- it's <b> -->" + QByteArray("<c r=\"A1\"/>").repeated(2) + manyAttributes + cellEnd);
         },
         Kind::unreadableFile},
    });

    // What programs do write still reads: quoted ">" and "/" in values, comments, CDATA,
    // processing instructions and empty elements.
    XlsxFixtureWriter writer = XlsxFixtureWriter::workbook(
        "<?mso-application progid=\"Excel.Sheet\"?><!-- it's a <comment> -->"
        "<row r=\"1\" note='a > b / c'>"
        "<c r=\"A1\" t=\"inlineStr\"><is><t><![CDATA[a@x.se]]></t></is></c><c r=\"B1\"/></row>");
    const ContactFilePreview preview = readContactFile(write(writer));
    EXPECT_EQ(preview.rows, (Rows{{u"a@x.se"_s, QString()}}));
}

// The rich-text runs of one item are joined in place, and reading stops as soon as they pass
// the cell limit, not after the last of them.
TEST(XlsxXmlPartTest, StopsJoiningRunsAtTheLengthLimit)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"a.zip"_s);
    XlsxFixtureWriter writer;
    const QByteArray piece = "<t>" + QByteArray(1000, 'a') + "</t>";
    writer.setPart(u"sst.xml"_s, "<sst><si><r>" + piece.repeated(3000) + "</r></si></sst>");
    ASSERT_TRUE(writer.writeTo(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::unique_ptr<XlsxArchive> archive = XlsxArchive::open(file.readAll());
    ASSERT_TRUE(archive);

    XlsxXmlPart xml(archive->openPart(u"sst.xml", 1 << 30));
    while (xml.readNext() && !(xml.xml().isStartElement() && xml.xml().name() == u"si")) {}
    EXPECT_FALSE(xml.readRichText(100'000));
    EXPECT_TRUE(xml.failed());
    EXPECT_LT(xml.xml().characterOffset(), 200'000) << "read on past the limit";
}

TEST(XlsxArchiveTest, StopsInflatingAtTheBudget)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"a.zip"_s);
    XlsxFixtureWriter writer;
    writer.setGeneratedPart(u"Stor.xml"_s, "<x>", 1 << 20, ' ');
    ASSERT_TRUE(writer.writeTo(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::unique_ptr<XlsxArchive> archive = XlsxArchive::open(file.readAll());
    ASSERT_TRUE(archive);
    EXPECT_TRUE(archive->hasPart(u"/stor.XML"));
    EXPECT_FALSE(archive->hasPart(u"annan.xml"));

    const auto within = archive->openPart(u"stor.xml", (1 << 20) + 3);
    ASSERT_TRUE(within);
    EXPECT_EQ(within->readAll().size(), (1 << 20) + 3);
    EXPECT_FALSE(within->failed());

    const auto beyond = archive->openPart(u"stor.xml", 4096);
    ASSERT_TRUE(beyond);
    EXPECT_LE(beyond->readAll().size(), 4096);
    EXPECT_TRUE(beyond->overBudget());
}

TEST(XlsxArchiveTest, StopsAtTheDeclaredSizeWhenAPartLiesAboutIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"a.zip"_s);
    XlsxFixtureWriter writer;
    writer.setGeneratedPart(u"stor.xml"_s, "<x>", 1 << 20, ' ');
    // Claims 100 inflated bytes in both the local header and the central directory.
    writer.declareInflatedSize(u"stor.xml"_s, 100);
    ASSERT_TRUE(writer.writeTo(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::unique_ptr<XlsxArchive> archive = XlsxArchive::open(file.readAll());
    ASSERT_TRUE(archive);

    // A budget far above the claim changes nothing: one byte past the claim ends the part.
    const auto part = archive->openPart(u"stor.xml", 1 << 20);
    ASSERT_TRUE(part);
    EXPECT_LE(part->readAll().size(), 100);
    EXPECT_TRUE(part->failed());
    EXPECT_FALSE(part->overBudget());
}

} // namespace
