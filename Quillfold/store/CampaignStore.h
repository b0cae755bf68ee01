#pragma once

#include "contacts/ContactLibraryImportOutcome.h"
#include "model/ImportSummary.h"
#include "store/CampaignPersistenceIssue.h"
#include "store/CampaignStoredState.h"
#include "store/PersistenceWorker.h"
#include "store/StorePaths.h"

#include <QCoroTask>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QSet>

#include <functional>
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
//
// Loading: the application calls load() once, right after making the store and connecting to it.
// A data file that cannot be read is never written over in this run: it is copied aside, the
// store starts empty and every save is skipped until a backup is restored.

namespace kestrelay {

class CampaignBinding;
class Clock;
class ClockAlarm;
class MailService;
class SettingsStore;
class StateWriter;

class CampaignStore : public QObject
{
    Q_OBJECT

public:
    enum class SaveTiming { immediate, afterTypingPause };
    static constexpr qint64 typingPauseMilliseconds = 1200;

    // `userDefaults` gives the default text style and sender of the campaigns the store makes.
    CampaignStore(const QString &supportDirectory, std::shared_ptr<SettingsStore> userDefaults,
                  QObject *parent = nullptr);
    CampaignStore(const QString &supportDirectory, std::shared_ptr<SettingsStore> userDefaults, Clock &clock,
                  QObject *parent = nullptr);
    // Writes through `writer` instead of the store's own file writer; tests wrap the real one.
    CampaignStore(const QString &supportDirectory, std::shared_ptr<SettingsStore> userDefaults, Clock &clock,
                  std::unique_ptr<StateWriter> writer, QObject *parent = nullptr);
    ~CampaignStore() override;

    const StorePaths &paths() const { return m_paths; }

    // The stored fields.
    const QList<Campaign> &campaigns() const { return m_state.campaigns; }
    std::optional<QUuid> selectedCampaignID() const { return m_state.selectedCampaignID; }
    const QStringList &suppressedEmails() const { return m_state.suppressedEmails; }
    QList<SuppressionEntry> suppressionEntries() const
    {
        return m_state.suppressionEntries.value_or(QList<SuppressionEntry>());
    }
    bool starterCampaignInstalled() const { return m_state.starterCampaignInstalled; }
    const QList<SavedContact> &contacts() const { return m_state.contacts; }
    const QList<ContactList> &contactLists() const { return m_state.contactLists; }

    // A copy of the seven stored fields, as the writer gets it.
    CampaignStoredState makeStoredState() const;

    // --- Loading
    // Reads the data file, brings it up to date and makes sure there is something to show: the
    // starter example once, else a first campaign when there is none, and a valid selection.
    // Never fails: a data file that cannot be read, or a data folder that cannot be made, ends in
    // the `load` issue with saves blocked and an empty store.
    void load();
    // Takes a decoded document as the whole stored state, brings older data up to the current
    // model (stamping no `updatedAt`) and saves at once when a body or a language was filled in.
    void applyLoadedState(const CampaignStoredState &state);
    // Copies the data file into the backups folder as "campaigns-unreadable-<time>.json",
    // leaving the file itself alone. A failure (no folder, a copy of that name exists) is logged.
    void preserveUnreadableDataFile();

    // --- New campaigns
    // An empty draft numbered after the campaign count, with the default language, style and
    // sender, put first and selected, saved at once.
    void createCampaign();

    // --- Saving
    void scheduleSave(SaveTiming timing);
    void saveNow();
    // saveNow() for a coroutine on the GUI thread, which awaits the write instead of blocking on
    // it. Completes once that write has ended and the store has taken its outcome (health, the
    // save issue), with the write's failure; none when it succeeded, and none when saves are
    // blocked after a failed load (nothing is written; isPersistenceHealthy() tells).
    QCoro::Task<std::optional<PersistenceError>> saveNowAsync();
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

    // --- Update path
    // Runs `mutation` on a copy of the first campaign with `id`; when the copy differs, stamps
    // its updatedAt, stores it, announces campaignsChanged() and saves at once. An unknown id
    // does nothing. The mutation must not touch the store.
    void updateCampaign(const QUuid &id, const std::function<void(Campaign &)> &mutation);

    // --- Attachments, suppression list, sender plan and test dates --------------------------
    // (CampaignStoreAttachments.cpp, CampaignStoreSuppression.cpp, CampaignStoreSenderPlan.cpp)

