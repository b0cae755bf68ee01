#pragma once

#include <QCoroTask>
#include <QString>

#include <array>

// What the storage alert offers for the store's persistence issue, and its restore. Widget-free;
// GUI thread only, as the store.

namespace kestrelay {

class StoreHealth;
struct CampaignPersistenceIssue;

enum class PersistenceIssueAction { restoreNewestBackup, revealDataFile, close };

struct PersistenceIssueButton
{
    PersistenceIssueAction action;
    QString title;
    // The alert's cancel button (Escape); the others are ordinary buttons.
    bool cancels = false;

    bool operator==(const PersistenceIssueButton &) const = default;
};

namespace PersistenceIssueActions {

// The alert's two buttons, first to second. After a failed load with a usable backup: "Återställ
// senaste backup" and "Visa data i Finder", so that no button only closes the alert. For every
// other issue (a save, a restore, a failed load without a backup): "Visa data i Finder" and "Stäng".
std::array<PersistenceIssueButton, 2> buttons(const CampaignPersistenceIssue &issue);

// Puts the newest automatic backup that reads and decodes in place of the data, without
// attachments; older ones are not tried once the restore itself fails. On success the store
// publishes its own `recovered` issue. A failure, none usable included, is published through the
// store as the `load` issue "Backupen kunde inte återställas" with the failure's description.
// Awaited: the store reads the backup and puts it in place on its writer thread.
QCoro::Task<> restoreNewestBackup(StoreHealth &health);

} // namespace PersistenceIssueActions
} // namespace kestrelay
