/*
 * Takes text contact files through the steps of reading them: bytes to text, text to a delimiter
 * and a table of cells, and files on disk to a preview or an error kind. Tables of cases pin down
 * the rules of each step. A slow, plain parser written here serves as a reference, and random
 * texts must give the same table from it and from the real one. The file tests write into a
 * temporary folder through a shared fixture and read back by path.
 */
#include "ContactFileTestSupport.h"

#include "contacts/ContactColumnMapping.h"
#include "contacts/ContactFilePreview.h"
#include "contacts/ContactFileReader.h"
#include "contacts/ContactImportError.h"
#include "contacts/DelimitedText.h"
#include "contacts/TextContactFileDecoder.h"
#include "foundation/TextRules.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

using Rows = QList<QStringList>;

// The bytes carry no byte-order mark, so cases that need one put it in front themselves. The
// return type matters too: it turns the encoder's lazy result into bytes while the encoder still
// exists.
QByteArray utf16(const QString &text, QStringConverter::Encoding encoding)
{
    QStringEncoder encoder(encoding, QStringConverter::Flag::Stateless);
    return encoder.encode(text);
}

TEST(TextContactFileDecoderTest, DecodesTheEncodingsContactFilesComeIn)
{
    const QString swedish = u"Förnamn;Efternamn;E-post\nÅsa;Öberg;asa@example.se\n"_s;
    struct Case
    {
        const char *name;
        QByteArray bytes;
        std::optional<QString> expected;
    };
    // No value means the bytes were refused, which differs from the empty text that an empty file
    // gives. Bytes with a zero inside are built with an explicit length, since a plain literal
    // would end at the zero. In the surrogate case the last two bytes, 00 D8, are U+D800 in
    // little-endian order with no second half after it.
    const Case cases[] = {
        {"UTF-8", swedish.toUtf8(), swedish},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + swedish.toUtf8(), swedish},
        {"Windows-1252 is not valid UTF-8", "F\xF6rnamn;\x80;\x85", u"Förnamn;€;…"_s},
        {"bytes Windows-1252 leaves undefined are read as ISO 8859-1", "a\x81\xE5", u"a\u0081å"_s},
        {"UTF-16LE with its mark", "\xFF\xFE" + utf16(swedish, QStringConverter::Utf16LE), swedish},
        {"UTF-16BE with its mark", "\xFE\xFF" + utf16(swedish, QStringConverter::Utf16BE), swedish},
        {"UTF-16LE without a mark", utf16(swedish, QStringConverter::Utf16LE), swedish},
        {"UTF-16BE without a mark", utf16(swedish, QStringConverter::Utf16BE), swedish},
        {"UTF-16 with a mark and an odd length", "\xFF\xFE" + utf16(u"ab"_s, QStringConverter::Utf16LE) + "c",
         std::nullopt},
        {"UTF-16 without a mark cut short by one byte", utf16(swedish, QStringConverter::Utf16LE).chopped(1),
         std::nullopt},
        {"a stray zero byte in an 8-bit file", QByteArray("abc\0de;f", 8), std::nullopt},
        {"U+0000 inside UTF-16", "\xFF\xFE" + utf16(u"a"_s, QStringConverter::Utf16LE) + QByteArray(2, '\0'),
         std::nullopt},
        {"a lone surrogate inside UTF-16", "\xFF\xFE" + QByteArray("a\0\x00\xD8", 4), std::nullopt},
        {"empty", QByteArray(), u""_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decodeContactFileText(c.bytes), c.expected);
    }
}

TEST(DelimitedTextTest, DetectsTheDelimiterOfTheFirstRecord)
{
    struct Case
    {
        const char *name;
        QString text;
        QChar expected;
    };
    // Only the first record counts. In the first case it holds two semicolons and one comma, and
    // the four commas on the next line change nothing. The ties fix the order of preference as
    // semicolon, comma, tab, and the semicolon is also the answer when no candidate occurs.
    const Case cases[] = {
        {"two semicolons beat one comma", u"a;b,c;d\nx,y,z,w,v"_s, u';'},
        {"commas inside quotes do not count", u"\"a,b,c\";d;e,f\n"_s, u';'},
        {"a quoted line end keeps the record going", u"\"a\nb\",c,d\nx;y;z;w"_s, u','},
        {"tabs", u"a\tb\tc,d"_s, u'\t'},
        {"a tie of semicolon and comma", u"a;b,c"_s, u';'},
        {"a tie of comma and tab", u"a,b\tc"_s, u','},
        {"no candidate at all", u"abc\nd;e"_s, u';'},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(detectDelimiter(c.text), c.expected);
    }
}

