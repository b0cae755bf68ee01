#pragma once

#include <QObject>

// Keeps the review preview up to date: whenever the store's campaigns or the mail service's
// closings change, it builds the preview input again and refreshes the model, which computes
// only when the input differs. The input is built on those changes and never while painting.
// Before the screen's first refresh (when it is shown) it does nothing. GUI thread only.

namespace kestrelay {

class CampaignStore;
class MailService;
class ReviewPreviewModel;

class ReviewPreviewRefresher : public QObject
{
    Q_OBJECT

public:
    // The model, the store and the service must outlive the refresher.
    ReviewPreviewRefresher(ReviewPreviewModel &model, const CampaignStore &store, const MailService &mailService,
                           QObject *parent = nullptr);

signals:
    // The model computed its state again.
    void previewRecomputed();

private:
    void refresh();

    ReviewPreviewModel &m_model;
};

} // namespace kestrelay