    // Copies the files into the attachments folder under new names and appends their records,
    // all or nothing. Throws AttachmentFileError for the first file that is not a readable
    // regular file or could not be copied; the copies already made are then removed.
    void addAttachments(const QUuid &campaignID, const QStringList &filePaths);
    void removeAttachment(const QUuid &attachmentID, const QUuid &campaignID);
    // Deletes the file when it lies inside the attachments folder and no record of any campaign
    // (but the one left out), message snapshots included, refers to it. Failures are ignored.
    void removeAttachmentFileIfUnused(const QString &filePath,
                                      const std::optional<QUuid> &excludedCampaignID = std::nullopt);
    // New copies of the records' files, keyed by the old storedPath. Throws
    // DeliveryRecoveryError (missingAttachment) for a file that is missing or outside the
    // attachments folder, AttachmentFileError for a failed copy; no new copy remains then.
    QMap<QString, AttachmentRecord> copyAttachmentsForResend(const QList<AttachmentRecord> &records);

    // The text shown for a listed address, none for an address that is not listed.
    std::optional<QString> suppressionMessage(const QString &address) const;
    // The reason of each listed entry by its trimmed, lower-cased address; of entries sharing an
    // address (possible in old data) the first one's.
    QMap<QString, SuppressionReason> suppressionLookup() const;
    // The number of distinct valid addresses taken, those already listed included.
    qint64 addToSuppressionList(const QStringList &addresses, SuppressionReason reason);
    // The number of addresses taken off the list.
    qint64 removeFromSuppressionList(const QStringList &addresses);

    void setSingleSender(const QUuid &campaignID, const QString &address);
    void setSenderSelected(const QUuid &campaignID, const QString &address, bool selected);
    void setSenderPlan(const QUuid &campaignID, const QStringList &addresses, bool replacing);
    void rebalanceSenderAssignments(const QUuid &campaignID);
    // Withdraws the sender's test mail in every campaign that sends from it; writes synchronously
    // when anything changed.
    void clearSenderTestDates(const QString &senderAddress);
    // --- end of attachments, suppression list, sender plan and test dates -------------------

    // --- Resend and manual confirmation (CampaignStoreResend.cpp) ----------------------------
    // Makes a draft campaign at the review step for the selected recipients of a finished or
    // stopped campaign, each locked to the sender of its message: the message kept from the run,
    // else the one rendered now with the sender's closing in the campaign language from
    // `mailService`. Their attachments are copied for it. The new campaign is put first, selected
    // and saved; the source gains a `resendPrepared` log entry per recipient. Throws, with nothing
    // changed: DeliveryRecoveryError `unavailable` for a running, paused or scheduled source, an
    // empty selection, an id that names no recipient, a recipient not sent, failed or uncertain,
    // or now on the suppression list, or a message that cannot be built; `missingAttachment` for
    // a missing attachment file; AttachmentFileError when a copy fails.
    QUuid prepareResend(const QUuid &sourceCampaignID, const QSet<QUuid> &recipientIDs, const MailService &mailService);
    // The user found these messages in the mail client's sent folder: the selected failed or
    // uncertain recipients become sent, each with a `manualSent` log entry; others are skipped.
    // Does nothing for a running, paused or scheduled campaign.
    void confirmManualSend(const QUuid &campaignID, const QSet<QUuid> &recipientIDs);
    // --- end of resend and manual confirmation ------------------------------------------------

signals:
    void campaignsChanged();
    void suppressionListChanged();
    void persistenceIssueChanged();
    void persistenceHealthChanged(bool healthy);

    // ===== Contact lists, contact editing and list fields ==========================================
    // (CampaignStoreContactLists.cpp, CampaignStoreContacts.cpp, CampaignStoreListFields.cpp)
    // Lists and contacts are found by the first record with the id; an id that names nothing makes
    // an operation do nothing (with the result each states). Every operation is linear in the
    // sizes of the register and the lists it touches.
public:
    // A new empty list at the end of `contactLists`, named `name` trimmed (the default name when
    // absent or blank) made unique; saves at once.
    QUuid createContactList(const std::optional<QString> &name = std::nullopt);
    // "Ny lista", else "Ny lista 2", "Ny lista 3"…: the first that no list's name equals exactly.
    QString defaultContactListName() const;
    // `name`, else "name (2)", "name (3)"…: the first that no list's name equals ignoring case.
    QString uniqueContactListName(const QString &name) const;
    // Stores the name as typed (a blank one is ignored) and saves after the typing pause.
    void renameContactList(const QUuid &listID, const QString &name);
    // The contacts stay; campaigns that came from the list keep their record of it.
    void deleteContactList(const QUuid &listID);
    // A new list holding the campaign's recipients; none (and no list left) when the campaign has
    // no recipient other than samples.
    std::optional<QUuid> saveCampaignRecipientsAsList(const QUuid &campaignID,
                                                      const std::optional<QString> &name = std::nullopt);
    // Adds the campaign's sendable recipients to the register (existing contacts unchanged) and
    // to the list.
    void addCampaignRecipientsToList(const QUuid &campaignID, const QUuid &listID);
    // Merges reviewed file rows into the register, updating contacts with the same address, and
    // into the list (or into nothing, without a list that exists). Saves at once, always.
    ContactLibraryImportOutcome importContactsIntoLibrary(const QList<Recipient> &recipients,
                                                          const QStringList &customFieldNames,
                                                          const std::optional<QUuid> &listID);
    // Gives the campaign the list's members as new recipients, replacing its recipients or after
    // them, re-checks every status and withdraws approvals. Counts the campaign's recipients.
    ImportSummary applyContactList(const QUuid &listID, const QUuid &campaignID, bool replace);

