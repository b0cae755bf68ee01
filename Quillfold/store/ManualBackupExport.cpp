#include "store/ManualBackupExport.h"

#include "foundation/Logging.h"
#include "foundation/UuidText.h"
#include "platform/AtomicFileWrite.h"
#include "platform/FileDescriptor.h"
#include "store/CampaignBackupError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <filesystem>
#include <optional>
#include <system_error>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
namespace fs = std::filesystem;

namespace kestrelay {

namespace {

fs::path fsPath(const QString &path)
{
    return fs::path(QFile::encodeName(path).toStdString());
}

QString qtPath(const fs::path &path)
{
    return QFile::decodeName(QByteArray::fromStdString(path.string()));
}

QString systemMessage(const std::error_code &error)
{
    return QString::fromLocal8Bit(error.message());
}

// `text` as a JSON string literal, escaped as the document writer escapes strings.
QByteArray jsonString(const QString &text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

// An exclusive lock on a folder (flock on the folder itself) for as long as the object lives. The
// kernel drops it when the process dies, so a staging folder whose lock can be taken has no
// export behind it any more.
class FolderLock
{
public:
    enum class Outcome { locked, heldElsewhere, failed };

    explicit FolderLock(const QString &path)
        : m_folder(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC))
    {
        if (m_folder.get() < 0)
            return;
        if (::flock(m_folder.get(), LOCK_EX | LOCK_NB) == 0)
            m_outcome = Outcome::locked;
        else if (errno == EWOULDBLOCK)
            m_outcome = Outcome::heldElsewhere;
    }

    Outcome outcome() const { return m_outcome; }

private:
    FileDescriptor m_folder;
    Outcome m_outcome = Outcome::failed;
};

bool isStagingName(const QString &name)
{
    const QString prefix = QString::fromLatin1(ManualBackupExport::hiddenPrefix);
    if (!name.startsWith(prefix))
        return false;
    const QStringView uuid = QStringView(name).sliced(prefix.size());
    return parseUuid(uuid) && uuid == uuid.toString().toUpper();
}

QString hiddenSibling(const QString &path)
{
    return QDir(QFileInfo(path).path())
        .filePath(QString::fromLatin1(ManualBackupExport::hiddenPrefix) + uuidText(QUuid::createUuid()));
}

// lstat: a dangling link is something too.
bool entryExists(const QString &path)
{
    std::error_code error;
    return fs::exists(fs::symlink_status(fsPath(path), error));
}

// A real folder goes with everything in it; a link inside it or in its place is removed as a link.
void removeEntry(const QString &path)
{
    std::error_code error;
    fs::remove_all(fsPath(path), error);
    if (error) {
        qCWarning(persistenceLogger()).noquote().nospace()
            << "A backup folder could not be deleted: " << privateValue(qtPath(fsPath(path))) << ": "
            << systemMessage(error);
    }
}

bool moveEntry(const QString &from, const QString &to, std::error_code &error)
{
    // rename(2): the entry itself moves, a link included, and within one folder nothing is copied.
    fs::rename(fsPath(from), fsPath(to), error);
    return !error;
}

// Swaps two entries in one step (renameat2 with RENAME_EXCHANGE), so the destination is never
// without a backup. False with `unsupported` set where the file system cannot swap.
bool swapEntries(const QString &first, const QString &second, std::error_code &error, bool &unsupported)
{
    unsupported = false;
    if (::renameat2(AT_FDCWD, QFile::encodeName(first).constData(), AT_FDCWD, QFile::encodeName(second).constData(),
                    RENAME_EXCHANGE)
        == 0)
        return true;
    unsupported = errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP;
    error = std::error_code(errno, std::generic_category());
    return false;
}

// Folders and regular files only: a link could lead anywhere, and a pipe or device is no
// attachment. The folder `staging` is never entered: when it lies inside the source, copying it
// would copy the copy being made, without end.
void copyTree(const fs::path &source, const fs::path &target, const fs::path &staging)
{
    std::error_code error;
    fs::create_directory(target, error);
    if (error)
        throw BackupFileError(BackupFileError::Kind::folderNotCreated, qtPath(target), systemMessage(error));
    fs::directory_iterator entries(source, error);
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        const fs::file_status status = entries->symlink_status(error);
        if (error)
            break;
        const fs::path destination = target / entries->path().filename();
        if (fs::is_directory(status)) {
            std::error_code sameError;
            if (!fs::equivalent(entries->path(), staging, sameError))
                copyTree(entries->path(), destination, staging);
        } else if (fs::is_regular_file(status)) {
            std::error_code copyError;
            fs::copy_file(entries->path(), destination, copyError);
            if (copyError)
                throw BackupFileError(BackupFileError::Kind::notCopied, qtPath(entries->path()),
                                      systemMessage(copyError));
        }
    }
    if (error)
        throw BackupFileError(BackupFileError::Kind::notReadable, qtPath(source), systemMessage(error));
}

// The nearest existing folder above `path` resolved, with the rest appended as written.
QString resolvedLocation(const QString &path)
{
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString existing = QFileInfo(absolute).path();
    QStringList rest{QFileInfo(absolute).fileName()};
    while (!QFileInfo::exists(existing)) {
        rest.prepend(QFileInfo(existing).fileName());
        existing = QFileInfo(existing).path();
    }
    return QDir::cleanPath(QFileInfo(existing).canonicalFilePath() + u'/' + rest.join(u'/'));
}

bool containsPath(const QString &outer, const QString &inner)
{
    return inner == outer || inner.startsWith(outer.endsWith(u'/') ? outer : outer + u'/');
}

} // namespace

