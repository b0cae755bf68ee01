/*
 * Names, orders, prunes and searches the JSON files of one folder. Both prune and
 * newestReadableFile rest on the order of jsonFilesNewestFirst: one deletes from its tail, the
 * other walks from its head until a file decodes. The fixed-width UTC time in the names makes text
 * order equal time order, which settles ties between modification times. The free-name functions
 * only look and reserve nothing, so the file must be created before the next name is asked for.
 */
#include "store/BackupFolder.h"

#include "foundation/Json.h"
#include "store/CampaignStoredState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace kestrelay::BackupFolder {

namespace {

const QString unreadablePrefix = u"campaigns-unreadable-"_s;

// Among names of equal modification time, the greater key is the newer file: an automatic
// backup's variant "…Z-<n>.json" counts as its plain name numbered n, the plain name as number 1.
std::pair<QString, int> tieOrder(const QString &fileName)
{
    // At most nine digits are taken, so toInt() cannot overflow.
    // "campaigns-2026-03-05T14-07-09Z-10.json" becomes the plain name with number 10 and ranks
    // above "-9", which a comparison of the texts would put first.
    static const QRegularExpression variant(
        u"^(campaigns-\\d{4}-\\d{2}-\\d{2}T\\d{2}-\\d{2}-\\d{2}Z)-([1-9][0-9]{0,8})(\\.json)$"_s,
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = variant.match(fileName);
    if (!match.hasMatch())
        return {fileName, 1};
    return {match.captured(1) + match.captured(3), match.captured(2).toInt()};
}

bool entryExists(const QString &path)
{
    // exists() follows links and is false for a dangling one; isSymLink() makes that name count as
    // taken too.
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// "<stem>.json" when nothing in the folder has that name, else the first free "<stem>-2.json",
// "<stem>-3.json" and so on.
QString freeJsonName(const QString &folder, const QString &stem)
{
    const QDir dir(folder);
    const QString name = stem + u".json"_s;
    if (!entryExists(dir.filePath(name)))
        return name;
    // Starts at 2 because tieOrder counts the plain name as number 1.
    for (int number = 2;; ++number) {
        const QString variant = stem + u'-' + QString::number(number) + u".json"_s;
        if (!entryExists(dir.filePath(variant)))
            return variant;
    }
}

} // namespace

QString timestampText(Timestamp time)
{
    // Whole seconds: the sub-second part is dropped, as an internet date-time without fractions.
    const QDateTime utc = time.toDateTime().toUTC();
    // The "Z" is literal text, true only because the time was converted to UTC first.
    return utc.toString(u"yyyy-MM-ddTHH-mm-ss'Z'"_s);
}

QString automaticBackupName(Timestamp time)
{
    return u"campaigns-"_s + timestampText(time) + u".json"_s;
}

QString freeAutomaticBackupName(const QString &folder, Timestamp time)
{
    return freeJsonName(folder, u"campaigns-"_s + timestampText(time));
}

QString unreadableCopyName(Timestamp time)
{
    return unreadablePrefix + timestampText(time) + u".json"_s;
}

QString freeUnreadableCopyName(const QString &folder, Timestamp time)
{
    return freeJsonName(folder, unreadablePrefix + timestampText(time));
}

bool isUnreadableCopyName(const QString &fileName)
{
    // Ignoring case keeps a copy protected from prune even when its name was changed to capitals.
    return fileName.startsWith(unreadablePrefix, Qt::CaseInsensitive);
}

QStringList jsonFilesNewestFirst(const QString &folder)
{
    const QDir dir(folder);
    if (!dir.exists())
        return {};
    QFileInfoList entries;
    for (const QFileInfo &info : dir.entryInfoList(QDir::Files)) {
        if (info.suffix().toLower() == u"json"_s)
            entries.append(info);
    }
    std::sort(entries.begin(), entries.end(), [](const QFileInfo &a, const QFileInfo &b) {
        const QDateTime ta = a.lastModified();
        const QDateTime tb = b.lastModified();
        // Settled before the times are compared, so that files without a valid time form one group
        // at the end and the order stays consistent, as std::sort requires.
        if (ta.isValid() != tb.isValid())
            return ta.isValid();
        if (ta != tb)
            return ta > tb;
        return tieOrder(a.fileName()) > tieOrder(b.fileName());
    });
    QStringList paths;
    for (const QFileInfo &info : entries)
        paths.append(info.absoluteFilePath());
    return paths;
}

void prune(const QString &folder, int keep)
{
    QStringList candidates = jsonFilesNewestFirst(folder);
    // Taken out before counting, so these copies use up none of the places: with keep 8, ten
    // backups and three unreadable copies, the two oldest backups go.
    candidates.removeIf([](const QString &path) { return isUnreadableCopyName(QFileInfo(path).fileName()); });
    for (qsizetype i = keep; i < candidates.size(); ++i)
        QFile::remove(candidates.at(i));
}

std::optional<QString> newestReadableFile(const QString &folder)
{
    for (const QString &path : jsonFilesNewestFirst(folder)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        try {
            // The decoded state is dropped; only whether decoding throws matters. Unreadable
            // copies are not filtered out here, but pass over like any file that fails to decode.
            CampaignStoredState::decoded(file.readAll());
            return path;
        } catch (const json::DecodeError &) {
            continue;
        }
    }
    return std::nullopt;
}

} // namespace kestrelay::BackupFolder
