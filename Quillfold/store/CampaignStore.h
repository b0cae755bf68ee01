#pragma once

#include "model/Campaign.h"
#include "store/CampaignPersistenceIssue.h"
#include "store/CampaignResend.h"
#include "store/CampaignStoredState.h"
#include "store/ContactRegister.h"
#include "store/StoreBackups.h"
#include "store/StoreChange.h"
#include "store/StoreEditor.h"
#include "store/StorePaths.h"
#include "store/StorePersistence.h"
#include "store/SuppressionList.h"

#include <QFuture>
#include <QMap>
#include <QObject>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

// The single owner of campaigns, contacts, lists and suppression entries, and of their file.
// Lives on the GUI thread; every change of its state happens there.
//
// The store is one owner and four parts, which share its state, its one edit step (StoreEditor)
// and its writer (StorePersistence). The owner keeps the campaigns: loading, selection, the update
// path, lifecycle, run and schedule state, message, attachment and sender edits, the operations the
// send engine and the screens call most. The parts are reached through it:
//  - contact register and lists: `store.contactRegister()`, with the register's operations under
//    their own names (`store.contactRegister().applyContactList(listID, campaignID, replace)`,
//    `.createContactList()`, `.contacts()`, `.contactLists()`, …);
//  - suppression list: `store.suppression()`: `.message(address)` (once suppressionMessage),
//    `.reasons()` (suppressionLookup), `.add(addresses, reason)` (addToSuppressionList),
//    `.remove(addresses)` (removeFromSuppressionList), `.addresses()` and `.entries()`;
//  - backups: `store.backups()`: `.restoreBackup(path)`, `.restoreManualBackup(folder)`,
//    `.restoreNewestAutomaticBackup()`, `.exportBackup(destination)`, `.automaticBackupFiles()`, …;
//  - resend: `store.resend()`: `.prepareResend(campaignID, recipientIDs, mailService)` and
//    `.confirmManualSend(campaignID, recipientIDs)`.
//
// Changes: every operation announces what it changed with one changed(StoreChange) (which kinds of
// records, how, which ids), after its state is consistent, so a slot that calls back into the
// store finds it so. The coarse signals (campaignsChanged() and the like) follow from it, once per
// kind of record an operation touched, for watchers that redraw everything.
//
// Saving and loading: see StorePersistence for when saves run and what a failed one does. The
// application calls startLoading() once, right after making the store and connecting to it: the
// data folder is read on the writer thread, and the store stays empty, writing nothing, until
// loadingFinished(). A data file that cannot be read is never written over in this run: it is
// copied aside, the store starts empty and every save is skipped until a backup is restored.

namespace kestrelay {

class AsyncEvent;
class CampaignBinding;
class Clock;
class LocalizationBundle;
class SettingsStore;
class StateWriter;

class CampaignStore : public QObject
{
    Q_OBJECT

public:
    using SaveTiming = StorePersistence::SaveTiming;
    static constexpr qint64 typingPauseMilliseconds = StorePersistence::typingPauseMilliseconds;

    // `userDefaults` gives the default text style and sender of the campaigns the store makes;
    // `clock` dates every edit and times the saves; `bundle` gives the texts of the campaigns the
    // store makes in their own language. Clock and bundle outlive the store.
    CampaignStore(const QString &supportDirectory, std::shared_ptr<SettingsStore> userDefaults, Clock &clock,
                  const LocalizationBundle &bundle, QObject *parent = nullptr);
    // Writes through `writer` instead of the store's own file writer; tests wrap the real one.
    CampaignStore(const QString &supportDirectory, std::shared_ptr<SettingsStore> userDefaults, Clock &clock,
                  const LocalizationBundle &bundle, std::unique_ptr<StateWriter> writer, QObject *parent = nullptr);
    ~CampaignStore() override;

    const StorePaths &paths() const { return m_paths; }

    // --- The parts
    ContactRegister &contactRegister() { return m_contactRegister; }
    const ContactRegister &contactRegister() const { return m_contactRegister; }
    SuppressionList &suppression() { return m_suppression; }
    const SuppressionList &suppression() const { return m_suppression; }
    StoreBackups &backups() { return m_backups; }
    const StoreBackups &backups() const { return m_backups; }
    CampaignResend &resend() { return m_resend; }

    // --- The stored fields of the campaigns
    const QList<Campaign> &campaigns() const { return m_editor.state().campaigns; }
    std::optional<QUuid> selectedCampaignID() const { return m_editor.state().selectedCampaignID; }
    bool starterCampaignInstalled() const { return m_editor.state().starterCampaignInstalled; }

