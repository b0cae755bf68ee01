#include "store/UnnamedAttachmentFiles.h"

#include "foundation/Logging.h"
#include "foundation/UuidText.h"
#include "store/AttachmentFolder.h"
#include "store/BackupFolder.h"
#include "store/CampaignStoredState.h"
#include "store/StorePaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>

using namespace Qt::StringLiterals;

namespace kestrelay::UnnamedAttachmentFiles {

namespace {

constexpr qsizetype uuidTextLength = 36;

// Taken while the program's static data is set up, before main() runs.
const QDateTime startOfThisProcess = QDateTime::currentDateTimeUtc();

void addKeyOfPath(QSet<QString> &keys, const QString &path)
{
    if (const auto key = ownFileKey(QFileInfo(path).fileName()))
        keys.insert(*key);
}

// Every file a record of the state names, known by its key; a record naming a link inside the
// folder names the link's target too.
QSet<QString> keysNamedInState(const CampaignStoredState &state)
{
    QSet<QString> paths;
    for (const Campaign &campaign : state.campaigns) {
        for (const AttachmentRecord &record : allAttachmentRecords(campaign))
            paths.insert(record.storedPath);
    }
    QSet<QString> keys;
    for (const QString &path : std::as_const(paths)) {
        addKeyOfPath(keys, path);
        const QFileInfo info(path);
        if (info.isSymLink())
            addKeyOfPath(keys, info.canonicalFilePath());
    }
    return keys;
}

// What the automatic backups name; none when one of them cannot be read. Copies of unreadable data
// files are left out: no restore can use them.
std::optional<QSet<QString>> keysNamedInBackups(const QString &backupsDirectory)
{
    QSet<QString> keys;
    for (const QString &path : BackupFolder::jsonFilesNewestFirst(backupsDirectory)) {
        if (BackupFolder::isUnreadableCopyName(QFileInfo(path).fileName()))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        if (file.size() == 0)
            continue;
        // Mapped rather than read: the backups are as large as the data file, and only a few
        // bytes of each are looked at.
        const uchar *bytes = file.map(0, file.size());
        if (!bytes)
            return std::nullopt;
        keys.unite(keysNamedInDocument(QByteArrayView(bytes, file.size())));
        file.unmap(const_cast<uchar *>(bytes));
    }
    return keys;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The raw bytes of the JSON string that starts at `at` (its opening quote), escapes left as they
// are; empty when there is no string there.
QByteArrayView jsonStringAt(QByteArrayView document, qsizetype at)
{
    if (at >= document.size() || document.at(at) != '"')
        return {};
    for (qsizetype end = at + 1; end < document.size(); ++end) {
        if (document.at(end) == '\\')
            ++end;
        else if (document.at(end) == '"')
            return document.sliced(at + 1, end - at - 1);
    }
    return {};
}

} // namespace

std::optional<QString> ownFileKey(const QString &fileName)
{
    if (fileName.size() < uuidTextLength || (fileName.size() > uuidTextLength && fileName.at(uuidTextLength) != u'.'))
        return std::nullopt;
    const QStringView uuid = QStringView(fileName).first(uuidTextLength);
    if (!parseUuid(uuid))
        return std::nullopt;
    return uuid.toString().toUpper();
}

QSet<QString> keysNamedInDocument(QByteArrayView document)
{
    static constexpr QByteArrayView key = "\"storedPath\"";
    QSet<QString> keys;
    for (qsizetype at = document.indexOf(key); at >= 0; at = document.indexOf(key, at + key.size())) {
        qsizetype value = at + key.size();
        while (value < document.size() && isSpace(document.at(value)))
            ++value;
        if (value >= document.size() || document.at(value) != ':')
            continue;
        ++value;
        while (value < document.size() && isSpace(document.at(value)))
            ++value;
        // Our names are ASCII up to their extension, and a "/" may be written escaped.
        const QString path = QString::fromUtf8(jsonStringAt(document, value)).replace(u"\\/"_s, u"/"_s);
        addKeyOfPath(keys, path);
    }
    return keys;
}

int remove(const StorePaths &paths, const CampaignStoredState &state, const QDateTime &olderThan)
{
    const QString folder = QFileInfo(paths.attachmentsDirectory).canonicalFilePath();
    if (folder.isEmpty())
        return 0;
    QFileInfoList candidates;
    const QSet<QString> namedInState = keysNamedInState(state);
    for (const QFileInfo &entry : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        const auto key = ownFileKey(entry.fileName());
        if (!key || entry.isSymLink() || !entry.isFile() || namedInState.contains(*key))
            continue;
        // Times are kept to the millisecond: a file of the same millisecond counts as older.
        const QDateTime changed = entry.metadataChangeTime();
        if (changed.isValid() && changed <= olderThan)
            candidates.append(entry);
    }
    // The backups are read only when there is something to delete, which is seldom.
    if (candidates.isEmpty())
        return 0;
    const std::optional<QSet<QString>> namedInBackups = keysNamedInBackups(paths.backupsDirectory);
    if (!namedInBackups)
        return 0;
    int removed = 0;
    for (const QFileInfo &candidate : std::as_const(candidates)) {
        if (!namedInBackups->contains(*ownFileKey(candidate.fileName())) && QFile::remove(candidate.filePath()))
            ++removed;
    }
    if (removed > 0)
        qCInfo(persistenceLogger()) << "Removed" << removed << "attachment files that no record names";
    return removed;
}

QDateTime processStart()
{
    return startOfThisProcess;
}

} // namespace kestrelay::UnnamedAttachmentFiles
