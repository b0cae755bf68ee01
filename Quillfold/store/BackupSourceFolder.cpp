/*
 * Finds a file or subfolder by its bare name directly inside a folder. Both lookups go through
 * entry, which tests the name, the folder, links and the type in turn and gives none at the first
 * that does not fit.
 */
#include "store/BackupSourceFolder.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace kestrelay::BackupSourceFolder {

namespace {

enum class EntryType { file, folder };

std::optional<QString> entry(const QString &folder, const QString &name, EntryType type)
{
    if (!isPlainName(name))
        return std::nullopt;
    const QString base = QFileInfo(folder).canonicalFilePath();
    if (base.isEmpty())
        return std::nullopt;
    // QFileInfo answers isSymLink() from lstat, so the test below sees the entry itself; isFile()
    // and isDir() would follow a link.
    const QString path = QDir(base).filePath(name);
    const QFileInfo info(path);
    if (info.isSymLink())
        return std::nullopt;
    if (type == EntryType::file ? !info.isFile() : !info.isDir())
        return std::nullopt;
    const QString resolved = info.canonicalFilePath();
    // The base is already resolved and the name is plain, so an entry that leads nowhere else
    // resolves to exactly the path built above.
    if (resolved != path)
        return std::nullopt;
    return resolved;
}

} // namespace

bool isPlainName(const QString &name)
{
    // Without a slash, and with "." and ".." refused, a name cannot leave the folder: "../x" fails
    // on its slash.
    return !name.isEmpty() && name != u"."_s && name != u".."_s && !name.contains(u'/') && !name.contains(QChar(u'\0'));
}

std::optional<QString> regularFile(const QString &folder, const QString &name)
{
    return entry(folder, name, EntryType::file);
}

std::optional<QString> subfolder(const QString &folder, const QString &name)
{
    return entry(folder, name, EntryType::folder);
}

} // namespace kestrelay::BackupSourceFolder
