// Reads one contact file given on the command line, the way the import sheet does, so that the
// whole process can be timed beside other readers of the same file:
//
//   bench_contacts preview FILE [--verify]   file → preview (the table the user maps)
//   bench_contacts import FILE [--verify]    file → preview → suggested mapping → recipients
//
// Prints the row count; with --verify also a digest of the table (rows, non-empty cells,
// characters, first 16 hex digits of a SHA-256 over the cells padded or cut to 8 per row, cells
// joined by U+001F and rows ended by U+001E), the header row included, so that the result can be
// compared with other readers'. An import with --verify also prints a digest of the recipients
// (every member but the random id, and the fields in key order). The CPU time of each stage goes
// to standard error. compare_csv_readers.py beside this file times the preview beside Python's
// csv module and the read-and-decode floor.

#include "contacts/ContactColumnMapping.h"
#include "contacts/ContactFileReader.h"
#include "contacts/ContactImportError.h"
#include "contacts/ContactImportResult.h"

#include <QCoreApplication>
#include <QCryptographicHash>

#include <cstdio>
#include <cstring>
#include <ctime>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

constexpr int digestColumnCount = 8;

QByteArray tableDigest(const ContactFilePreview &preview)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    qsizetype nonEmpty = 0;
    qsizetype characters = 0;
    const auto addRow = [&](const auto &row) {
        QByteArray bytes;
        for (int c = 0; c < digestColumnCount; ++c) {
            const QStringView cell = c < row.size() ? QStringView(row.at(c)) : QStringView();
            if (!cell.isEmpty())
                ++nonEmpty;
            characters += cell.toUcs4().size();
            if (c > 0)
                bytes += '\x1f';
            bytes += cell.toUtf8();
        }
        bytes += '\x1e';
        hash.addData(bytes);
    };
    qsizetype rows = preview.rows.size();
    if (preview.firstRowContainsHeaders) {
        addRow(preview.headers);
        ++rows;
    }
    for (const ContactTableRow row : preview.rows)
        addRow(row);
    return "rows=" + QByteArray::number(rows) + " nonempty=" + QByteArray::number(nonEmpty)
        + " chars=" + QByteArray::number(characters) + " sha256=" + hash.result().toHex().left(16);
}

QByteArray recipientsDigest(const QList<Recipient> &recipients)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const Recipient &recipient : recipients) {
        QStringList parts = {recipient.name,
                             recipient.email,
                             recipient.company,
                             recipient.preferredSenderAddress.value_or(u"-"_s),
                             rawValue(recipient.status),
                             recipient.statusMessage.value_or(u"-"_s)};
        for (auto field = recipient.fields.cbegin(); field != recipient.fields.cend(); ++field)
            parts << field.key() << field.value();
        hash.addData(QByteArray(parts.join(u'\x1f').toUtf8() + '\x1e'));
    }
    return "recipients sha256=" + hash.result().toHex().left(16);
}

// CPU time of the whole process so far (every thread), in seconds.
double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

int usage()
{
    std::fprintf(stderr, "usage: bench_contacts preview|import FILE [--verify]\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return usage();
    const bool import = std::strcmp(argv[1], "import") == 0;
    if (!import && std::strcmp(argv[1], "preview") != 0)
        return usage();
    const bool verify = argc > 3 && std::strcmp(argv[3], "--verify") == 0;
    try {
        const double start = processCpuSeconds();
        const ContactFilePreview preview = readContactFile(QString::fromLocal8Bit(argv[2]));
        const double read = processCpuSeconds();
        std::fprintf(stderr, "cpu read: %.3f s\n", read - start);
        if (import) {
            const ContactColumnMapping mapping =
                suggestedColumnMapping(preview.headers, preview.rows, preview.firstRowContainsHeaders);
            const ContactImportResult result = makeContactImportResult(preview, mapping);
            std::fprintf(stderr, "cpu import: %.3f s\n", processCpuSeconds() - read);
            std::printf("recipients=%lld imported=%lld invalid=%lld duplicates=%lld\n",
                        static_cast<long long>(result.recipients.size()),
                        static_cast<long long>(result.summary.imported), static_cast<long long>(result.summary.invalid),
                        static_cast<long long>(result.summary.duplicates));
            if (verify)
                std::printf("%s\n", recipientsDigest(result.recipients).constData());
        }
        if (verify)
            std::printf("%s\n", tableDigest(preview).constData());
        else
            std::printf("rows=%lld\n", static_cast<long long>(preview.rows.size()));
    } catch (const ContactImportError &error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.description()));
        return 1;
    }
    return 0;
}
