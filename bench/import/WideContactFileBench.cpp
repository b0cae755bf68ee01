// Contact files as wide, or with cells as long, as text files come: how soon the widest are
// refused, and how long the GUI thread is kept busy by the column mapping sheet of the widest file
// that is read. Goals: a 100,000-column file refused within a second; the sheet of the widest file
// read (and of one with a cell as long as a cell may be) with no stretch of the GUI thread over
// 100 ms, also for a keystroke in a field name.
//
// The sheet's figures are the longest stretch of GUI-thread CPU time in one go (building the sheet,
// one round of the event loop, one keystroke), beside the wall time of the same stretch. CPU time,
// so that a loaded machine still gives the thread's own share; the load average is printed first.
//
//   bench_wide_contact_file

#include "../support/ProcessFigures.h"

#include "contacts/ContactColumnMapping.h"
#include "contacts/ContactCommaSplit.h"
#include "contacts/ContactFileLimits.h"
#include "contacts/ContactFileReader.h"
#include "contacts/ContactImportError.h"
#include "views/import/ContactMappingSheet.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <functional>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

struct Stretch
{
    double cpuMs = 0;
    double wallMs = 0;

    void keepLonger(const Stretch &other)
    {
        if (other.cpuMs > cpuMs)
            *this = other;
    }
};

Stretch measured(const std::function<void()> &work)
{
    QElapsedTimer wall;
    wall.start();
    const double cpu = bench::threadCpuSeconds();
    work();
    return {(bench::threadCpuSeconds() - cpu) * 1000, double(wall.nsecsElapsed()) / 1e6};
}

// A header row of `columns` names ("E-post", then "Fält 2" …) and two rows of values; the
// second column's first value is `longValue` when one is given.
QByteArray wideFile(int columns, const QByteArray &longValue = {})
{
    QByteArray header = "E-post";
    QByteArray first = "anna@example.se";
    QByteArray second = "bo@example.se";
    for (int column = 2; column <= columns; ++column) {
        header += ";F\xC3\xA4lt " + QByteArray::number(column);
        first += ';' + (column == 2 && !longValue.isEmpty() ? longValue : "v" + QByteArray::number(column));
        second += ";w" + QByteArray::number(column);
    }
    return header + '\n' + first + '\n' + second + '\n';
}

QString written(const QTemporaryDir &folder, const QString &name, const QByteArray &bytes)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("the benchmark's file could not be written");
    return path;
}

void refusal(const QString &what, const QString &path)
{
    const double bytes = double(QFileInfo(path).size());
    QString outcome = u"read"_s;
    const Stretch time = measured([&] {
        try {
            readContactFile(path);
        } catch (const ContactImportError &error) {
            outcome = error.description();
        }
    });
    std::printf("%-34s %6.1f MB: refused in %7.1f ms (CPU %7.1f ms): %s\n", qPrintable(what), bytes / 1e6, time.wallMs,
                time.cpuMs, qPrintable(outcome));
}

PendingContactImport pendingImport(const QString &path)
{
    PendingContactImport pending;
    pending.sourceFileName = QFileInfo(path).fileName();
    pending.preview = readContactFile(path);
    const ContactFilePreview &preview = pending.preview;
    pending.mapping = suggestedColumnMapping(preview.headers, preview.rows, preview.firstRowContainsHeaders);
    pending.commaSplitAnalysis = commaSplitAnalysis(preview.headers, preview.rows, preview.firstRowContainsHeaders);
    return pending;
}

// The sheet opened over the file, shown and laid out, then a keystroke in the last field name.
void sheet(const QString &what, const QString &path)
{
    const PendingContactImport pending = pendingImport(path);
    Stretch longest;
    std::unique_ptr<ContactMappingSheet> sheet;
    longest.keepLonger(measured([&] {
        sheet = std::make_unique<ContactMappingSheet>(
            ContactMappingSheetRequest{pending, u"Kontrollera kolumnerna."_s, u"Importera kontakter"_s, {}, {}});
    }));
    const Stretch opened = longest;
    longest.keepLonger(measured([&] { sheet->show(); }));
    for (int round = 0; round < 5; ++round)
        longest.keepLonger(measured([] { QApplication::processEvents(); }));

    const int last = int(pending.preview.headers.size()) - 1;
    auto *name = sheet->findChild<QLineEdit *>(u"contact-import-field-name-"_s + QString::number(last));
    Stretch keystroke;
    if (name) {
        name->setFocus();
        keystroke = measured([&] { QTest::keyClick(name, Qt::Key_X); });
    }
    std::printf("%-34s %4lld columns: building %6.1f ms (wall %6.1f), longest stretch %6.1f ms (wall %6.1f), "
                "keystroke %5.1f ms (wall %5.1f)\n",
                qPrintable(what), qint64(pending.preview.headers.size()), opened.cpuMs, opened.wallMs, longest.cpuMs,
                longest.wallMs, keystroke.cpuMs, keystroke.wallMs);
}

// The name rules alone over as many custom columns as no file reaches, one of them renamed.
void nameRules(int columns)
{
    ContactRoleMap roles{{0, ContactImportColumnRole::email}};
    ContactFieldNameMap names;
    for (int column = 1; column < columns; ++column) {
        roles.insert(column, ContactImportColumnRole::custom);
        names.insert(column, u"Fält %1"_s.arg(column));
    }
    QMap<int, QString> issues;
    const Stretch time = measured([&] {
        names.insert(columns - 1, u"Fält 1"_s);
        issues = ContactMappingModel::customFieldNameIssues(roles, names);
    });
    std::printf("%-34s %6d columns: %7.1f ms (wall %7.1f), %lld names refused\n", "name rules after one rename",
                columns, time.cpuMs, time.wallMs, qint64(issues.size()));
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::printf("load average: %s\n", bench::loadAverage().constData());
    QTemporaryDir folder;

    refusal(u"100,000 columns"_s, written(folder, u"bred.csv"_s, wideFile(100'000)));
    refusal(u"2,000 columns"_s, written(folder, u"tvatusen.csv"_s, wideFile(2'000)));
    refusal(u"one column past the last"_s,
            written(folder, u"en-for-mycket.csv"_s, wideFile(contactFileLimits::maxColumns + 1)));
    refusal(u"a 50 MB cell"_s, written(folder, u"stor-cell.csv"_s, wideFile(3, QByteArray(50'000'000, 'x'))));

    // The app has shown other screens before this one: fonts, style and tables are ready.
    sheet(u"warming up (3 columns)"_s, written(folder, u"smal.csv"_s, wideFile(3)));
    sheet(u"the widest file read"_s, written(folder, u"bredast.csv"_s, wideFile(contactFileLimits::maxColumns)));
    sheet(u"the widest, with the longest cell"_s,
          written(folder, u"lang-cell.csv"_s,
                  wideFile(contactFileLimits::maxColumns, QByteArray(contactFileLimits::maxCellTextLength, 'x'))));

    for (const int columns : {2'000, 20'000, 200'000})
        nameRules(columns);
    return 0;
}
