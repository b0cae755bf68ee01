/*
 * Runs at most one background computation at a time. Small campaigns are computed and applied
 * within compute(); larger ones go to the thread pool and come back through computed(). While
 * m_computing is set, a change only marks m_stale, so several changes during one run cost a single
 * rerun.
 */
#include "views/review/ReviewPreviewRefresher.h"

#include "mail/MailService.h"
#include "store/CampaignDocument.h"

#include <QtConcurrent/QtConcurrentRun>

namespace kestrelay {

ReviewPreviewRefresher::ReviewPreviewRefresher(ReviewPreviewModel &model, const CampaignDocument &document,
                                               const MailService &mailService, QObject *parent)
    : QObject(parent)
    , m_model(model)
{
    connect(&document, &CampaignDocument::changed, this, [this](CampaignParts parts) {
        if (parts & everyCampaignPart)
            refresh();
    });
    connect(&mailService, &MailService::senderClosingsChanged, this, &ReviewPreviewRefresher::refresh);
    connect(&m_watcher, &QFutureWatcher<ReviewPreviewModel::Result>::finished, this, &ReviewPreviewRefresher::computed);
}

void ReviewPreviewRefresher::prepare()
{
    if (!m_model.previewState().isPrepared && !m_computing)
        compute();
}

void ReviewPreviewRefresher::refresh()
{
    if (m_computing) {
        m_stale = true;
        return;
    }
    // Until a first result has been applied there is nothing to update; prepare() takes the
    // campaign as it is when called.
    if (m_model.previewState().isPrepared)
        compute();
}

void ReviewPreviewRefresher::compute()
{
    ReviewPreviewModel::Job job = m_model.job();
    if (job.campaign.recipients.size() < ReviewPreviewModel::backgroundRecipientCount) {
        if (m_model.apply(ReviewPreviewModel::compute(job)))
            emit previewRecomputed();
        return;
    }
    m_computing = true;
    m_watcher.setFuture(QtConcurrent::run([job = std::move(job)] { return ReviewPreviewModel::compute(job); }));
}

void ReviewPreviewRefresher::computed()
{
    // Cleared before compute(), which may finish synchronously if the campaign has since shrunk
    // below the limit. Were the flag still set then, later changes would only be marked stale.
    m_computing = false;
    if (std::exchange(m_stale, false)) {
        // Worked out from a campaign that is no longer the one shown.
        compute();
        return;
    }
    if (m_model.apply(m_watcher.result()))
        emit previewRecomputed();
}

} // namespace kestrelay