TEST(DelimitedTextTest, SplitsRowsAndQuotedCells)
{
    struct Case
    {
        const char *name;
        QString text;
        Rows expected;
    };
    // A line feed closes a row, so the four in the blank-line case give four rows, two of them
    // with one empty cell. A quote may also open in the middle of a cell: after ab it opens, c;d
    // is taken literally, it closes, and e joins on to give abc;de.
    const Case cases[] = {
        {"empty text", u""_s, {}},
        {"a final line end adds no row", u"a;b\nc\n"_s, {{u"a"_s, u"b"_s}, {u"c"_s}}},
        {"a blank line is one empty cell", u"a\n\nb\n\n"_s, {{u"a"_s}, {u""_s}, {u"b"_s}, {u""_s}}},
        {"a quoted delimiter, line end and doubled quote",
         u"\"x;y\nz \"\"q\"\"\";2\n"_s,
         {{u"x;y\nz \"q\""_s, u"2"_s}}},
        {"a quote inside an unquoted cell opens a stretch", u"ab\"c;d\"e;f"_s, {{u"abc;de"_s, u"f"_s}}},
        {"an unclosed quote runs to the end", u"a;\"b\nc;d\n"_s, {{u"a"_s, u"b\nc;d\n"_s}}},
        {"cells are not trimmed", u" a ; b \n"_s, {{u" a "_s, u" b "_s}}},
        {"empty cells at both ends", u";a;"_s, {{u""_s, u"a"_s, u""_s}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parseDelimitedRows(c.text, u';'), c.expected);
    }
}

TEST(DelimitedTextTest, ReadsEveryLineEndAsALineFeed)
{
    const QString lf = u"a;b\n\"c\nd\";e\n"_s;
    // The line ends inside the quoted cell are converted as well, so c and d are joined by a
    // single line feed in each variant.
    EXPECT_EQ(parseDelimitedRows(u"a;b\r\n\"c\r\nd\";e\r\n"_s, u';'), parseDelimitedRows(lf, u';'));
    EXPECT_EQ(parseDelimitedRows(u"a;b\r\"c\rd\";e\r"_s, u';'), parseDelimitedRows(lf, u';'));
    // The first carriage return stands alone and ends the row of a. The second forms one line end
    // with the line feed, which leaves one empty row between a and b.
    EXPECT_EQ(parseDelimitedRows(u"a\r\r\nb"_s, u';'), (Rows{{u"a"_s}, {u""_s}, {u"b"_s}}));
    // A lone carriage return must end the first record here too; otherwise the three semicolons
    // after it would outvote the comma.
    EXPECT_EQ(detectDelimiter(u"a,b\r;;;"_s), u',');
}

// The rules read one character at a time, as plainly as they can be written: the readers above
// skip ahead and move blocks, and must give the same tables.
QString lineEndsOneByOne(const QString &text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r') {
            out.append(text[i]);
            continue;
        }
        out.append(u'\n');
        // Steps over the line feed of a CR LF pair, whose line end is already written. The bound
        // check comes first because a carriage return may be the last character.
        if (i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
    }
    return out;
}

// Expects line feeds as the only line ends, so callers pass the text through lineEndsOneByOne
// first; a carriage return would end up in a cell.
Rows rowsOneByOne(const QString &text, QChar delimiter)
{
    Rows rows;
    QStringList row;
    QString cell;
    bool inQuotes = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"') {
            // A doubled quote stands for one quote only inside a quoted stretch. Outside, the
            // first opens a stretch and the second closes it, adding nothing to the cell.
            if (inQuotes && i + 1 < text.size() && text[i + 1] == u'"') {
                cell.append(c);
                ++i;
            } else {
                inQuotes = !inQuotes;
            }
        } else if (!inQuotes && (c == delimiter || c == u'\n')) {
            // Moves the finished cell into the row and leaves an empty one behind, so a delimiter
            // straight after another yields an empty cell.
            row.append(std::exchange(cell, QString()));
            if (c == u'\n')
                rows.append(std::exchange(row, QStringList()));
        } else {
            cell.append(c);
        }
    }
    // Picks up a last row that has no line feed. For "a;" the row already holds a, so the empty
    // cell after it is kept. After a final line feed both are empty and no row is added, and the
    // same holds for a text of just two quotes.
    if (!cell.isEmpty() || !row.isEmpty()) {
        row.append(cell);
        rows.append(row);
    }
    return rows;
}

