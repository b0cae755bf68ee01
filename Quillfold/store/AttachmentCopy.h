#pragma once

#include "model/AttachmentRecord.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

// Copying the user's files into the attachments folder as new stored files, for a campaign's new
// attachments: every file or none. Touches nothing of the store but the folder, so it runs on any
// thread; a gigabyte of files is copied off the GUI thread (CampaignStore::addAttachments runs
// it in place, the compose step on a worker).

namespace kestrelay {

// Bytes copied so far and the bytes of all the files, after each piece; on the copying thread.
using AttachmentCopyProgress = std::function<void(qint64 copied, qint64 total)>;

// Checks that every path names a readable regular file no larger than maxAttachmentBytes; throws
// AttachmentFileError (unreadable, tooLarge) for the first that does not. Cheap: no file is opened.
void checkAttachmentSources(const QStringList &filePaths);

// Copies the files, in order, into the folder under new names (a new UUID, then "." and the
// source's extension when it has one) and returns their records (display name the file name,
// byte count the source's size). Throws AttachmentFileError for the first file that is not a
// readable regular file, is larger than maxAttachmentBytes or could not be copied, with the file
// system's reason; the copies this
// call made are removed first. When `cancelled` turns true it stops at the next piece, removes
// its copies and returns nothing.
QList<AttachmentRecord> copyIntoAttachments(const QString &attachmentsDirectory, const QStringList &filePaths,
                                            const AttachmentCopyProgress &progress = {},
                                            const std::atomic<bool> *cancelled = nullptr);

// Deletes the copies a call made that are referred to by nothing yet.
void removeAttachmentCopies(const QList<AttachmentRecord> &copies);

} // namespace kestrelay