    std::optional<QUuid> addBlankContactToList(const QUuid &listID);
    QUuid addBlankContact();
    // Stores the contact as given, except that it keeps the stored `createdAt` and gets a new
    // `updatedAt`.
    void updateContact(const SavedContact &contact);
    void removeContactsFromList(const QSet<QUuid> &contactIDs, const QUuid &listID);
    // Appends the ids of contacts in the register that are not members yet.
    void addContactsToList(const QSet<QUuid> &contactIDs, const QUuid &listID);
    // Removes the contacts from the register and from every list (the lists keep their dates).
    void deleteContacts(const QSet<QUuid> &contactIDs);
    // Puts deleted contacts back at the end of the register and of the lists that still exist;
    // a contact whose id is present already is not replaced.
    void restoreDeletedContacts(const QList<SavedContact> &contacts, const QHash<QUuid, QSet<QUuid>> &memberships);

    // Shows a field in the list: "Företag" and "Avsändare" as columns, any other name as a
    // custom field. Throws CustomFieldManagementError; an unknown list is no error.
    void addListField(const QString &name, const QUuid &listID);
    void addCustomListField(const QString &name, const QUuid &listID);
    // Hides a column or drops a custom field; contacts keep their values.
    void removeListField(const QString &name, const QUuid &listID);
    void removeCustomListField(const QString &name, const QUuid &listID);
    // Reorders the list's current columns; any other set of names is ignored.
    void setListVisibleColumns(const QStringList &names, const QUuid &listID);

signals:
    void contactsChanged();
    void contactListsChanged();

private:
    qsizetype contactListIndex(const QUuid &listID) const;
    // Suppressed addresses from both stored forms, trimmed and lower-cased.
    QSet<QString> suppressedAddressSet() const;
    // Changes the list in place, stamps it, announces and saves at once.
    void changeContactList(qsizetype index, const std::function<void(ContactList &)> &change);
    // ===== End of contact lists, contact editing and list fields ===================================

    // ===== Backup restore and manual export ========================================================
    // (CampaignStoreBackups.cpp)
    // Synchronous, on the GUI thread. Every write a restore makes into the data folder's files runs
    // on the writer thread behind the saves already queued there, so no save lands between them.
public:
    // Puts the stored document at `documentPath` in place of the data, through the migrations of
    // loading, and publishes the `recovered` issue. With `attachmentsFolder`, the attachment files
    // the document names and that folder holds are copied in under new names and their paths
    // rewritten. The current data file is backed up first (copied aside when it is unreadable).
    // Throws BackupFileError, json::DecodeError or json::EncodeError with nothing changed;
    // CampaignBackupError (invalidBackup) when the written file does not read back, leaving it in
    // place (copied aside) and the state and the saves-blocked flag as they were, and persistence
    // unhealthy until a save replaces the file. Saves blocked by a load failure, and a failed save,
    // stop counting against health only once a restore has succeeded.
    void restoreBackup(const QString &documentPath, const std::optional<QString> &attachmentsFolder = std::nullopt);
    // A manual backup folder: its "campaigns.json" and "Attachments". Throws invalidBackup when it
    // has no "campaigns.json" (a link or a folder of that name counts as none), else as
    // restoreBackup().
    void restoreManualBackup(const QString &folder);
    // The persistence alert's restore: the newest automatic backup that reads and decodes, without
    // attachments (the newest file is often the copy of the unreadable data file itself). Throws
    // noAutomaticBackup when there is none, else as restoreBackup().
    void restoreNewestAutomaticBackup();
    // Saves, then writes a manual backup folder at `destination`, replacing what is there only
    // once the new backup is complete. Throws CampaignBackupError (invalidBackup while saves are
    // blocked, destinationInsideDataFolder, saveFailed, noSavedData) before anything is written,
    // BackupFileError for a failure while writing, which leaves the destination as it was.
    void exportBackup(const QString &destination);
    // Copies the data file (when there is one and it decodes) into the backups folder and prunes
    // it. Throws BackupFileError.
    void backUpCurrentData();
    // Deletes the backups beyond the newest `keeping`; copies of unreadable data files are kept.
    void pruneAutomaticBackups(int keeping);
    // When the store last backed up the data itself, before a restore; the writer's own backups
    // before its writes are not counted.
    const std::optional<Timestamp> &lastAutomaticBackupAt() const { return m_lastAutomaticBackupAt; }

private:
    // Copies the files the state's records name from `folder` and rewrites the records, campaign
    // by campaign; each copy is added to `copies` as soon as it exists, also when a later one fails.
    void copyRestoredAttachments(CampaignStoredState &state, const QString &folder, QStringList &copies) const;
    // Protects the current data file (backup, or copy aside when unreadable), then replaces it
    // with `bytes`, on the writer thread. Throws BackupFileError.
    void replaceDataFileForRestore(const QByteArray &bytes);