// Removes every byte order mark, then trims.
QString cleanedOneByOne(const QString &cell)
{
    QString withoutMarks = cell;
    // Marks go before trimming, so that blanks standing behind a leading mark reach the edge of
    // the cell, where they can be trimmed.
    withoutMarks.remove(QChar(0xFEFF));
    return trimmed(withoutMarks);
}

TEST(DelimitedTextTest, ReadsRandomTextsLikeTheRulesOneCharacterAtATime)
{
    // Every character that means something, its neighbours in code order, and some that do not.
    const QString alphabet = u"\"\";;,,\t\r\r\n\n  !#:<aZå\u00A7\u00A0\u2028\uFEFF\u3000山"_s;
    // The section sign lies outside ASCII and is in the alphabet as well, so splitting is also
    // tried with a delimiter of that kind.
    const QChar delimiters[] = {u';', u',', u'\t', u'\u00A7'};
    // The fixed seed gives the same texts on each run, so a round that fails can be repeated.
    QRandomGenerator random(20260117);
    for (int round = 0; round < 2000; ++round) {
        QString text;
        // From 0 to 59 steps, so empty texts come up as well. A step that adds a surrogate pair
        // counts once but adds two UTF-16 units.
        const int length = int(random.bounded(60));
        for (int i = 0; i < length; ++i) {
            if (random.bounded(12) == 0)
                text += u"😀"_s; // a surrogate pair
            else
                text += alphabet[random.bounded(alphabet.size())];
        }
        // Drawn without regard to what detectDelimiter would say, so rows are also split at
        // characters the text hardly uses.
        const QChar delimiter = delimiters[random.bounded(4)];
        SCOPED_TRACE(testing::Message() << "round " << round << ": " << text.toStdString());
        const QString lineFeeds = lineEndsOneByOne(text);
        // Detection must not depend on which kind of line end the text uses.
        ASSERT_EQ(detectDelimiter(text), detectDelimiter(lineFeeds));
        const Rows rows = parseDelimitedRows(text, delimiter).toLists();
        // The real parser got the raw text and the reference got the converted one, so this checks
        // the handling of line ends along with the splitting.
        ASSERT_EQ(rows, rowsOneByOne(lineFeeds, delimiter));
        // Shared by the cells of a round on purpose: whatever one cell leaves in it must not show
        // in the next result. The result is copied to a string before the storage is used again.
        QString storage;
        for (const QStringList &row : rows) {
            for (const QString &cell : row) {
                ASSERT_EQ(cleanedCell(cell), cleanedOneByOne(cell));
                ASSERT_EQ(cleanedCell(QStringView(cell), storage).toString(), cleanedOneByOne(cell));
            }
        }
    }
}

