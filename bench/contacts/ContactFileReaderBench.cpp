#include "XlsxFixtureWriter.h"

#include "contacts/ContactFileReader.h"
#include "contacts/ContactImportError.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

// From file to preview for a contact file of 100,000 rows and 8 columns, once as a semicolon
// CSV and once as an .xlsx with shared strings and a zero-padded customer number. Goals on the
// development machine: CSV under 0.5 s, XLSX under 1.5 s, peak memory under 600 MB for either
// (the peak_rss_mb counter: the process's high-water mark, reset before each file is read).

namespace {

// Rows in the file, the header row included: the most a worksheet may have.
constexpr int fileRowCount = 100'000;
constexpr int rowCount = fileRowCount - 1;

QStringList rowTexts(int r)
{
    const QString n = QString::number(r);
    return {u"Förnamn"_s + n,
            u"Efternamnsson"_s + n,
            u"person"_s + n + u"@example.se"_s,
            u"Företaget "_s + QString::number(r % 1000) + u" AB"_s,
            QString::number(r),
            r % 3 == 0 ? u"VD"_s : u"Säljare"_s,
            u"Ort "_s + QString::number(r % 300),
            u"070-"_s + QString::number(1'000'000 + r)};
}

const QStringList headerTexts = {u"Förnamn"_s,    u"Efternamn"_s, u"E-post"_s, u"Företag"_s,
                                 u"Kundnummer"_s, u"Titel"_s,     u"Ort"_s,    u"Telefon"_s};

QString writeCsv(const QTemporaryDir &dir)
{
    QByteArray csv = headerTexts.join(u';').toUtf8() + "\r\n";
    for (int r = 1; r <= rowCount; ++r)
        csv += rowTexts(r).join(u';').toUtf8() + "\r\n";
    const QString path = dir.filePath(u"kontakter.csv"_s);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(csv) != csv.size())
        qFatal("cannot write the CSV file");
    return path;
}

QString writeXlsx(const QTemporaryDir &dir)
{
    QStringList shared;
    QHash<QString, int> indexByText;
    const auto sharedIndex = [&](const QString &text) {
        auto found = indexByText.constFind(text);
        if (found != indexByText.constEnd())
            return *found;
        shared.append(text);
        return *indexByText.insert(text, int(shared.size() - 1));
    };
    const auto columnLetter = [](int c) { return QByteArray(1, char('A' + c)); };
    QByteArray sheet;
    for (int r = 0; r < fileRowCount; ++r) {
        const QByteArray number = QByteArray::number(r + 1);
        sheet += "<row r=\"" + number + "\">";
        const QStringList texts = r == 0 ? headerTexts : rowTexts(r);
        for (int c = 0; c < texts.size(); ++c) {
            const QByteArray reference = columnLetter(c) + number;
            if (r > 0 && c == 4)
                sheet += "<c r=\"" + reference + "\" s=\"1\"><v>" + texts.at(c).toUtf8() + "</v></c>";
            else
                sheet += "<c r=\"" + reference + "\" t=\"s\"><v>" + QByteArray::number(sharedIndex(texts.at(c)))
                    + "</v></c>";
        }
        sheet += "</row>";
    }
    const QByteArray styles =
        "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"000000\"/></numFmts>"
        "<cellXfs count=\"2\"><xf numFmtId=\"0\"/><xf numFmtId=\"164\" applyNumberFormat=\"1\"/></cellXfs></styleSheet>";
    const QString path = dir.filePath(u"kontakter.xlsx"_s);
    if (!XlsxFixtureWriter::workbook(sheet, sharedStringsXml(shared), styles).writeTo(path))
        qFatal("cannot write the XLSX file");
    return path;
}

// Linux keeps the high-water mark of the resident set; writing 5 to clear_refs resets it.
void resetPeakMemory()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

double peakMemoryMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