    // A copy of the seven stored fields, as the writer gets it.
    CampaignStoredState makeStoredState() const;

    // --- Loading (CampaignStoreLoading.cpp)
    // Reads the data file, brings it up to date and makes sure there is something to show: the
    // starter example once, else a first campaign when there is none, and a valid selection.
    // Never fails: a data file that cannot be read, or a data folder that cannot be made, ends in
    // the `load` issue with saves blocked and an empty store. The reading, decoding and bringing
    // up to date run on the writer thread, ahead of any write; the outcome is taken on this one,
    // and nothing is written before (a save asked for meanwhile does nothing). While a load is under
    // way, another does not start; a later one reads the data folder again, as at a new start.
    void startLoading();
    // startLoading(), then blocks until the outcome is taken and what the first content asked to
    // write is written. For tools and tests that want the store ready at once.
    void load();
    // Blocks until a load under way has finished, taking its outcome here; nothing when none is.
    void waitUntilLoaded();
    // From startLoading() until the outcome is taken (loadingFinished()).
    bool isLoading() const { return m_loading; }
    // Completes once loading has finished; at once when it is not under way.
    QCoro::Task<> untilLoaded();
    // Takes a decoded document as the whole stored state, brings older data up to the current
    // model (stamping no `updatedAt`), announces a reset of everything and saves at once when a
    // body or a language was filled in.
    void applyLoadedState(const CampaignStoredState &state);
    // Takes `state` as the whole stored state exactly as it is: no migration, no stamp, no save.
    // Announces a reset of everything. For tools and tests that start a store from a prepared
    // document; the application reads its data with load().
    void replaceState(const CampaignStoredState &state);
    // Copies the data file into the backups folder as "campaigns-unreadable-<time>.json",
    // leaving the file itself alone. A failure (no folder, a copy of that name exists) is logged.
    void preserveUnreadableDataFile();

    // --- New campaigns
    // An empty draft numbered after the campaign count, with the default language, style and
    // sender, put first and selected, saved at once.
    void createCampaign();

    // --- Saving (see StorePersistence)
    void scheduleSave(SaveTiming timing) { m_persistence.scheduleSave(timing); }
    void saveNow() { m_persistence.saveNow(); }
    QCoro::Task<std::optional<PersistenceError>> saveNowAsync() { return m_persistence.saveNowAsync(); }
    // The recipients' outcomes written, as StorePersistence::saveOutcomesAsync.
    QCoro::Task<std::optional<PersistenceError>> saveOutcomesAsync() { return m_persistence.saveOutcomesAsync(); }
    bool hasPendingSave() const { return m_persistence.hasPendingSave(); }
    void flushPendingSave() { m_persistence.flushPendingSave(); }
    void waitForQueuedWrites() { m_persistence.waitForQueuedWrites(); }
    void finishPendingWrites() { m_persistence.finishPendingWrites(); }
    QCoro::Task<> finishPendingWritesAsync() { return m_persistence.finishPendingWritesAsync(); }
    bool savesBlockedByLoadFailure() const { return m_persistence.savesBlockedByLoadFailure(); }

    // --- Persistence issue and health
    const std::optional<CampaignPersistenceIssue> &persistenceIssue() const { return m_persistence.issue(); }
    void dismissPersistenceIssue() { m_persistence.dismissIssue(); }
    // A restore the user asked for failed: publishes it as a new `load` issue that offers no
    // backup. The data, the saves and their health stay as the restore left them.
    void reportRestoreFailure(const QString &errorDescription)
    {
        m_persistence.setIssue(CampaignPersistenceIssue::restoreFailure(errorDescription));
    }
    bool isPersistenceHealthy() const { return m_persistence.isHealthy(); }

    // --- Update path (CampaignStoreUpdate.cpp)
    // Runs `mutation` on a copy of the first campaign with `id`; when the copy differs, stamps
    // its updatedAt, stores it, announces it and saves at once. An unknown id does nothing. The
    // mutation must not touch the store.
    void updateCampaign(const QUuid &id, const std::function<void(Campaign &)> &mutation);
    // The send run's edits of one recipient's outcome (RecipientOutcomes.h), made on the stored
    // campaign in place, so that a recipient costs the same in a campaign of any size: nothing is
    // copied but a list some other copy still shares, and nothing is compared. `mutation` changes
    // the recipient with `recipientID` (its status, its kept message, log entries added) and says
    // whether it changed anything; when it did, the campaign's updatedAt is stamped, the change
    // announced as one of the recipients' outcomes (StoreChange::recipientOutcomes) and the
    // outcome saved (StorePersistence::saveOutcome). An unknown id does nothing. The mutation must
    // not touch the store.
    void updateRecipientOutcome(const QUuid &campaignID, const QUuid &recipientID,
                                const std::function<bool(Campaign &)> &mutation);