TEST(DelimitedTextTest, GivesUpAtTheFirstCellPastALimit)
{
    using Kind = ContactImportError::Kind;
    // Sets the cell bound alone and leaves the other limits at their defaults, so a case fails for
    // one reason.
    const auto cells = [](qsizetype count) {
        DelimitedTextLimits limits;
        limits.maxCells = count;
        return limits;
    };
    DelimitedTextLimits columns;
    columns.maxColumns = 3;
    DelimitedTextLimits length;
    length.maxCellLength = 4;
    // The cell bound is held against the padded table. In the blank-line case four rows hold six
    // cells as written, but padded to three columns they make twelve, past the nine allowed. In
    // the unclosed-quote case the cell swallows the rest of the text, eight characters, and passes
    // the limit of four.
    const struct
    {
        const char *name;
        QString text;
        DelimitedTextLimits limits;
        std::optional<Kind> error;
    } cases[] = {
        {"cells within the limit", u"a;b\nc;d\n"_s, cells(4), std::nullopt},
        {"a row more", u"a;b\nc;d\ne\n"_s, cells(4), Kind::unreadableFile},
        // One endless line is caught before it ends.
        {"one endless line", QString(100, u';'), cells(10), Kind::unreadableFile},
        // Blank lines count as rows: padded they would be as wide as the widest.
        {"blank lines", u"a;b;c\n\n\n\n"_s, cells(9), Kind::unreadableFile},
        // As a worksheet with a cell past its last column, wherever the wide row lies.
        {"as many columns as allowed", u"a;b;c\nd\n"_s, columns, std::nullopt},
        {"a wide row below", u"a;b;c\nd;e;f;g\nh\n"_s, columns, Kind::excelSheetTooLarge},
        {"empty cells at the end count", u"a;b;c;\n"_s, columns, Kind::excelSheetTooLarge},
        {"a cell as long as allowed", u"abcd;\"e\"\"f\"\n"_s, length, std::nullopt},
        {"a cell longer", u"a;abcde\n"_s, length, Kind::unreadableFile},
        {"a quote never closed", u"a;\"bcd\ne;f\n"_s, length, Kind::unreadableFile},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            parseDelimitedRows(c.text, u';', c.limits);
            // Reached only when parsing did not throw, so a case that expects an error fails here.
            EXPECT_FALSE(c.error);
        } catch (const ContactImportError &error) {
            // A throw in a case that expects none fails as well, because a kind never equals an
            // empty optional.
            EXPECT_EQ(error.kind(), c.error);
        }
    }
}

class TextContactFileReaderTest : public ::testing::Test
{
protected:
    // Uses EXPECT because the ASSERT macros cannot stand in a function that returns a value. The
    // file is closed, and its bytes flushed, when it goes out of scope, so the reader sees the
    // full content.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    static ContactImportError::Kind errorOf(const QString &path) { return contactFileError(path); }

    // Each test gets its own fixture and so its own folder, which is removed with its files when
    // the test ends.
    QTemporaryDir m_dir;
};

