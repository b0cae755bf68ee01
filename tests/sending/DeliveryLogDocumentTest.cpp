#include "sending/DeliveryLogDocument.h"
#include "foundation/Localization.h"
#include "support/InterfaceLanguage.h"
#include "support/InterfaceTable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

// 2025-03-04T09:15:00Z
constexpr double morningUnixSeconds = 1741079700.0;

DeliveryLogEntry entryAt(double unixSeconds)
{
    DeliveryLogEntry entry;
    entry.date = Timestamp::fromUnixSeconds(unixSeconds);
    entry.recipientName = u"Anna Berg"_s;
    entry.recipientEmail = u"anna@example.com"_s;
    entry.senderAddress = u"info@example.com"_s;
    entry.variantName = u"A"_s;
    entry.subject = u"Välkommen"_s;
    entry.status = DeliveryLogStatus::sent;
    entry.recipientID = QUuid::createUuid();
    return entry;
}

DeliveryLogEntry entry()
{
    return entryAt(morningUnixSeconds);
}

template<typename Change>
QList<DeliveryLogEntry> oneEntry(Change change)
{
    DeliveryLogEntry changed = entry();
    change(changed);
    return {changed};
}

QByteArray fixture(const QString &name)
{
    QFile file(QStringLiteral(KESTRELAY_FIXTURES_DIR "/csv/") + name + u".csv"_s);
    if (!file.open(QIODevice::ReadOnly))
        return "missing fixture "_ba + name.toUtf8();
    return file.readAll();
}

// The first line where the bytes differ, so a failure shows the row instead of two blobs.
QString firstDifference(const QByteArray &actual, const QByteArray &expected)
{
    const QList<QByteArray> a = actual.split('\n');
    const QList<QByteArray> e = expected.split('\n');
    for (qsizetype i = 0; i < std::max(a.size(), e.size()); ++i) {
        const QByteArray left = a.value(i, "<none>"_ba);
        const QByteArray right = e.value(i, "<none>"_ba);
        if (left != right)
            return u"line %1: got \"%2\", expected \"%3\""_s.arg(i + 1).arg(QString::fromUtf8(left),
                                                                            QString::fromUtf8(right));
    }
    return QString();
}

struct GoldenCase
{
    const char *name;
    QList<DeliveryLogEntry> entries;
};

std::vector<GoldenCase> goldenCases()
{
    return {
        {"empty-log", {}},
        {"message-absent", {entry()}},
        {"semicolon-in-subject", oneEntry([](auto &e) { e.subject = u"Pris; nytt"_s; })},
        {"quote-in-subject", oneEntry([](auto &e) { e.subject = u"Säg \"hej\""_s; })},
        {"line-break-in-message", oneEntry([](auto &e) {
             e.status = DeliveryLogStatus::failed;
             e.message = u"Mail svarade inte\nFörsök igen"_s;
         })},
        {"comma-in-name", oneEntry([](auto &e) { e.recipientName = u"Berg, Anna"_s; })},
        // B was logged first although it is the later one: the log's order is kept.
        {"log-order-kept",
         [] {
             DeliveryLogEntry later = entryAt(morningUnixSeconds + 45 * 60);
             later.recipientName = u"B"_s;
             DeliveryLogEntry earlier = entryAt(morningUnixSeconds - 15 * 60);
             earlier.recipientName = u"A"_s;
             return QList<DeliveryLogEntry>{later, earlier};
         }()},
        {"manual-confirmation", oneEntry([](auto &e) { e.status = DeliveryLogStatus::manualSent; })},
        {"formula-equals", oneEntry([](auto &e) { e.subject = u"=SUM(A1)"_s; })},
        {"formula-minus", oneEntry([](auto &e) { e.recipientName = u"-1"_s; })},
        {"formula-plus", oneEntry([](auto &e) { e.recipientEmail = u"+46701234567"_s; })},
        {"formula-at", oneEntry([](auto &e) { e.variantName = u"@x"_s; })},
        {"formula-tab", oneEntry([](auto &e) {
             e.status = DeliveryLogStatus::failed;
             e.message = u"\tcmd"_s;
         })},
        // The prefix comes first, then the carriage return makes the field quoted; the "=" starts a
        // line for a program that splits lines before it looks at quotes.
        {"formula-carriage-return", oneEntry([](auto &e) {
             e.status = DeliveryLogStatus::failed;
             e.message = u"\r=1"_s;
         })},
        {"fraction-of-a-second", {entryAt(morningUnixSeconds + 0.9)}},
    };
}

