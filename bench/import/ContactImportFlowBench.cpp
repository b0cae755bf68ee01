// A generated contact file of 10,000 rows, as CSV and as XLSX, imported through the contact
// library's flow over a real store: how long the read (file to mapping sheet) and the build
// (mapping to stored contacts) take, how long the GUI thread is busy at a stretch while the read
// and the build run in the background, and how long the merge into the register holds the GUI
// thread. Goal: the merge well under a second.
//
//     bench_contact_import_flow [rows]

#include "../support/ProcessFigures.h"
#include "ContactImportTestSupport.h"
#include "GeneratedContactFile.h"
#include "XlsxFixtureWriter.h"

#include "foundation/Localization.h"
#include "foundation/SettingsStore.h"
#include "platform/Announcer.h"
#include "platform/Clock.h"
#include "store/CampaignStore.h"
#include "store/ContactLibraryDocument.h"
#include "views/contacts/ContactLibraryModels.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

constexpr int fileColumns = 6;

QString writeGeneratedCsv(const QString &path, int rows)
{
    QByteArray text = bench::generatedContactHeaders(fileColumns).join(u';').toUtf8() + '\n';
    for (int row = 1; row <= rows; ++row)
        text += bench::generatedContactRow(row, fileColumns).join(u';').toUtf8() + '\n';
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        qFatal("cannot write the CSV file");
    return path;
}

QString writeGeneratedXlsx(const QString &path, int rows)
{
    QByteArray sheet;
    for (int row = 0; row <= rows; ++row) {
        const QStringList texts =
            row == 0 ? bench::generatedContactHeaders(fileColumns) : bench::generatedContactRow(row, fileColumns);
        sheet += "<row r=\"" + QByteArray::number(row + 1) + "\">";
        for (qsizetype c = 0; c < texts.size(); ++c) {
            sheet += "<c r=\"" + QByteArray(1, char('A' + c)) + QByteArray::number(row + 1)
                + "\" t=\"inlineStr\"><is><t>" + texts.at(c).toUtf8() + "</t></is></c>";
        }
        sheet += "</row>";
    }
    if (!XlsxFixtureWriter::workbook(sheet).writeTo(path))
        qFatal("cannot write the XLSX file");
    return path;
}

// Turns the event loop until the flow leaves `state`; the longest stretch the GUI thread was busy.
double waitWhile(ContactImportFlow &flow, ContactImportFlow::State state)
{
    double longest = 0;
    while (flow.state() == state) {
        const double start = bench::threadCpuSeconds();
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        longest = std::max(longest, bench::threadCpuSeconds() - start);
    }
    return longest;
}

void measure(const QString &kind, const QString &path)
{
    QTemporaryDir folder;
    VirtualClock clock;
    const std::shared_ptr<SettingsStore> settings = SettingsStore::inMemory();
    CampaignStore store(folder.path(), settings, clock, LocalizationBundle::main());
    Announcer announcer;
    ContactLibraryDocument document(store);
    ContactLibraryModels library({.document = document, .settings = *settings, .clock = clock, .announcer = announcer});
    RecordingImportSheets sheets;
    ContactImportFlow flow({.document = document,
                            .selection = library.selection(),
                            .library = library.library(),
                            .announcer = announcer,
                            .sheets = sheets});

    QElapsedTimer wall;
    wall.start();
    flow.start(path);
    const double readStall = waitWhile(flow, ContactImportFlow::State::parsing);
    const qint64 readMs = wall.restart();
    if (flow.state() != ContactImportFlow::State::mapping)
        qFatal("the file was not read");
    const ContactMappingSheetRequest sheet = sheets.mappingSheets.constLast();
    sheet.importContacts(sheet.pending.preview, sheet.pending.mapping);
    const double buildStall = waitWhile(flow, ContactImportFlow::State::building);
    const qint64 buildMs = wall.elapsed();
    if (!flow.importOutcome())
        qFatal("nothing was imported");

    // The merge alone, into a second list: the part of the build that runs on the GUI thread.
    const ContactImportResult result = makeContactImportResult(sheet.pending.preview, sheet.pending.mapping);
    library.selection().selectList(std::nullopt);
    const double mergeStart = bench::threadCpuSeconds();
    flow.applyImportResult(result);
    const double merge = bench::threadCpuSeconds() - mergeStart;

    std::printf("%s %lld rows: read %lld ms (GUI thread at most %.1f ms at a stretch); build and store %lld ms "
                "(GUI thread at most %.1f ms); merge on the GUI thread %.0f ms (%lld contacts updated)\n",
                qPrintable(kind), qlonglong(sheet.pending.preview.rows.size()), qlonglong(readMs), readStall * 1000,
                qlonglong(buildMs), buildStall * 1000, merge * 1000, qlonglong(flow.importOutcome()->existingContacts));
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = argc > 1 ? QByteArray(argv[1]).toInt() : 10000;
    QTemporaryDir files;
    measure(u"CSV "_s, writeGeneratedCsv(files.filePath(u"kunder.csv"_s), rows));
    measure(u"XLSX"_s, writeGeneratedXlsx(files.filePath(u"kunder.xlsx"_s), rows));
    std::printf("load average %s\n", bench::loadAverage().constData());
    return 0;
}
