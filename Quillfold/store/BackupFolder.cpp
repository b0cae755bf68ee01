#include "store/BackupFolder.h"

#include "model/Json.h"
#include "store/CampaignStoredState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kestrelay::BackupFolder {

namespace {

const QString unreadablePrefix = u"campaigns-unreadable-"_s;

} // namespace

QString timestampText(Timestamp time)
{
    // Whole seconds: the sub-second part is dropped, as an internet date-time without fractions.
    const QDateTime utc = time.toDateTime().toUTC();
    return utc.toString(u"yyyy-MM-ddTHH-mm-ss'Z'"_s);
}

QString automaticBackupName(Timestamp time)
{
    return u"campaigns-"_s + timestampText(time) + u".json"_s;
}

QString unreadableCopyName(Timestamp time)
{
    return unreadablePrefix + timestampText(time) + u".json"_s;
}

bool isUnreadableCopyName(const QString &fileName)
{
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
        if (ta.isValid() != tb.isValid())
            return ta.isValid();
        if (ta != tb)
            return ta > tb;
        return a.fileName() > b.fileName();
    });
    QStringList paths;
    for (const QFileInfo &info : entries)
        paths.append(info.absoluteFilePath());
    return paths;
}

void prune(const QString &folder, int keep)
{
    QStringList candidates = jsonFilesNewestFirst(folder);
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
            CampaignStoredState::decoded(file.readAll());
            return path;
        } catch (const json::DecodeError &) {
            continue;
        }
    }
    return std::nullopt;
}

} // namespace kestrelay::BackupFolder