class DeliveryLogCsvTest : public ::testing::Test
{
protected:
    // The header and status titles are interface texts: the golden files hold the Swedish ones.
    test::InterfaceLanguage language{u"sv"_s};
};

} // namespace

TEST_F(DeliveryLogCsvTest, WritesTheGoldenFiles)
{
    for (const GoldenCase &c : goldenCases()) {
        SCOPED_TRACE(c.name);
        const QByteArray actual = DeliveryLogDocument::csvData(c.entries);
        const QByteArray expected = fixture(QString::fromUtf8(c.name));
        EXPECT_EQ(actual, expected) << firstDifference(actual, expected).toStdString();
    }
}

// The cells a spreadsheet makes of the file when told to split at `delimiter`: RFC 4180, where a
// quote only opens a field at the start of a cell, and text after a closing quote joins the cell.
QList<QStringList> spreadsheetCells(const QByteArray &csv, QChar delimiter)
{
    const QString text = QString::fromUtf8(csv).mid(1); // the byte-order mark
    QList<QStringList> rows{{QString()}};
    bool quoted = false;
    bool cellStart = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
                rows.last().last() += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                rows.last().last() += c;
            }
            continue;
        }
        if (c == u'"' && cellStart) {
            quoted = true;
            cellStart = false;
        } else if (c == delimiter) {
            rows.last().append(QString());
            cellStart = true;
        } else if (c == u'\n' || c == u'\r') {
            rows.append({QString()});
            cellStart = true;
        } else {
            rows.last().last() += c;
            cellStart = false;
        }
    }
    return rows;
}

// Blanks and quotes an import may drop before it looks at the first character.
bool readAsFormula(const QString &cell)
{
    qsizetype i = 0;
    while (i < cell.size() && (cell.at(i) == u' ' || cell.at(i) == u'"'))
        ++i;
    return i < cell.size() && QStringView(u"=+-@").contains(cell.at(i));
}

TEST_F(DeliveryLogCsvTest, NoCellBecomesAFormulaWhateverTheDelimiter)
{
    // Names and subjects come from contact files: each text goes into every outside field.
    const QString hostile[] = {
        u"=HYPERLINK(\"http://x\")"_s,
        u"Berg, =1+1"_s,
        u"Berg,=1+1"_s,
        u"Berg,+46 70"_s,
        u"Berg,-2"_s,
        u"Berg,@SUM(A1)"_s,
        u"Berg, \"=1\""_s,
        u"Berg;=1"_s,
        u"Berg; @x"_s,
        u"Berg\t=1"_s,
        u"Berg\t-1"_s,
        u"\t=1"_s,
        u"\r\n+1"_s,
        u"Berg\n=1"_s,
        u"Berg\r@x"_s,
        u"\"=1\""_s,
        u" -1"_s,
        u"a,b;c\td,=e"_s,
        u"Berg,\"\"=1"_s,
        u"Säg \"hej\", =2"_s,
    };
    QList<DeliveryLogEntry> entries;
    for (const QString &text : hostile) {
        entries.append(oneEntry([&](DeliveryLogEntry &e) {
            e.recipientName = text;
            e.recipientEmail = text;
            e.senderAddress = text;
            e.variantName = text;
            e.subject = text;
            e.message = text;
        }));
    }
    const QByteArray csv = DeliveryLogDocument::csvData(entries);
    for (const QChar delimiter : {u';', u',', u'\t'}) {
        SCOPED_TRACE(delimiter == u'\t' ? std::string("tab") : QString(delimiter).toStdString());
        for (const QStringList &row : spreadsheetCells(csv, delimiter)) {
            for (const QString &cell : row)
                EXPECT_FALSE(readAsFormula(cell)) << cell.toStdString();
        }
    }
    // Split where the file means it to be, each field is its text with at most a "'" added at the
    // places a cell could begin.
    const QList<QStringList> rows = spreadsheetCells(csv, u';');
    qsizetype row = 1;
    for (const QString &text : hostile) {
        SCOPED_TRACE(text.toStdString());
        // A field with line breaks spans rows in this simple reader only when it is not quoted;
        // every such field is quoted, so each entry is one row of eight fields.
        ASSERT_LT(row, rows.size());
        ASSERT_EQ(rows.at(row).size(), 8);
        QString subject = rows.at(row).at(6);
        EXPECT_EQ(subject.remove(u'\''), text);
        ++row;
    }
}

