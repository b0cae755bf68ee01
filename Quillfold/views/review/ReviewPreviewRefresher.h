#pragma once

#include "views/review/ReviewPreviewModel.h"

#include <QFutureWatcher>
#include <QObject>

// Keeps the review preview up to date: whenever the campaign or the mail service's closings
// change, it builds the preview input again and refreshes the model, which computes
// only when the input differs. Before the screen's first refresh (prepare(), when it is shown) it
// does nothing.
//
// A campaign of ReviewPreviewModel::backgroundRecipientCount recipients or more is worked out on
// another thread, so that the GUI thread only takes the job and applies the result; the screen
// shows its progress indicator until the first result is in. A result is applied only when
// nothing changed while it was being worked out; otherwise the work starts again from the
// campaign as it is then. GUI thread only.

namespace kestrelay {

class CampaignDocument;
class MailService;

class ReviewPreviewRefresher : public QObject
{
    Q_OBJECT

public:
    // The model, the document and the service must outlive the refresher.
    ReviewPreviewRefresher(ReviewPreviewModel &model, const CampaignDocument &document, const MailService &mailService,
                           QObject *parent = nullptr);

    // The first computation, unless it is done or under way.
    void prepare();
    // Whether work is under way on another thread.
    bool isComputing() const { return m_computing; }

signals:
    // The model computed its state again.
    void previewRecomputed();

private:
    void refresh();
    void compute();
    void computed();

    ReviewPreviewModel &m_model;
    QFutureWatcher<ReviewPreviewModel::Result> m_watcher;
    bool m_computing = false;
    // Something changed while the work was under way.
    bool m_stale = false;
};

} // namespace kestrelay