    std::optional<Timestamp> m_lastAutomaticBackupAt;
    // ===== End of backup restore and manual export =================================================

    // ===== Selection, binding, lifecycle, run state and message edits =============================
    // (CampaignStoreSelection.cpp, CampaignStoreLifecycle.cpp, CampaignStoreRunState.cpp,
    // CampaignStoreMessageEdits.cpp; the mutations they use are in CampaignContentChange.h,
    // CampaignRunState.h and CampaignMessageEdits.h.)
    // A campaign is the first record with the id; an id that names no campaign does nothing and
    // raises nothing. Every change is stored first and announced with campaignsChanged() after,
    // so a slot that calls back into the store finds it consistent.
public:
    // The first campaign with the selected id; none when nothing (or nothing existing) is selected.
    std::optional<Campaign> selectedCampaign() const;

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
    // file before returning, so that a crash during the run cannot start it a second time. None
    // (and no write) when the campaign has no schedule.
    std::optional<CampaignSchedule> takeSchedule(const QUuid &campaignID);

    // Typed edits of a variant's subject or body; `variantID` is the campaign's own id for the
    // main message. A real change withdraws the test mails (resetAfterContentChange) and saves
    // after the typing pause; the same text again, an unknown campaign or variant changes nothing.
    void updateSubject(const QString &subject, const QUuid &variantID, const QUuid &campaignID);
    void updateBody(const QByteArray &body, const QUuid &variantID, const QUuid &campaignID);

private:
    // -1 when no campaign has the id.
    qsizetype campaignIndex(const QUuid &campaignID) const;
    // Stamps the campaign, stores it at `index`, asks for a save and announces the change.
    void storeEditedCampaign(qsizetype index, Campaign edited, SaveTiming timing);
    // ===== End of selection, binding, lifecycle, run state and message edits ======================

protected:
    // For the store's operations (and the tests' stand-ins for them): change the state, then
    // request a save.
    CampaignStoredState &state() { return m_state; }
    void setSavesBlockedByLoadFailure(bool blocked);
    void setPersistenceIssue(std::optional<CampaignPersistenceIssue> issue);

private:
    // Announces a changed suppression list (and campaigns, when recipients changed) and saves.
    void finishSuppressionChange(bool campaignsTouched);
    // Loading, in CampaignStoreLoading.cpp.
    void takeLoadFailure(const PersistenceError &error);
    void installFirstContent();
    // A campaign the store makes itself, with the default sender when that is a valid address.
    Campaign withDefaultSender(Campaign campaign) const;
    // Puts a campaign the store made first in the list, selects it, announces and saves at once.
    void insertFirstAndSelect(const Campaign &campaign);

    void runPendingSave();
    void takeWriteResults();
    void settle(QList<PersistenceWorker::Result> results);
    void handleSaveFailure(const PersistenceError &error);
    // Both flags in one change of health: one persistenceHealthChanged at most.
    void setHealthFlags(bool savesBlockedByLoadFailure, bool lastWriteFailed);
    // Emits persistenceHealthChanged when `change` altered health.
    template<typename F>
    void changingHealth(F &&change);

    StorePaths m_paths;
    std::shared_ptr<SettingsStore> m_userDefaults;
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
