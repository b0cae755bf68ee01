#pragma once

#include "model/Campaign.h"
#include "text/DeliveryVariableIssues.h"
#include "views/review/ReviewPreviewInput.h"
#include "views/review/ReviewPreviewState.h"

#include <QByteArray>
#include <QList>
#include <QUuid>

#include <functional>
#include <optional>

// The model behind the review step: which recipients can be previewed, which one is shown and
// its rendered message, who would keep empty variables and what the run limit leaves for later.
//
// The campaign is read through `campaign` each time it is needed (the step's binding), the
// closings through the mail service. A computation replaces the whole state at once. The
// expensive part, the input itself, the delivery plan and the variable checks of every planned
// message, runs only when the input differs from the last one computed (or before the first);
// choosing another recipient renders that one message only.
//
// A computation has three parts, so that its work can run off the GUI thread: the job, taken on
// the GUI thread (copies of the campaign and the closings that share their data); the work,
// done on any thread; and the result, applied on the GUI thread. refreshPreview does all three
// at once; ReviewPreviewRefresher runs the work of large campaigns in the background.

namespace kestrelay {

class Announcer;
class MailService;

class ReviewPreviewModel
{
public:
    using CampaignSource = std::function<Campaign()>;

    // The three must outlive the model.
    ReviewPreviewModel(CampaignSource campaign, const MailService &mailService, Announcer &announcer);

    const ReviewPreviewState &previewState() const { return m_state; }
    // The recipient the user chose to look at; none before the first computation and while the
    // preview plan is empty.
    const std::optional<QUuid> &selectedRecipientID() const { return m_selectedRecipientID; }
    // The input of the last computation.
    const std::optional<ReviewPreviewInput> &cachedPreviewInput() const { return m_cachedInput; }

    // The input for the campaign and the closings as they are now.
    ReviewPreviewInput currentInput() const;

    // Computes the state again unless `input` (built now when absent) equals the cached one and
    // the state is prepared. The selection stays on the same recipient while the preview plan
    // still holds it, else moves to the first. Returns whether it computed.
    bool refreshPreview(std::optional<ReviewPreviewInput> input = std::nullopt);

    // What one computation works from, as things are now.
    struct Job
    {
        Campaign campaign;
        QList<SenderLocalizedClosing> senderClosings;
        ClosingsBySender closings;
        // Built by the work when absent.
        std::optional<ReviewPreviewInput> input;
        std::optional<ReviewPreviewInput> cachedInput;
        bool isPrepared = false;
        std::optional<QUuid> selectedRecipientID;
    };
    struct Result
    {
        ReviewPreviewInput input;
        // None when the input equals the cached one and nothing changes.
        std::optional<ReviewPreviewState> state;
        QList<Recipient> planRecipients;
        std::optional<QUuid> selectedRecipientID;
    };
    // GUI thread.
    Job job(std::optional<ReviewPreviewInput> input = std::nullopt) const;
    // Any thread; a pure function of the job.
    static Result compute(const Job &job);
    // GUI thread. Returns whether the state was computed again.
    bool apply(Result result);
    // The number of recipients from which refreshPreviewInBackground leaves the work to another
    // thread; a smaller campaign is computed at once, in well under a frame.
    static constexpr qsizetype backgroundRecipientCount = 2000;

    // The recipients that can be previewed: the delivery plan when it has anyone; after a run
    // (or with no sender) every recipient that is not a sample, invalid, duplicate or suppressed;
    // when that leaves nobody, everybody (the starter example's samples). Outside the delivery
    // plan the variants are given in turn from the first.
    static QList<CampaignDeliveryPlanItem> previewPlan(const Campaign &campaign,
                                                       const QList<CampaignDeliveryPlanItem> &deliveryPlan);

    // The shown item: the selected recipient's, else the first; none with an empty plan.
    std::optional<CampaignDeliveryPlanItem> selectedPlanItem() const;
    // Made with each computation, so that the screen's comparison with the list it shows costs
    // nothing while the plan stays.
    const QList<Recipient> &planRecipients() const { return m_planRecipients; }
    // The shown recipient's position in the plan; 0 when nothing is shown.
    qsizetype selectedPlanIndex() const;
    // The variant of the shown recipient; for a resend the message kept for the recipient.
    MessageVariant previewVariant() const;
    // For a resend the attachments kept with the shown recipient's message, else the campaign's.
    QList<AttachmentRecord> previewAttachments() const;

    // The sender's closing in the campaign language; present and empty for every sender of a
    // resend, whose kept messages already carry theirs.
    std::optional<QByteArray> closingRTF(const QString &senderAddress) const;
    // The closing of each active sender that has one, by trimmed, lower-cased address.
    ClosingsBySender closingsBySender() const;

    // Shows the recipient and renders its message; an id the plan does not hold does nothing.
    void selectRecipient(const QUuid &recipientID);
    // The previous (-1) or next (+1) recipient of the plan, stopping at either end.
    void moveSelection(int offset);
    // Shows the recipient after the shown one among those with missing values, wrapping to the
    // first, and announces it (also when that is the one already shown).
    void showNextVariableIssue();

private:
    std::optional<QByteArray> closingRTF(const Campaign &campaign, const QString &senderAddress) const;
    ClosingsBySender closingsBySender(const Campaign &campaign) const;
    RenderedMessage render(const Campaign &campaign, const CampaignDeliveryPlanItem &item) const;
    static RenderedMessage render(const Campaign &campaign, const CampaignDeliveryPlanItem &item,
                                  const ClosingsBySender &closings);

    CampaignSource m_campaign;
    const MailService &m_mailService;
    Announcer &m_announcer;

    ReviewPreviewState m_state;
    QList<Recipient> m_planRecipients;
    std::optional<QUuid> m_selectedRecipientID;
    std::optional<ReviewPreviewInput> m_cachedInput;
};

} // namespace kestrelay
