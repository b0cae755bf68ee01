/*
 * Brings the content of an old folder to a new path and reports what had to stay. The quick way is
 * one rename of the whole folder; if the new path is taken or that rename fails, a recursive walk
 * moves the entries one by one. The walk carries the path relative to the top folder along, so
 * that the returned list can name nested files.
 */
#include "platform/MailFolderMove.h"

#include "foundation/Logging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// Moves what `from` holds into `to`, folder by folder; appends to `left` what stayed.
void moveContent(const QString &from, const QString &to, const QString &relative, QStringList &left)
{
    // Renaming an entry into a missing folder would fail, and the recursion also comes here for
    // subfolders the target lacks.
    QDir().mkpath(to);
    const QFileInfoList entries =
        QDir(from).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        const QString target = QDir(to).filePath(name);
        const QString shown = relative.isEmpty() ? name : relative + u'/' + name;
        const QFileInfo existing(target);
        // Symbolic links, also those to folders, are moved as single entries, so the walk never
        // follows one out of the tree.
        if (entry.isDir() && !entry.isSymLink()
            && (!existing.exists() || (existing.isDir() && !existing.isSymLink()))) {
            moveContent(entry.filePath(), target, shown, left);
            continue;
        }
        // QFile::rename never replaces a file that is there already.
        if (existing.exists() || existing.isSymLink() || !QFile::rename(entry.filePath(), target))
            left.append(shown);
    }
    // rmdir() removes only an empty folder, so one that still holds a left entry stays.
    QDir().rmdir(from);
}

} // namespace

QStringList moveMailFolder(const QString &oldFolder, const QString &newFolder)
{
    const QFileInfo old(oldFolder);
    if (!old.isDir() || old.isSymLink())
        return {};
    QStringList left;
    if (QFileInfo(newFolder).exists() || !QDir().rename(oldFolder, newFolder))
        moveContent(oldFolder, newFolder, QString(), left);
    if (left.isEmpty())
        qCInfo(sendingLogger) << "The mail client's files moved to the folder of this version";
    else
        qCWarning(sendingLogger).noquote() << "The mail client's old folder" << privateValue(oldFolder) << "keeps"
                                           << left.size() << "of its files: the new one holds their names";
    return left;
}

} // namespace kestrelay
