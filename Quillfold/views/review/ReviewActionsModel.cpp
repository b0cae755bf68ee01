/*
 * Carries out the review step's test send and draft opening, one at a time. m_workingAction is the
 * lock: openDraft() and sendTest() do nothing while it is set, set it just before handing the mail
 * to the sending service, and finish() clears it when the service's task reports back. The mail is
 * put together beforehand from the document and the preview, so later changes on the screen don't
 * affect it. Failures travel as exception pointers through actionFinished, and failureFor() turns
 * them into something to show.
 */
#include "views/review/ReviewActionsModel.h"

#include "foundation/SettingsNotifier.h"
#include "foundation/SettingsStore.h"
#include "foundation/TextRules.h"
#include "mail/MailService.h"
#include "mail/SyntheticInput.h"
#include "platform/AccessibilityApi.h"
#include "platform/Workspace.h"
#include "sending/RecipientMail.h"
#include "sending/SendingService.h"
#include "store/CampaignDocument.h"
#include "text/MessageRenderer.h"
#include "views/review/ReviewPreviewInput.h"
#include "views/review/ReviewPreviewModel.h"

#include <QCoroTask>
#include <QPointer>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

const QString testRecipientEmailKey = u"testRecipientEmail"_s;

} // namespace

ReviewActionsModel::ReviewActionsModel(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_inputs(std::move(inputs))
{
    // The notifier reports changes by key, so other settings are filtered out here.
    connect(&m_inputs.settings->notifier(), &SettingsNotifier::changed, this, [this](const QString &key) {
        if (key == testRecipientEmailKey)
            emit changed();
    });
}

ReviewActionsModel::~ReviewActionsModel() = default;

// Built anew on each call from the current campaign and mail service. ReviewActionRules keeps only
// a reference to a screen model, so the result has to be stored in a variable that outlives the
// rules made from it.
ReviewScreenModel ReviewActionsModel::screen() const
{
    const Campaign campaign = m_inputs.document.campaign();
    return ReviewScreenModel(campaign,
                             ReviewMailContext::fromService(m_inputs.mailService, reviewCampaignLanguage(campaign)));
}

QString ReviewActionsModel::testAddress() const
{
    return m_inputs.settings->string(testRecipientEmailKey).value_or(QString());
}

// Stored as typed, blanks included; sendTest() trims it when it builds the mail.
void ReviewActionsModel::setTestAddress(const QString &address)
{
    m_inputs.settings->setValue(testRecipientEmailKey, address);
}

void ReviewActionsModel::setWorkingAction(const std::optional<ReviewWorkingAction> &action)
{
    m_workingAction = action;
    emit workingActionChanged();
}

// The lock is released before the result is announced, so a listener to actionFinished may start
// the next action right away.
void ReviewActionsModel::finish(const std::exception_ptr &failure)
{
    setWorkingAction(std::nullopt);
    emit actionFinished(failure);
}

void ReviewActionsModel::openDraft()
{
    const std::optional<CampaignDeliveryPlanItem> item = m_inputs.preview.selectedPlanItem();
    const std::optional<RenderedMessage> &rendered = m_inputs.preview.previewState().renderedMessage;
    // Leaves without any signal: a caller that waits for actionFinished gets none when there is no
    // selected item, no rendered message or another action is running.
    if (!item || !rendered || m_workingAction)
        return;
    OutgoingMail mail =
        makeOutgoingMail(m_inputs.document.campaign(), item->recipient, rendered->subject, rendered->body);
    setWorkingAction(ReviewWorkingAction::draft());
    // With this object as context, the callback is dropped if the model is destroyed first. The
    // recipient's id is captured by value because the selection may have moved on by the time the
    // draft is open.
    QCoro::connect(m_inputs.sending.openDraft(std::move(mail)), this,
                   [this, recipientID = item->recipient.id](const DraftOutcome &outcome) {
                       if (!outcome.failure)
                           m_draftOpenedRecipientID = recipientID;
                       finish(outcome.failure);
                   });
}

void ReviewActionsModel::sendTest(const QString &senderAddress)
{
    if (m_workingAction)
        return;
    const Campaign campaign = m_inputs.document.campaign();
    // Addresses are compared in normalised form, but the mail then uses the campaign's own
    // spelling of the address. An address that matches no active sender ends the call.
    const QString wanted = normalizedEmail(senderAddress);
    std::optional<QString> tested;
    for (const CampaignSender &sender : campaign.activeSenders()) {
        if (normalizedEmail(sender.address) == wanted) {
            tested = sender.address;
            break;
        }
    }
    const std::optional<CampaignDeliveryPlanItem> item = m_inputs.preview.selectedPlanItem();
    if (!tested || !item)
        return;
    // The closing belongs to the tested sender, who need not be the one this recipient would
    // normally get mail from. That is also why the message is rendered again here and not taken
    // from the preview as in openDraft().
    const std::optional<QByteArray> closing = m_inputs.preview.closingRTF(*tested);
    if (!closing)
        return;
    const RenderedMessage rendered = renderMessage(campaign, item->recipient, item->variantIndex, closing);
    // The variant is named as it was rendered, whatever the preview shows when the send completes.
    const QString variantName = m_inputs.preview.previewVariant().name;
    QList<QUrl> attachments;
    for (const AttachmentRecord &attachment : deliveryAttachments(campaign, item->recipient))
        attachments.append(QUrl::fromLocalFile(attachment.storedPath));
    // The address is taken as confirmed, without the blanks around it.
    OutgoingMail mail =
        ReviewActionRules::testMail(item->recipient, rendered, *tested, trimmed(testAddress()), attachments);
    // Must come after all the early returns: they don't call finish(), so a lock set sooner would
    // stay set and block both actions.
    setWorkingAction(ReviewWorkingAction::test(*tested));
    // The service records a sent test whether or not this screen is still there.
    QCoro::connect(m_inputs.sending.sendTestMail(m_inputs.document.campaignID(), std::move(mail), variantName), this,
                   [this](const TestMailOutcome &outcome) { finish(outcome.failure); });
}

// Works on a copy. The new value goes in first because the status rule reads it from the campaign,
// and both changes then reach the document in a single call.
void ReviewActionsModel::setTestRequired(bool required)
{
    Campaign campaign = m_inputs.document.campaign();
    campaign.requiresTestEmailBeforeSending = required;
    campaign.status = ReviewActionRules::statusAfterTestRequirement(campaign);
    m_inputs.document.setCampaign(campaign);
}

// Reads the permission and connection as they are now, so it should be called before
// requestAccessibilityPrompt(), which sets the flag that turns a prompt-only result into an alert.
ReviewActionRules::Failure ReviewActionsModel::failureFor(const std::exception_ptr &failure) const
{
    const MailService &mail = m_inputs.mailService;
    return ReviewActionRules::failure(failure, mail.isAccessibilityTrusted(), mail.hasRequestedAccessibilityPrompt(),
                                      mail.connectionState().kind);
}

void ReviewActionsModel::requestAccessibilityPrompt()
{
    // From here on failure() answers a further accessibility refusal with an alert and a settings
    // button.
    m_inputs.mailService.setHasRequestedAccessibilityPrompt(true);
    m_inputs.mailService.seams().accessibility.requestTrustPrompt();
}

// The namespace is spelled out in the call because this method's own name hides the free function.
void ReviewActionsModel::openAccessibilitySettings()
{
    (void)kestrelay::openAccessibilitySettings(m_inputs.mailService.seams().workspace);
}

void ReviewActionsModel::openAutomationSettings()
{
    (void)m_inputs.mailService.openAutomationSettings();
}

} // namespace kestrelay