TEST_F(DeliveryLogCsvTest, HeaderAndStatusFollowTheInterfaceLanguage)
{
    language.switchTo(u"en"_s);
    const QByteArray csv =
        DeliveryLogDocument::csvData(oneEntry([](auto &e) { e.status = DeliveryLogStatus::manualSent; }));
    const QList<QByteArray> lines = csv.split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines.at(0), "\xEF\xBB\xBFTime;Status;Recipients;Email;Sender;Variant;Subject;Message"_ba);
    EXPECT_TRUE(lines.at(1).startsWith("2025-03-04T09:15:00Z;Confirmed sent manually;"_ba))
        << lines.at(1).toStdString();
}

TEST(DeliveryLogFileNameTest, ReplacesPathCharactersOnly)
{
    struct Case
    {
        QString title;
        QString expected;
    };
    const Case cases[] = {
        {u"Vårutskick"_s, u"Vårutskick – utskickslogg.csv"_s},
        {u"Kunder 2025/03: vår"_s, u"Kunder 2025-03- vår – utskickslogg.csv"_s},
        {u"a\\b.c"_s, u"a\\b.c – utskickslogg.csv"_s},
        {QString(), u" – utskickslogg.csv"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        EXPECT_EQ(DeliveryLogDocument::suggestedFileName(c.title), c.expected);
    }
    // One text with the title in it, so that a language can word and order it as it needs.
    const InterfaceTable english(u"en"_s);
    EXPECT_EQ(DeliveryLogDocument::suggestedFileName(u"Kunder 2025/03: vår"_s),
              u"Kunder 2025-03- vår – delivery log.csv"_s);
}

class DeliveryLogWriteTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QStringList files() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir m_dir;
    const DeliveryLogDocument m_document{DeliveryLogDocument::csvData({entry()})};
};

TEST_F(DeliveryLogWriteTest, ReplacesAnExistingFile)
{
    const QString target = path(u"logg.csv"_s);
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(40000, 'x'));
    old.close();

    EXPECT_EQ(m_document.write(target), std::nullopt);
    EXPECT_EQ(contents(target), m_document.data);
    EXPECT_EQ(files(), QStringList{u"logg.csv"_s});
}

TEST_F(DeliveryLogWriteTest, MissingFolderGivesAnError)
{
    const auto error = m_document.write(path(u"saknas/logg.csv"_s));
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->description().startsWith(u"Utskicksloggen kunde inte sparas: "_s));
    EXPECT_TRUE(files().isEmpty());
}

// A full disk: the file-size limit makes the flush of the buffered bytes fail, which commit()
// alone does not notice. The old file must survive whole and no temporary file may remain.
TEST_F(DeliveryLogWriteTest, FullDiskKeepsTheOldFile)
{
    const QString target = path(u"logg.csv"_s);
    const QByteArray old = "Tid;Status\n"_ba;
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(old);
    file.close();

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const auto error = m_document.write(target);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_TRUE(error.has_value());
    EXPECT_EQ(contents(target), old);
    EXPECT_EQ(files(), QStringList{u"logg.csv"_s});
}