    // --- Attachments and sender plan (CampaignStoreAttachments.cpp, CampaignStoreSenderPlan.cpp)
    // Copies the files into the attachments folder under new names and appends their records,
    // all or nothing. Throws AttachmentFileError for the first file that is not a readable
    // regular file or could not be copied; the copies already made are then removed.
    void addAttachments(const QUuid &campaignID, const QStringList &filePaths);
    // Appends the records of files copyIntoAttachments() made (on another thread), as
    // addAttachments() does. When the campaign is gone meanwhile, the copies are removed and
    // false is returned.
    bool attachCopiedFiles(const QUuid &campaignID, const QList<AttachmentRecord> &copies);
    void removeAttachment(const QUuid &attachmentID, const QUuid &campaignID);
    // Deletes the file when it lies inside the attachments folder and no record of any campaign
    // (but the one left out), message snapshots included, refers to it. Failures are ignored.
    void removeAttachmentFileIfUnused(const QString &filePath,
                                      const std::optional<QUuid> &excludedCampaignID = std::nullopt);
    // New copies of the records' files, keyed by the old storedPath. Throws
    // DeliveryRecoveryError (missingAttachment) for a file that is missing or outside the
    // attachments folder, AttachmentFileError for a failed copy; no new copy remains then.
    QMap<QString, AttachmentRecord> copyAttachmentsForResend(const QList<AttachmentRecord> &records);

    void setSingleSender(const QUuid &campaignID, const QString &address);
    void setSenderSelected(const QUuid &campaignID, const QString &address, bool selected);
    void setSenderPlan(const QUuid &campaignID, const QStringList &addresses, bool replacing);
    void rebalanceSenderAssignments(const QUuid &campaignID);
    // Withdraws the sender's test mail in every campaign that sends from it; when anything changed,
    // hands the state to the writer before returning, without waiting for the write.
    void clearSenderTestDates(const QString &senderAddress);

    // --- Selection, binding, lifecycle, run state and message edits
    // (CampaignStoreSelection.cpp, CampaignStoreLifecycle.cpp, CampaignStoreRunState.cpp,
    // CampaignStoreMessageEdits.cpp; the mutations they use are in CampaignContentChange.h,
    // CampaignRunState.h and CampaignMessageEdits.h.)
    // A campaign is the first record with the id; an id that names no campaign does nothing and
    // raises nothing.

    // The first campaign with the selected id; none when nothing (or nothing existing) is selected.
    std::optional<Campaign> selectedCampaign() const;
    // The sidebar's choice: selects the campaign with the id, or nothing. An id that names no
    // campaign changes nothing. A new selection is announced with campaignsChanged() and saved at
    // once, as every change of a stored field is.
    void setSelectedCampaignID(const std::optional<QUuid> &campaignID);

    // The workspace's editable campaign (declared in CampaignBinding.h).
    CampaignBinding campaignBinding(const QUuid &campaignID);
    // The binding's read: a copy of the campaign, else a new campaign numbered 1 in the default
    // language and style, with a fresh id and never stored.
    Campaign boundCampaign(const QUuid &campaignID) const;
    // The binding's write: stores `edited` over the campaign with its id, withdrawing the test
    // mails and flagging the schedule (resetAfterContentChange) when the message, sender,
    // attachments or language differ from what is stored now. Saves after the typing pause, and
    // only when something changed.
    void writeBoundCampaign(const Campaign &edited);

    // A new draft copy, first in the list and selected: " – kopia" after the title, no log, no
    // schedule, no test mails, every recipient pending again (samples and suppressed addresses
    // excepted) under a new id. Attachment files are shared with the source.
    void duplicateCampaign(const QUuid &campaignID);
    // Rebuilds the starter example in place, keeping its id and creation time, and selects it.
    void resetStarterCampaign(const QUuid &campaignID);
    // Deletes the attachment files only this campaign uses, removes it and selects the first
    // campaign when it was selected; after the last one a new campaign takes its place.
    void deleteCampaign(const QUuid &campaignID);