QByteArray backupInfoJson(const QString &appVersion, Timestamp createdAt)
{
    const QString created = createdAt.toDateTime().toUTC().toString(u"yyyy-MM-ddTHH:mm:ss'Z'"_s);
    return "{\n  \"appVersion\" : " + jsonString(appVersion) + ",\n  \"createdAt\" : " + jsonString(created)
        + ",\n  \"formatVersion\" : 1\n}";
}

bool overlapsFolder(const QString &path, const QString &folder)
{
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    const QString resolvedFolder = canonicalFolder.isEmpty() ? resolvedLocation(folder) : canonicalFolder;
    const QString resolvedPath = resolvedLocation(path);
    return containsPath(resolvedFolder, resolvedPath) || containsPath(resolvedPath, resolvedFolder);
}

ManualBackupExport::ManualBackupExport(QString dataFile, QString attachmentsDirectory, QByteArray info)
    : m_dataFile(std::move(dataFile))
    , m_attachmentsDirectory(std::move(attachmentsDirectory))
    , m_info(std::move(info))
{}

int ManualBackupExport::removeStaleStagingFolders(const QString &folder)
{
    int removed = 0;
    const QDir::Filters entries = QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    for (const QFileInfo &entry : QDir(folder).entryInfoList(entries)) {
        if (entry.isSymLink() || !isStagingName(entry.fileName()))
            continue;
        // Held while its export runs, here or in another process; one that cannot be locked at
        // all is left alone too.
        const FolderLock lock(entry.filePath());
        if (lock.outcome() != FolderLock::Outcome::locked)
            continue;
        removeEntry(entry.filePath());
        ++removed;
    }
    if (removed > 0)
        qCInfo(persistenceLogger()) << "Removed" << removed << "staging folders of interrupted backup exports";
    return removed;
}

void ManualBackupExport::writeTo(const QString &destination) const
{
    const QString target = QDir::cleanPath(QFileInfo(destination).absoluteFilePath());
    // A process killed while exporting here left its staging folder, up to a whole copy of the data.
    removeStaleStagingFolders(QFileInfo(target).path());
    const QString staging = hiddenSibling(target);
    try {
        // Named after the parent the user chose: the hidden name would tell them nothing.
        if (!QDir().mkpath(staging))
            throw BackupFileError(BackupFileError::Kind::folderNotCreated, QFileInfo(staging).path());
        // Ours until the export ends: no other export removes it as stale meanwhile. Where folders
        // cannot be locked the export goes on all the same.
        const FolderLock inUse(staging);
        build(staging);
        reached(Step::staged);
        moveIntoPlace(staging, target);
    } catch (...) {
        removeEntry(staging);
        throw;
    }
}

void ManualBackupExport::build(const QString &staging) const
{
    const QDir folder(staging);
    QFile data(m_dataFile);
    if (!data.copy(folder.filePath(u"campaigns.json"_s)))
        throw BackupFileError(BackupFileError::Kind::notCopied, m_dataFile, data.errorString());
    // The store's own folder may itself be a link the user set up; only what lies inside it is
    // taken without following links.
    const QFileInfo attachments(m_attachmentsDirectory);
    if (attachments.isDir())
        copyTree(fsPath(attachments.canonicalFilePath()), fsPath(folder.filePath(u"Attachments"_s)), fsPath(staging));
    const QString info = folder.filePath(u"backup-info.json"_s);
    if (auto error = writeFileAtomically(info, m_info))
        throw BackupFileError(BackupFileError::Kind::notWritten, info, *error);
}

void ManualBackupExport::moveIntoPlace(const QString &staging, const QString &destination) const
{
    std::error_code error;
    std::optional<QString> aside;
    bool unsupported = false;
    if (entryExists(destination) && swapEntries(staging, destination, error, unsupported)) {
        // The new backup is in place and the earlier one under the hidden name, which a kill from
        // here on leaves for the next export to remove.
        try {
            reached(Step::previousMovedAside);
        } catch (...) {
            std::error_code swapBackError;
            if (!swapEntries(staging, destination, swapBackError, unsupported)) {
                qCCritical(persistenceLogger()).noquote().nospace()
                    << "An earlier backup could not be put back and stays at " << privateValue(staging) << ": "
                    << systemMessage(swapBackError);
            }
            throw;
        }
        removeEntry(staging);
        return;
    }
    if (error && !unsupported)
        throw BackupFileError(BackupFileError::Kind::notMoved, destination, systemMessage(error));
    error.clear();
    if (entryExists(destination)) {
        aside = hiddenSibling(destination);
        if (!moveEntry(destination, *aside, error))
            throw BackupFileError(BackupFileError::Kind::notMoved, destination, systemMessage(error));
    }
    try {
        if (aside)
            reached(Step::previousMovedAside);
        if (!moveEntry(staging, destination, error))
            throw BackupFileError(BackupFileError::Kind::notMoved, destination, systemMessage(error));
    } catch (...) {
        std::error_code restoreError;
        if (aside && !moveEntry(*aside, destination, restoreError)) {
            // Left under its hidden name rather than deleted: it may be the only copy there is.
            qCCritical(persistenceLogger()).noquote().nospace()
                << "An earlier backup could not be put back and stays at " << privateValue(*aside) << ": "
                << systemMessage(restoreError);
        }
        throw;
    }
    if (aside)
        removeEntry(*aside);
}

void ManualBackupExport::reached(Step step) const
{
    if (m_observer)
        m_observer(step);
}

} // namespace kestrelay
