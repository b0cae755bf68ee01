#include "views/review/ReviewPreviewRefresher.h"

#include "mail/MailService.h"
#include "store/CampaignStore.h"
#include "views/review/ReviewPreviewModel.h"

namespace kestrelay {

ReviewPreviewRefresher::ReviewPreviewRefresher(ReviewPreviewModel &model, const CampaignStore &store,
                                               const MailService &mailService, QObject *parent)
    : QObject(parent)
    , m_model(model)
{
    connect(&store, &CampaignStore::campaignsChanged, this, &ReviewPreviewRefresher::refresh);
    connect(&mailService, &MailService::senderClosingsChanged, this, &ReviewPreviewRefresher::refresh);
}

void ReviewPreviewRefresher::refresh()
{
    if (!m_model.previewState().isPrepared)
        return;
    if (m_model.refreshPreview(m_model.currentInput()))
        emit previewRecomputed();
}

} // namespace kestrelay
