/*
 * Queues batches of files and copies them one batch at a time on a pool thread. start() checks and
 * queues, startNext() hands the first waiting batch to QtConcurrent, and the watcher brings its
 * end back to finishJob(), which attaches the copies and starts the next batch. A set m_job means
 * that a batch is running. The worker uses the Job it co-owns and its own captures, not the
 * AttachmentImport, which may be destroyed before the worker ends.
 */
#include "views/compose/AttachmentImport.h"

#include "store/AttachmentCopy.h"
#include "store/AttachmentFileError.h"
#include "store/CampaignDocument.h"

#include <QMutex>
#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>
#include <utility>

namespace kestrelay {

namespace {

constexpr int attachmentProgressSteps = 1000;

} // namespace

// What the worker and the GUI thread share. The mutex orders the worker's end against a
// destruction here: whoever comes second removes the copies nobody will attach.
struct AttachmentImport::Job
{
    std::atomic<bool> cancelled = false;
    QMutex mutex;
    bool done = false;
    QList<AttachmentRecord> copies;
    std::optional<QString> error;
};

AttachmentImport::AttachmentImport(CampaignDocument &document, QObject *parent)
    : QObject(parent)
    , m_document(document)
{
    connect(&m_watcher, &QFutureWatcherBase::progressValueChanged, this, &AttachmentImport::progressChanged);
    connect(&m_watcher, &QFutureWatcherBase::finished, this, &AttachmentImport::finishJob);
}

AttachmentImport::~AttachmentImport()
{
    // From here on finishJob() must not be called on an object that is going away.
    m_watcher.disconnect(this);
    if (!m_job)
        return;
    QMutexLocker locker(&m_job->mutex);
    // Set under the mutex: a worker that has not published its result yet finds the flag at its
    // last check and removes its copies itself.
    m_job->cancelled = true;
    if (m_job->done)
        removeAttachmentCopies(std::exchange(m_job->copies, {}));
}

void AttachmentImport::start(const QStringList &filePaths)
{
    if (filePaths.isEmpty())
        return;
    checkAttachmentSources(filePaths);
    m_waiting.append(filePaths);
    if (!m_job)
        startNext();
}

std::optional<double> AttachmentImport::progress() const
{
    if (!m_job)
        return std::nullopt;
    return double(m_watcher.progressValue()) / attachmentProgressSteps;
}

void AttachmentImport::startNext()
{
    const QString folder = m_document.attachmentsDirectory();
    // The store is gone: there is nowhere to copy to, nor anything to attach to.
    if (folder.isEmpty())
        m_waiting.clear();
    if (m_waiting.isEmpty())
        return;
    m_job = std::make_shared<Job>();
    m_watcher.setFuture(
        QtConcurrent::run([job = m_job, folder, paths = m_waiting.takeFirst()](QPromise<void> &promise) {
            promise.setProgressRange(0, attachmentProgressSteps);
            QList<AttachmentRecord> copies;
            std::optional<QString> error;
            try {
                copies = copyIntoAttachments(
                    folder, paths,
                    [&promise](qint64 copied, qint64 total) {
                        // 1.5 MB of 6 MB gives 250 of 1000. A total of 0, as with empty files,
                        // counts as complete instead of being divided by.
                        promise.setProgressValue(total > 0 ? int(copied * attachmentProgressSteps / total)
                                                           : attachmentProgressSteps);
                    },
                    &job->cancelled);
            } catch (const AttachmentFileError &failure) {
                error = failure.description();
            } catch (const std::exception &) {
                // An error without a text is still an error: the optional holds a value, so
                // finishJob() attaches nothing.
                error = QString();
            }
            QMutexLocker locker(&job->mutex);
            if (job->cancelled) {
                removeAttachmentCopies(copies);
                return;
            }
            job->copies = std::move(copies);
            job->error = std::move(error);
            job->done = true;
        }));
    emit progressChanged();
}

void AttachmentImport::finishJob()
{
    // Cleared before startNext(), so that isCopying() turns false when no batch is waiting.
    const std::shared_ptr<Job> job = std::exchange(m_job, nullptr);
    if (!job)
        return;
    QList<AttachmentRecord> copies;
    std::optional<QString> error;
    {
        QMutexLocker locker(&job->mutex);
        copies = std::exchange(job->copies, {});
        error = job->error;
    }
    if (!error)
        m_document.attachCopiedFiles(copies);
    // Started before the signals, so a listener to batchFinished() already sees the next batch as
    // running.
    startNext();
    emit progressChanged();
    emit batchFinished(error);
}

} // namespace kestrelay