TEST_F(TextContactFileReaderTest, ReadsRealWorldTextFiles)
{
    struct Case
    {
        const char *name;
        QString fileName;
        QByteArray bytes;
        QStringList headers;
        Rows rows;
    };
    // The header line of the TSV case has two semicolons and one tab, so counting would choose the
    // semicolon. The expected split at the tab shows that the extension decides there, in capitals
    // too. The literal of the first case is broken after \xD6 because the letters b and e would
    // otherwise be read as more hex digits.
    const Case cases[] = {
        {"Excel's semicolon CSV in Windows-1252 with CR LF",
         u"kunder.csv"_s,
         "F\xF6rnamn;Efternamn;E-post\r\n\xC5sa;\xD6"
         "berg;asa@example.se\r\n",
         {u"Förnamn"_s, u"Efternamn"_s, u"E-post"_s},
         {{u"Åsa"_s, u"Öberg"_s, u"asa@example.se"_s}}},
        {"UTF-16LE TSV without a mark",
         u"lista.TSV"_s,
         utf16(u"Namn\tE-post;x;y\nBo\tbo@example.se\n"_s, QStringConverter::Utf16LE),
         {u"Namn"_s, u"E-post;x;y"_s},
         {{u"Bo"_s, u"bo@example.se"_s}}},
        {"UTF-8 with a mark before a quoted header",
         u"a.txt"_s,
         "\xEF\xBB\xBF\"E-post\",Namn\r\"bo@example.se\",\"Bo, \"\"B\"\"\nx\"\r",
         {u"E-post"_s, u"Namn"_s},
         {{u"bo@example.se"_s, u"Bo, \"B\"\nx"_s}}},
        {"a header-less file",
         u"b.csv"_s,
         "Anna,anna@example.se\nBo,bo@example.se\n",
         {u"Kolumn 1"_s, u"Kolumn 2"_s},
         {{u"Anna"_s, u"anna@example.se"_s}, {u"Bo"_s, u"bo@example.se"_s}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ContactFilePreview preview = readContactFile(write(c.fileName, c.bytes));
        EXPECT_EQ(preview.headers, c.headers);
        EXPECT_EQ(preview.rows, c.rows);
        EXPECT_EQ(preview.emptyRowCount, 0);
    }
}

TEST_F(TextContactFileReaderTest, FindsTheEmailColumnOfAHeaderlessFileByContent)
{
    const ContactFilePreview preview =
        readContactFile(write(u"c.csv"_s, "Anna;Lund;anna@example.se\nBo;Malm\xF6;bo@example.se\n\n"));
    EXPECT_FALSE(preview.firstRowContainsHeaders);
    // The last line end ends the last row; the blank line before it is one dropped row.
    EXPECT_EQ(preview.emptyRowCount, 1);
    // The headers of such a file are made up and name nothing, so the addresses in the rows have
    // to give the column away. Columns count from zero, which makes 2 the third.
    EXPECT_EQ(suggestedColumnMapping(preview.headers, preview.rows, false).emailColumn, 2);
}

TEST_F(TextContactFileReaderTest, RefusesWhatItCannotRead)
{
    using Kind = ContactImportError::Kind;
    struct Case
    {
        const char *name;
        QString fileName;
        QByteArray bytes;
        Kind expected;
    };
    // The first four cases are refused although their content is a mere stub. In the column case
    // 256 semicolons separate 257 cells, one more than the 256 that the test further down accepts.
    const Case cases[] = {
        {"legacy Excel", u"gammal.xls"_s, "\xD0\xCF\x11\xE0", Kind::unsupportedLegacyExcel},
        {"macro workbook", u"m.XLSM"_s, "PK", Kind::unsupportedLegacyExcel},
        {"numbers", u"k.numbers"_s, "x", Kind::unsupportedFormat},
        {"no extension", u"kontakter"_s, "a,b", Kind::unsupportedFormat},
        {"undecodable", u"z.csv"_s, QByteArray("a\0b", 3), Kind::unreadableFile},
        {"empty", u"e.csv"_s, QByteArray(), Kind::emptyFile},
        {"blank lines only", u"f.txt"_s, "\r\n \r\n;;\r\n", Kind::emptyFile},
        // 20,000 rows padded to 201 columns: twenty kilobytes that would become four million cells.
        // The bound is ours; a text file has no sheet to be too large.
        {"too many cells", u"g.csv"_s, QByteArray(200, ';') + QByteArray(20000, '\n'), Kind::unreadableFile},
        // Columns are bound as a worksheet's are, with the same message.
        {"a column past the last", u"h.csv"_s, "E-post" + QByteArray(256, ';') + "\nx\n", Kind::excelSheetTooLarge},
        {"a cell past the longest", u"i.txt"_s, "E-post\n\"" + QByteArray(1024 * 1024 + 1, 'x') + "\"\n",
         Kind::unreadableFile},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(errorOf(write(c.fileName, c.bytes)), c.expected);
    }
    // This file was never written: a missing file reports the same kind as one that cannot be
    // decoded.
    EXPECT_EQ(errorOf(m_dir.filePath(u"saknas.csv"_s)), Kind::unreadableFile);

    // As wide as a worksheet may be, with a cell as long as one of its cells may be, is read.
    const ContactFilePreview widest = readContactFile(
        write(u"j.csv"_s, "E-post" + QByteArray(255, ';') + "\na@example.se;" + QByteArray(1024 * 1024, 'x') + "\n"));
    EXPECT_EQ(widest.headers.size(), 256);
    EXPECT_EQ(widest.rows.at(0).at(1).size(), 1024 * 1024);

    // Refused by its size before a byte is read (the file is sparse), as a file we cannot read.
    const QString huge = write(u"stor.csv"_s, "E-post\n");
    // One byte more than 64 MiB. Growing the file this way writes no data, which keeps the test
    // quick.
    ASSERT_TRUE(QFile::resize(huge, (64 << 20) + 1));
    EXPECT_EQ(errorOf(huge), Kind::unreadableFile);
}

TEST_F(TextContactFileReaderTest, ReadsRegularFilesOnly)
{
    // A named pipe would block a plain read forever and a folder has no content.
    const QString pipe = m_dir.filePath(u"pipe.csv"_s);
    // Has to stop the test on failure: without the pipe the path would not exist, which gives the
    // same error kind, and the check below would pass for the wrong reason.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_EQ(errorOf(pipe), ContactImportError::Kind::unreadableFile);
    const QString folder = m_dir.filePath(u"mapp.csv"_s);
    ASSERT_TRUE(QDir().mkdir(folder));
    EXPECT_EQ(errorOf(folder), ContactImportError::Kind::unreadableFile);
}

} // namespace
