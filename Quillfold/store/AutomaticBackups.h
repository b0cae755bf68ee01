#pragma once

#include "foundation/Timestamp.h"
#include "platform/FileIdentity.h"
#include "store/PersistenceError.h"
#include "store/StorePaths.h"

#include <QtGlobal>

#include <optional>

class QFile;

// Copies "campaigns.json" into the backups folder before it is overwritten, at most once every
// five minutes of this run, and keeps the newest eight. The copy is taken only from a file that
// still decodes: when the current file does not and a backup is due, the write that asked fails,
// so a damaged file is never overwritten without a copy of it having been kept first. The file this
// writer wrote last, or the one the store read at start-up, decoded then: as long as it is that very
// file, unchanged on disk, its bytes are copied without reading them as a document again.
//
// Lives on the writer thread; one write at a time uses it.

namespace kestrelay {

class Clock;

class AutomaticBackups
{
public:
    static constexpr qint64 minimumSpacingMilliseconds = 300'000;

    AutomaticBackups(StorePaths paths, const Clock &clock);

    // Runs before each write of the data file. An error means the data file must not be written.
    [[nodiscard]] std::optional<PersistenceError> createIfNeeded();

    // The data file now on disk is known to decode (read at start-up, or just written); none when
    // nothing is known of the file that is there.
    void noteVerifiedDataFile(std::optional<FileIdentity> identity) { m_verifiedDataFile = identity; }

    // Copies the data file's exact bytes to "campaigns-<time>.json" in the backups folder (or the
    // free name after it, when a backup of the same second is there), provided it reads and
    // decodes as a stored document; does not prune. The data file must exist.
    // On the writer thread, like every write into the backups folder.
    [[nodiscard]] static std::optional<PersistenceError> copyDataFile(const StorePaths &paths, Timestamp time);

    // A backup would be taken by the next createIfNeeded() that finds a data file.
    bool isDue() const;

private:
    // The backup of a file known to decode: its bytes, copied from the open file.
    std::optional<PersistenceError> copyVerified(QFile &dataFile, Timestamp time) const;

    StorePaths m_paths;
    const Clock &m_clock;
    // Monotonic, so that setting the wall clock back or forward neither stops nor floods backups.
    // None at the start of every run: the first write of a run always backs up the file it finds.
    std::optional<qint64> m_lastBackupMs;
    std::optional<FileIdentity> m_verifiedDataFile;
};

} // namespace kestrelay
