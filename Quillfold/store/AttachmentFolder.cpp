/*
 * Ties stored path texts to real files in one folder: it makes up names for new copies, and
 * resolves existing paths before anything is done with them. Removal goes through resolvedFile, so
 * both share one rule for what belongs to the folder.
 */
#include "store/AttachmentFolder.h"

#include "foundation/UuidText.h"
#include "model/Campaign.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

using namespace Qt::StringLiterals;

namespace kestrelay {

AttachmentFolder::AttachmentFolder(QString directory)
    : m_directory(std::move(directory))
{}

bool AttachmentFolder::ensureExists() const
{
    return QDir().mkpath(m_directory);
}

std::optional<QString> AttachmentFolder::resolvedFile(const QString &path) const
{
    // The folder is resolved too, because a folder reached through a link would otherwise never
    // match its files' resolved paths. It is empty when the folder does not exist, and then
    // nothing resolves.
    const QString folder = QFileInfo(m_directory).canonicalFilePath();
    if (folder.isEmpty() || path.isEmpty())
        return std::nullopt;
    const QFileInfo info(path);
    const QString resolved = info.canonicalFilePath();
    // The added slash keeps out siblings: without it, folder "/a/att" would accept "/a/att-old/x".
    if (resolved.isEmpty() || !resolved.startsWith(folder + u'/'))
        return std::nullopt;
    // isFile() follows the link; a folder, socket, pipe or device is not a regular file.
    const QFileInfo target(resolved);
    if (!target.isFile() || target.isSymLink())
        return std::nullopt;
    return resolved;
}

QString AttachmentFolder::newDestination(const QString &extension, bool dotAlways) const
{
    QString name = uuidText(QUuid::createUuid());
    if (!extension.isEmpty() || dotAlways)
        name += u'.' + extension;
    return QDir(m_directory).filePath(name);
}

bool AttachmentFolder::removeFile(const QString &path) const
{
    const auto resolved = resolvedFile(path);
    // Removes the resolved path rather than the given text, so the file deleted is the one that
    // was checked.
    return resolved && QFile::remove(*resolved);
}

QString pathExtension(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // Covers both no dot (-1) and a leading dot (0). "a.tar.gz" gives "gz", and "a." gives an
    // empty text.
    if (dot <= 0)
        return {};
    return name.mid(dot + 1);
}

QList<AttachmentRecord> allAttachmentRecords(const Campaign &campaign)
{
    QList<AttachmentRecord> records;
    // One set spans all the lists, so a file shared by the campaign and several snapshots is
    // listed once.
    QSet<QString> seen;
    const auto take = [&](const QList<AttachmentRecord> &list) {
        for (const AttachmentRecord &record : list) {
            if (!seen.contains(record.storedPath)) {
                seen.insert(record.storedPath);
                records.append(record);
            }
        }
    };
    take(campaign.attachments);
    if (campaign.deliveryMessages) {
        for (const DeliveryMessageSnapshot &snapshot : *campaign.deliveryMessages)
            take(snapshot.attachments);
    }
    return records;
}

} // namespace kestrelay
