#include "store/StoreFileWriter.h"

#include "foundation/Json.h"
#include "platform/AtomicFileWrite.h"
#include "platform/FileIdentity.h"
#include "store/CampaignStoredState.h"
#include "store/OutcomeJournal.h"

#include <QDir>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kestrelay {

namespace {

// After a large load or encoding the allocator keeps the freed blocks among the live ones, and the
// resident size stays at its peak; this hands the whole pages among them back to the system.
void returnFreedMemoryToSystem()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace

StoreFileWriter::StoreFileWriter(StorePaths paths, const Clock &clock)
    : m_paths(paths)
    , m_backups(std::move(paths), clock)
{}

std::optional<PersistenceError> StoreFileWriter::write(const CampaignStoredState &state)
{
    QList<QByteArray> pieces;
    try {
        pieces = m_encoder.encodedPieces(state);
    } catch (const json::EncodeError &error) {
        return PersistenceError{PersistenceError::Kind::encoding, error.reason()};
    }
    if (!QDir().mkpath(m_paths.supportDirectory))
        return PersistenceError{PersistenceError::Kind::folderNotCreated, m_paths.supportDirectory};
    const bool backupDue = m_backups.isDue();
    if (auto error = m_backups.createIfNeeded())
        return error;
    // A backup of a file this writer had not seen decoded it whole to check it; what that left
    // behind goes back.
    if (backupDue)
        returnFreedMemoryToSystem();

    if (auto error = writeFileAtomically(m_paths.dataFile, pieces))
        return PersistenceError{PersistenceError::Kind::fileNotWritten, *error};
    m_backups.noteVerifiedDataFile(FileIdentity::ofPath(m_paths.dataFile));
    OutcomeJournal::remove(OutcomeJournal::pathBeside(m_paths.dataFile));
    return std::nullopt;
}

std::optional<PersistenceError> StoreFileWriter::appendOutcomes(const QList<OutcomeJournalEntry> &entries)
{
    QByteArray lines;
    try {
        for (const OutcomeJournalEntry &entry : entries)
            lines += OutcomeJournal::encodedLine(entry);
    } catch (const json::EncodeError &error) {
        return PersistenceError{PersistenceError::Kind::encoding, error.reason()};
    }
    if (!QDir().mkpath(m_paths.supportDirectory))
        return PersistenceError{PersistenceError::Kind::folderNotCreated, m_paths.supportDirectory};
    return OutcomeJournal::append(OutcomeJournal::pathBeside(m_paths.dataFile), lines);
}

void StoreFileWriter::noteDataFileRead(const FileIdentity &identity)
{
    m_backups.noteVerifiedDataFile(identity);
}

void StoreFileWriter::prepare(const CampaignStoredState &state)
{
    try {
        m_encoder.encodedPieces(state);
    } catch (const json::EncodeError &) {
        // The first write meets the same error and reports it.
    }
    // What loading and this first encoding left behind goes back to the system: the pages of the
    // parsed document, the records' slices and the encoded pieces put together here.
    returnFreedMemoryToSystem();
}

std::optional<PersistenceError> StoreFileWriter::replaceWithDocument(const QByteArray &bytes)
{
    // Bytes from elsewhere, which the caller reads back itself: until this writer writes the file,
    // a backup of it reads it as a document first.
    m_backups.noteVerifiedDataFile(std::nullopt);
    if (auto error = writeFileAtomically(m_paths.dataFile, bytes))
        return PersistenceError{PersistenceError::Kind::fileNotWritten, *error};
    // The outcomes it held belong to the document replaced.
    OutcomeJournal::remove(OutcomeJournal::pathBeside(m_paths.dataFile));
    return std::nullopt;
}

} // namespace kestrelay