    // Run and schedule state for the send engine, the schedule coordinator and the send and review
    // steps. All but takeSchedule() go through updateCampaign(): a call that finds the campaign
    // in the target state already saves nothing. None checks the state it starts from.
    void markRunStarted(const QUuid &campaignID);
    void markCampaignPaused(const QUuid &campaignID);
    void markCampaignRunning(const QUuid &campaignID);
    void setCampaignStatus(const QUuid &campaignID, CampaignStatus status);
    // Cancelled, else completed when nobody is left pending, else ready.
    void markRunFinished(const QUuid &campaignID, bool cancelled);
    // Flags the schedule with `message`; a campaign without a schedule stays as it is.
    void markScheduleNeedsAttention(const QUuid &campaignID, const QString &message);
    // Records a test mail from the sender (trimmed, lower-cased) now, and sets the status by the
    // test rule (statusByTestRule).
    void markTestEmailSent(const QUuid &campaignID, const QString &senderAddress);
    void cancelSchedule(const QUuid &campaignID);
    // Removes the schedule of a start that came due and makes the campaign ready, then writes the
    // file and completes once that write has ended, so that a crash during the run cannot start it
    // a second time. The write is awaited: the event loop turns meanwhile, and the caller finds
    // the store as it is then. None (and no write) when the campaign has no schedule. Throws
    // StorePersistenceGone (see saveNowAsync()) when the store goes first.
    QCoro::Task<std::optional<CampaignSchedule>> takeSchedule(const QUuid &campaignID);

    // Typed edits of a variant's subject or body; `variantID` is the campaign's own id for the
    // main message. A real change withdraws the test mails (resetAfterContentChange) and saves
    // after the typing pause; the same text again, an unknown campaign or variant changes nothing.
    void updateSubject(const QString &subject, const QUuid &variantID, const QUuid &campaignID);
    void updateBody(const QByteArray &body, const QUuid &variantID, const QUuid &campaignID);

signals:
    // What one operation changed; see StoreChange.
    void changed(const kestrelay::StoreChange &change);
    // Follow from changed(): campaigns or the selection, the suppression list, the register's
    // contacts, its lists.
    void campaignsChanged();
    void suppressionListChanged();
    void contactsChanged();
    void contactListsChanged();
    void persistenceIssueChanged();
    void persistenceHealthChanged(bool healthy);
    // The state the data folder held is in place (or the load failed, see persistenceIssue()).
    void loadingFinished();

private:
    void announce(const StoreChange &change);
    // Loading, in CampaignStoreLoading.cpp.
    struct LoadOutcome;
    struct LoadedState
    {
        CampaignStoredState state;
        // The migrations replaced a body or filled in a language, or outcomes came from the
        // journal: worth a write at once.
        bool bodiesChanged = false;
    };
    // The file work of loading and the decoding, on the writer thread: nothing of the store but
    // the values given.
    static LoadOutcome readDataFolder(const StorePaths &paths, Timestamp now, const QString &languageCode,
                                      StateWriter &writer);
    static LoadOutcome failedLoad(const StorePaths &paths, PersistenceError error);
    // What a load that threw ends in: the failure of a file that cannot be read.
    static LoadOutcome thrownLoad(const StorePaths &paths, Timestamp now, const std::exception_ptr &thrown);
    // A decoded document brought up to the current model (stamping no `updatedAt`).
    static LoadedState migrated(CampaignStoredState state, Timestamp now, const QString &languageCode);
    void finishLoading();
    void installLoadedState(const LoadedState &loaded, bool waitForWrite);
    void takeLoadFailure(const PersistenceError &error, bool automaticBackupAvailable);
    // Hands the writer thread the removal of the attachment files that nothing loaded names and
    // that an earlier process left (see UnnamedAttachmentFiles); returns at once.
    void queueUnnamedAttachmentCleanup();
    void installFirstContent();
    // A campaign the store makes itself, with the default sender when that is a valid address.
    Campaign withDefaultSender(Campaign campaign) const;
    // The campaign createCampaign() puts first: numbered after the campaigns there are.
    Campaign newNumberedCampaign() const;
    // The two kinds of campaign the store makes, in the language given, with the user's style.
    Campaign newCampaign(qint64 number, const QString &languageCode) const;
    Campaign starterExample(const QString &languageCode) const;

    StorePaths m_paths;
    std::shared_ptr<SettingsStore> m_userDefaults;
    const LocalizationBundle &m_bundle;
    // Declared before the persistence, whose last save on destruction reads the state.
    StoreEditor m_editor;
    StorePersistence m_persistence;
    SuppressionList m_suppression;
    ContactRegister m_contactRegister;
    StoreBackups m_backups;
    CampaignResend m_resend;
    bool m_loading = false;
    QFuture<std::exception_ptr> m_loadJob;
    std::shared_ptr<LoadOutcome> m_loadOutcome;
    std::shared_ptr<AsyncEvent> m_loaded;
};

} // namespace kestrelay