void readFile(benchmark::State &state, const QString &path)
{
    double peak = 0;
    for (auto _ : state) {
        resetPeakMemory();
        try {
            const ContactFilePreview preview = readContactFile(path);
            benchmark::DoNotOptimize(preview.rows.size());
            if (preview.rows.size() != rowCount)
                state.SkipWithError("wrong row count");
        } catch (const ContactImportError &error) {
            state.SkipWithError(error.description().toUtf8().constData());
            break;
        }
        peak = std::max(peak, peakMemoryMegabytes());
    }
    state.counters["peak_rss_mb"] = peak;
}

QTemporaryDir &fileFolder()
{
    static QTemporaryDir dir;
    return dir;
}

void BM_CsvFileToPreview(benchmark::State &state)
{
    static const QString path = writeCsv(fileFolder());
    readFile(state, path);
}

void BM_XlsxFileToPreview(benchmark::State &state)
{
    static const QString path = writeXlsx(fileFolder());
    readFile(state, path);
}

// Small hostile files that once kept the reader busy for minutes or took gigabytes before they
// were refused. Each must be refused in well under 2 s and 200 MB of peak memory; a part that
// inflates past its declared size in under 1 s and 100 MB.
QString writeHostileXlsx(const QTemporaryDir &dir, int which)
{
    XlsxFixtureWriter writer =
        XlsxFixtureWriter::workbook("<row><c r=\"A1\" t=\"s\"><v>0</v></c></row>", sharedStringsXml({u"x"_s}));
    QByteArray tag = "<c r=\"A1\"";
    switch (which) {
    case 0: // rich-text pieces of one shared string
        writer.setPart(u"xl/sharedStrings.xml"_s,
                       "<sst><si><r>" + QByteArray("<t>aaaaaaaaaa</t>").repeated(3'000'000) + "</r></si></sst>");
        break;
    case 1: // attributes of one start tag
        for (int i = 0; i < 30'000; ++i)
            tag += " a" + QByteArray::number(i) + "=\"\"";
        writer.setPart(u"xl/worksheets/sheet1.xml"_s, worksheetXml("<row>" + tag + "/></row>"));
        break;
    case 2: // one text node of 250 MB
        writer.setGeneratedPart(u"xl/sharedStrings.xml"_s, "<sst><si><t>", 250'000'000, 'a');
        break;
    case 3: // elements nested a million deep
        writer.setPart(u"xl/worksheets/sheet1.xml"_s,
                       "<worksheet><sheetData><row><c>" + QByteArray("<x>").repeated(1'000'000));
        break;
    case 4: // a worksheet that declares 4 KB and inflates to 512 MB
        writer.setGeneratedPart(u"xl/worksheets/sheet1.xml"_s, worksheetXml("<row/>").chopped(12), qint64(512) << 20,
                                ' ', "</worksheet>");
        writer.declareInflatedSize(u"xl/worksheets/sheet1.xml"_s, 4096);
        break;
    }
    const QString path = dir.filePath(u"hostile-"_s + QString::number(which) + u".xlsx"_s);
    writer.writeTo(path);
    return path;
}

void BM_RefuseHostileXlsx(benchmark::State &state)
{
    const QString path = writeHostileXlsx(fileFolder(), int(state.range(0)));
    const char *labels[] = {"rich-text pieces", "attributes", "long text node", "deep nesting",
                            "past its declared size"};
    state.SetLabel(labels[state.range(0)]);
    double peak = 0;
    for (auto _ : state) {
        resetPeakMemory();
        try {
            readContactFile(path);
            state.SkipWithError("read");
        } catch (const ContactImportError &error) {
            benchmark::DoNotOptimize(error.kind());
        }
        peak = std::max(peak, peakMemoryMegabytes());
    }
    state.counters["peak_rss_mb"] = peak;
}

} // namespace

BENCHMARK(BM_CsvFileToPreview)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_XlsxFileToPreview)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RefuseHostileXlsx)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
