/*
 * Turns failures of a backup export or restore into text in two forms: description() picks a
 * Swedish source sentence and passes it through uiText for the screens, while what() returns a
 * fixed English phrase. The first class carries nothing but its kind. The second is filled by one
 * of two constructors, either with a file name and system message or with a whole
 * PersistenceError, and its description() depends on which.
 */
#include "store/CampaignBackupError.h"

#include "foundation/Localization.h"

#include <QFileInfo>

namespace kestrelay {

QString CampaignBackupError::description() const
{
    switch (m_kind) {
    case Kind::noSavedData:
        return uiText(
            QT_TRANSLATE_NOOP("Kestrelay", "Det finns ännu inga sparade Kestrelay-data att säkerhetskopiera."));
    case Kind::invalidBackup:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Den valda mappen är inte en giltig Kestrelay-backup."));
    case Kind::noAutomaticBackup:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Det finns ingen automatisk backup att återställa."));
    case Kind::saveFailed:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay",
                                        "De senaste ändringarna kunde inte sparas, så någon backup "
                                        "skapades inte. Åtgärda lagringsfelet och försök igen."));
    case Kind::destinationInsideDataFolder:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay",
                                        "En backup kan inte sparas i Kestrelays egen datamapp. "
                                        "Välj en annan plats."));
    }
    // Reached only by a kind outside the cases above, which then gives a null text.
    return QString();
}

const char *CampaignBackupError::what() const noexcept
{
    // Returns string literals, which live as long as the program and need no allocation, so
    // noexcept holds.
    switch (m_kind) {
    case Kind::noSavedData:
        return "no saved data";
    case Kind::invalidBackup:
        return "invalid backup";
    case Kind::noAutomaticBackup:
        return "no automatic backup";
    case Kind::saveFailed:
        return "save failed";
    case Kind::destinationInsideDataFolder:
        return "destination inside the data folder";
    }
    return "backup error";
}

// Keeps only the last path component, so "/a/b/data.json" is remembered as "data.json". A path
// ending in a slash would leave the name empty.
BackupFileError::BackupFileError(Kind kind, const QString &path, QString systemMessage)
    : m_kind(kind)
    , m_fileName(QFileInfo(path).fileName())
    , m_systemMessage(std::move(systemMessage))
{}

// The only constructor that fills m_persistenceError; file name and system message stay empty.
BackupFileError::BackupFileError(PersistenceError error)
    : m_kind(Kind::dataFile)
    , m_persistenceError(std::move(error))
{}

QString BackupFileError::description() const
{
    QString text;
    switch (m_kind) {
    case Kind::notReadable:
        text = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Filen %1 kunde inte läsas."));
        break;
    case Kind::folderNotCreated:
        text = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Mappen %1 kunde inte skapas."));
        break;
    case Kind::notCopied:
        text = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Filen %1 kunde inte kopieras."));
        break;
    case Kind::notWritten:
        text = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Filen %1 kunde inte sparas."));
        break;
    case Kind::notMoved:
        text = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Backupen kunde inte flyttas till %1."));
        break;
    case Kind::dataFile:
        // Returns early because the wrapped error has its own full text. The kind dataFile must
        // come from the PersistenceError constructor: dereferencing an empty optional is
        // undefined.
        return m_persistenceError->description();
    case Kind::tooLarge:
        text = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Filen %1 är för stor för att vara en Kestrelay-backup."));
        break;
    }
    // The name goes in before the system message is appended, so a "%1" inside that message stays
    // as it is. With "data.json", notReadable gives "Filen data.json kunde inte läsas." and then,
    // after a space, the message if there is one.
    text = text.arg(m_fileName);
    if (!m_systemMessage.isEmpty())
        text += u' ' + m_systemMessage;
    return text;
}

const char *BackupFileError::what() const noexcept
{
    switch (m_kind) {
    case Kind::notReadable:
        return "backup file unreadable";
    case Kind::folderNotCreated:
        return "backup folder not created";
    case Kind::notCopied:
        return "backup file not copied";
    case Kind::notWritten:
        return "backup file not written";
    case Kind::notMoved:
        return "backup not moved into place";
    case Kind::dataFile:
        return "data file not backed up or written";
    case Kind::tooLarge:
        return "backup file too large";
    }
    return "backup file error";
}

} // namespace kestrelay
