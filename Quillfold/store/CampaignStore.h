#pragma once

#include "store/CampaignPersistenceIssue.h"
#include "store/CampaignStoredState.h"
#include "store/PersistenceWorker.h"
#include "store/StorePaths.h"

#include <QObject>

#include <memory>
#include <optional>

// The single owner of campaigns, contacts, lists and suppression entries, and of their file.
// Lives on the GUI thread; every change of its state happens there.
//
// Saving: every change ends with a request to save the whole state, at once (deferred to the next
// turn of the event loop, so that several requests of one turn write once) or after the typing
// pause (1.2 s after the last such request). A request replaces the one still pending. The
// snapshot is taken when the save runs, on the GUI thread, and written by the PersistenceWorker.
// saveNow() writes synchronously, behind whatever is queued. A failed write never reaches the
// caller: it becomes the `save` persistence issue, which the next successful write clears.
//
// Pending work is never dropped: quitting, losing the active state and destroying the store write
// a pending save at once, and quitting and destroying wait for the writer's queue.

namespace kestrelay {

class Clock;
class ClockAlarm;
class StateWriter;

class CampaignStore : public QObject
{
    Q_OBJECT

public:
    enum class SaveTiming { immediate, afterTypingPause };
    static constexpr qint64 typingPauseMilliseconds = 1200;

    explicit CampaignStore(const QString &supportDirectory, QObject *parent = nullptr);
    CampaignStore(const QString &supportDirectory, Clock &clock, QObject *parent = nullptr);
    // Writes through `writer` instead of the store's own file writer; tests wrap the real one.
    CampaignStore(const QString &supportDirectory, Clock &clock, std::unique_ptr<StateWriter> writer,
                  QObject *parent = nullptr);
    ~CampaignStore() override;

    const StorePaths &paths() const { return m_paths; }

    // The stored fields.
    const QList<Campaign> &campaigns() const { return m_state.campaigns; }
    std::optional<QUuid> selectedCampaignID() const { return m_state.selectedCampaignID; }
    const QStringList &suppressedEmails() const { return m_state.suppressedEmails; }
    QList<SuppressionEntry> suppressionEntries() const { return m_state.suppressionEntries.value_or(QList<SuppressionEntry>()); }
    bool starterCampaignInstalled() const { return m_state.starterCampaignInstalled; }
    const QList<SavedContact> &contacts() const { return m_state.contacts; }
    const QList<ContactList> &contactLists() const { return m_state.contactLists; }

    // A copy of the seven stored fields, as the writer gets it.
    CampaignStoredState makeStoredState() const;

    // --- Saving
    void scheduleSave(SaveTiming timing);
    void saveNow();
    bool hasPendingSave() const { return m_pendingSave != nullptr; }
    // Writes a pending save at once; for the moments the app may stop running soon (the main
    // window closes or the app stops being active).
    void flushPendingSave();
    // Blocks until every write already handed to the writer has ended and takes its outcome; a
    // save still waiting for its moment stays pending.
    void waitForQueuedWrites();
    // flushPendingSave(), then waitForQueuedWrites(): nothing the user did is left unwritten.
    void finishPendingWrites();

    // Set when the data file found at start-up could not be read: nothing is written until a
    // backup is restored.
    bool savesBlockedByLoadFailure() const { return m_savesBlockedByLoadFailure; }

    // --- Persistence issue and health
    const std::optional<CampaignPersistenceIssue> &persistenceIssue() const { return m_persistenceIssue; }
    // The user closed the alert. The outcome of the writes is not forgotten: health stays as it is.
    void dismissPersistenceIssue();
    // True while what the user does is being written durably: saves are not blocked and the newest
    // write that has reported back succeeded. A send run must not start without it, or it could
    // mail people twice after a crash.
    bool isPersistenceHealthy() const;

    // --- Automatic backups
    // The JSON files of the backups folder, newest first.
    QStringList automaticBackupFiles() const;
    std::optional<QString> newestReadableAutomaticBackup() const;

signals:
    void persistenceIssueChanged();
    void persistenceHealthChanged(bool healthy);

protected:
    // For the store's operations (and the tests' stand-ins for them): change the state, then
    // request a save.
    CampaignStoredState &state() { return m_state; }
    void setSavesBlockedByLoadFailure(bool blocked);
    void setPersistenceIssue(std::optional<CampaignPersistenceIssue> issue);

private:
    void runPendingSave();
    void takeWriteResults();
    void settle(QList<PersistenceWorker::Result> results);
    void handleSaveFailure(const PersistenceError &error);
    // Emits persistenceHealthChanged when `change` altered health.
    template<typename F>
    void changingHealth(F &&change);

    StorePaths m_paths;
    Clock &m_clock;
    CampaignStoredState m_state;
    std::optional<CampaignPersistenceIssue> m_persistenceIssue;
    bool m_savesBlockedByLoadFailure = false;
    std::unique_ptr<ClockAlarm> m_pendingSave;
    // Results of writes numbered up to this one have been taken into account; older reports that
    // arrive later are stale.
    quint64 m_newestSettledWrite = 0;
    bool m_lastWriteFailed = false;
    std::unique_ptr<PersistenceWorker> m_worker;
};

} // namespace kestrelay
