/*
 * Keeps campaigns' attachment records and the files behind them in step. Files are copied in
 * before a record names them, and a record goes before its file is considered for deletion, so a
 * stored record is not left pointing at a file removed here. Several records, campaigns and
 * message snapshots can share one file, which is why deletion searches for other users first.
 * Edits of the records go through updateCampaign(), which stamps, announces and saves them.
 */
#include "store/CampaignStore.h"

#include "store/AttachmentCopy.h"
#include "store/AttachmentFileError.h"
#include "store/AttachmentFolder.h"
#include "store/CampaignContentChange.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace kestrelay {

void CampaignStore::addAttachments(const QUuid &campaignID, const QStringList &filePaths)
{
    // Checked before copying: copies for a campaign that is gone would stay in the folder forever.
    if (m_editor.campaignIndex(campaignID) < 0 || filePaths.isEmpty())
        return;
    attachCopiedFiles(campaignID, copyIntoAttachments(m_paths.attachmentsDirectory, filePaths));
}

bool CampaignStore::attachCopiedFiles(const QUuid &campaignID, const QList<AttachmentRecord> &copies)
{
    // Looked up again because the copies may have been made on another thread while the campaign
    // was deleted; no record would then ever name them.
    if (m_editor.campaignIndex(campaignID) < 0) {
        removeAttachmentCopies(copies);
        return false;
    }
    // Returns before the update, so that adding nothing does not withdraw the test mails.
    if (copies.isEmpty())
        return true;
    updateCampaign(campaignID, [&](Campaign &campaign) {
        campaign.attachments.append(copies);
        resetAfterContentChange(campaign);
    });
    return true;
}

void CampaignStore::removeAttachment(const QUuid &attachmentID, const QUuid &campaignID)
{
    const qsizetype index = m_editor.campaignIndex(campaignID);
    if (index < 0)
        return;
    const QList<AttachmentRecord> &attachments = campaigns().at(index).attachments;
    const auto record = std::find_if(attachments.cbegin(), attachments.cend(),
                                     [&](const AttachmentRecord &r) { return r.id == attachmentID; });
    if (record == attachments.cend())
        return;
    // Taken by value: `record` points into the stored list, which the update below replaces.
    const QString storedPath = record->storedPath;

    updateCampaign(campaignID, [&](Campaign &changed) {
        changed.attachments.removeIf([&](const AttachmentRecord &r) { return r.id == attachmentID; });
        resetAfterContentChange(changed);
    });
    // Searched after the removal and in every campaign, this one included: its other records and
    // its message snapshots may still need the file.
    removeAttachmentFileIfUnused(storedPath);
}

void CampaignStore::removeAttachmentFileIfUnused(const QString &filePath,
                                                 const std::optional<QUuid> &excludedCampaignID)
{
    const AttachmentFolder folder(m_paths.attachmentsDirectory);
    const auto target = folder.resolvedFile(filePath);
    if (!target)
        return;
    for (const Campaign &campaign : campaigns()) {
        // Lets a caller ask about a campaign on its way out, whose own records must not keep the
        // file.
        if (excludedCampaignID && campaign.id == *excludedCampaignID)
            continue;
        for (const AttachmentRecord &record : allAttachmentRecords(campaign)) {
            // Both sides are resolved, so two spellings of one path count as the same file. A
            // record that resolves to nothing never matches, as `target` is set here.
            if (folder.resolvedFile(record.storedPath) == target)
                return;
        }
    }
    // A file that cannot be deleted stays; the records are what the user sees.
    QFile::remove(*target);
}

QMap<QString, AttachmentRecord> CampaignStore::copyAttachmentsForResend(const QList<AttachmentRecord> &records)
{
    const AttachmentFolder folder(m_paths.attachmentsDirectory);
    QMap<QString, AttachmentRecord> copies;
    // Undoes a partial run: if the third of three records fails, the two copies already made are
    // deleted. No campaign names them yet, so the search for users finds none.
    const auto giveUp = [&] {
        for (const AttachmentRecord &copy : std::as_const(copies))
            removeAttachmentFileIfUnused(copy.storedPath);
    };
    for (const AttachmentRecord &record : records) {
        const auto source = folder.resolvedFile(record.storedPath);
        if (!source) {
            giveUp();
            throw DeliveryRecoveryError(DeliveryRecoveryError::Kind::missingAttachment);
        }
        // Keeps the record's other fields; only the id and the path are new, and the source record
        // and file stay untouched.
        AttachmentRecord copy = record;
        copy.id = QUuid::createUuid();
        copy.storedPath = folder.newDestination(pathExtension(record.storedPath), true);
        QFile file(*source);
        if (!file.copy(copy.storedPath)) {
            giveUp();
            throw AttachmentFileError(AttachmentFileError::Kind::copyFailed, record.displayName, file.errorString());
        }
        copies.insert(record.storedPath, copy);
    }
    return copies;
}

} // namespace kestrelay
