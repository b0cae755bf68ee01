#pragma once

#include <QFutureWatcher>
#include <QList>
#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>

// Copies the files a user adds to a campaign into the store's attachments folder on a worker
// thread, so that a gigabyte of files never stops the window, then attaches them on the GUI
// thread: all files of a batch or none, as CampaignStore::addAttachments does. Batches added
// while one is copied wait their turn, in order. Progress is the share of the running batch's
// bytes copied.
//
// Destroyed while copying, it stops the worker at its next piece, and the copies made so far
// are removed (by the worker, or here when it had already finished). GUI thread only; the document
// must outlive it.

namespace kestrelay {

class CampaignDocument;

class AttachmentImport : public QObject
{
    Q_OBJECT

public:
    explicit AttachmentImport(CampaignDocument &document, QObject *parent = nullptr);
    ~AttachmentImport() override;

    // Checks the files at once and throws AttachmentFileError for the first that is missing or
    // no readable regular file (nothing is queued then); otherwise queues the batch.
    void start(const QStringList &filePaths);
    bool isCopying() const { return m_job != nullptr; }
    // From 0 to 1 while a batch is copied; none otherwise.
    std::optional<double> progress() const;

signals:
    void progressChanged();
    // A batch ended: its files were attached (no error), or none was, with the error's
    // description (empty when the error has none a person could read).
    void batchFinished(const std::optional<QString> &error);

private:
    struct Job;
    void startNext();
    void finishJob();

    CampaignDocument &m_document;
    QList<QStringList> m_waiting;
    std::shared_ptr<Job> m_job;
    QFutureWatcher<void> m_watcher;
};

} // namespace kestrelay
