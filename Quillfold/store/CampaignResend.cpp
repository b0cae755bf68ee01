#include "store/CampaignResend.h"

#include "foundation/Localization.h"
#include "foundation/TextRules.h"
#include "foundation/UuidText.h"
#include "mail/MailService.h"
#include "model/CampaignLanguage.h"
#include "richtext/RichTextConversion.h"
#include "store/CampaignStore.h"
#include "store/StoreEditor.h"
#include "store/SuppressionList.h"
#include "text/MessageRenderer.h"

#include <algorithm>

namespace kestrelay {

namespace {

[[noreturn]] void refuse()
{
    throw DeliveryRecoveryError(DeliveryRecoveryError::Kind::unavailable);
}

bool isRunningOrHeld(const Campaign &campaign)
{
    return campaign.status == CampaignStatus::running || campaign.status == CampaignStatus::paused
        || campaign.isScheduled();
}

QString manualConfirmationText()
{
    return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Bekräftat skickat manuellt"));
}

// A log line about one recipient. The name falls back to the address so that the log never shows
// an empty name.
DeliveryLogEntry recipientLogEntry(const Recipient &recipient, Timestamp date, DeliveryLogStatus status,
                                   const QString &message)
{
    DeliveryLogEntry entry;
    entry.date = date;
    const QString name = trimmed(recipient.name);
    entry.recipientName = name.isEmpty() ? recipient.email : name;
    entry.recipientEmail = recipient.email;
    entry.status = status;
    entry.message = message;
    entry.recipientID = recipient.id;
    return entry;
}

void takeMessageFields(DeliveryLogEntry &entry, const DeliveryMessageSnapshot &snapshot)
{
    entry.senderAddress = snapshot.senderAddress;
    entry.subject = snapshot.subject;
    entry.variantName = snapshot.variantName;
}

// The source's recipients named by the selection, in list order; every one of them must have
// been handed over or tried, and none may be on the suppression list by now.
QList<Recipient> resendableRecipients(const Campaign &source, const QSet<QUuid> &selection,
                                      const SuppressionList &suppression)
{
    if (selection.isEmpty())
        refuse();
    QList<Recipient> chosen;
    for (const Recipient &recipient : source.recipients) {
        if (selection.contains(recipient.id))
            chosen.append(recipient);
    }
    if (chosen.size() < selection.size())
        refuse();
    for (const Recipient &recipient : std::as_const(chosen)) {
        const bool tried = recipient.status == RecipientStatus::sentViaMail
            || recipient.status == RecipientStatus::failed || recipient.status == RecipientStatus::uncertain;
        if (!tried || suppression.message(recipient.email))
            refuse();
    }
    return chosen;
}

// The variant the recipient was last sent (tests aside), found by its name in the log; the main
// message when the log has no such line or the variant is gone.
qint64 loggedVariantIndex(const Campaign &source, const Recipient &recipient)
{
    const QList<DeliveryLogEntry> log = source.deliveryLog.value_or(QList<DeliveryLogEntry>());
    const QString address = trimmed(recipient.email).toLower();
    const auto entry = std::find_if(log.crbegin(), log.crend(), [&](const DeliveryLogEntry &e) {
        return e.status != DeliveryLogStatus::test && nfcEqual(e.recipientEmail.toLower(), address);
    });
    if (entry == log.crend())
        return 0;
    const QList<MessageVariant> variants = source.messageVariants();
    const auto variant = std::find_if(variants.cbegin(), variants.cend(),
                                      [&](const MessageVariant &v) { return nfcEqual(v.name, entry->variantName); });
    return variant == variants.cend() ? 0 : variant - variants.cbegin();
}

// The message a recipient without a kept one would get now, with its sender's closing. A message
// without subject, body or usable closing could not be sent, so it is refused here already.
DeliveryMessageSnapshot renderedSnapshot(const Campaign &source, const Recipient &recipient,
                                         const MailService &mailService)
{
    const std::optional<QString> sender = source.resolvedSenderAddress(recipient);
    if (!sender)
        refuse();
    const qint64 variantIndex = loggedVariantIndex(source, recipient);
    const QString language = CampaignLanguage::normalizedCode(
        source.languageCode.value_or(CampaignLanguage::defaultCode(CampaignLanguage::preferredLanguages())));
    const RenderedMessage rendered =
        renderMessage(source, recipient, variantIndex, mailService.closingRTF(*sender, language));
    if (rendered.subject.isEmpty() || rendered.body.text().isEmpty() || !mailService.hasClosing(*sender, language))
        refuse();

    DeliveryMessageSnapshot snapshot;
    snapshot.senderAddress = *sender;
    snapshot.subject = rendered.subject;
    snapshot.bodyRTF = rtfDataFromAttributedString(rendered.body);
    snapshot.variantName = source.messageVariants().at(variantIndex).name;
    snapshot.attachments = source.attachments;
    snapshot.unresolvedTokens = rendered.unresolvedTokens;
    return snapshot;
}

// Each stored file once, however many messages refer to it: one copy then serves them all.
QList<AttachmentRecord> distinctFiles(const QList<Recipient> &recipients,
                                      const QMap<QString, DeliveryMessageSnapshot> &snapshots)
{
    QList<AttachmentRecord> files;
    QSet<QString> seen;
    for (const Recipient &recipient : recipients) {
        for (const AttachmentRecord &record : snapshots.value(uuidText(recipient.id)).attachments) {
            if (!seen.contains(record.storedPath)) {
                seen.insert(record.storedPath);
                files.append(record);
            }
        }
    }
    return files;
}

void pointAtCopies(QMap<QString, DeliveryMessageSnapshot> &snapshots, const QMap<QString, AttachmentRecord> &copies)
{
    for (DeliveryMessageSnapshot &snapshot : snapshots) {
        QList<AttachmentRecord> replaced;
        for (const AttachmentRecord &record : std::as_const(snapshot.attachments)) {
            const auto copy = copies.constFind(record.storedPath);
            if (copy != copies.cend())
                replaced.append(*copy);
        }
        snapshot.attachments = replaced;
    }
}

// The copies in code-point order of the files they were copied from, so the order never depends
// on how the map happens to sort.
QList<AttachmentRecord> copiesInStableOrder(const QMap<QString, AttachmentRecord> &copies)
{
    QStringList originals = copies.keys();
    sortByCodePoints(originals);
    QList<AttachmentRecord> ordered;
    for (const QString &original : std::as_const(originals))
        ordered.append(copies.value(original));
    return ordered;
}

// One sender per distinct address of the messages, in code-point order.
QList<CampaignSender> senderPlanOf(const QMap<QString, DeliveryMessageSnapshot> &snapshots)
{
    QStringList addresses;
    for (const DeliveryMessageSnapshot &snapshot : snapshots) {
        const bool known = std::any_of(addresses.cbegin(), addresses.cend(),
                                       [&](const QString &a) { return nfcEqual(a, snapshot.senderAddress); });
        if (!known)
            addresses.append(snapshot.senderAddress);
    }
    sortByCodePoints(addresses);
    QList<CampaignSender> plan;
    for (const QString &address : std::as_const(addresses))
        plan.append(CampaignSender{address});
    return plan;
}

// The source with what belongs to its earlier runs taken away: no log, tests, schedule or list
// link, and recipients waiting again, each locked to the sender of its kept message.
Campaign makeResendCampaign(const Campaign &source, const QList<Recipient> &recipients,
                            const QMap<QString, DeliveryMessageSnapshot> &snapshots,
                            const QList<AttachmentRecord> &attachments, Timestamp now)
{
    Campaign resend = source;
    resend.id = QUuid::createUuid();
    resend.title = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Omskick: %1")).arg(source.title);
    resend.createdAt = now;
    resend.updatedAt = now;
    resend.status = CampaignStatus::draft;
    resend.step = CampaignStep::review;
    resend.schedule.reset();
    resend.isStarterExample = false;
    resend.resendSourceCampaignID = source.id;
    resend.deliveryMessages = snapshots;
    resend.deliveryLog = QList<DeliveryLogEntry>();
    resend.attachments = attachments;
    resend.recipientSourceListID.reset();
    resend.recipientSourceListName.reset();
    resend.recipientSourceSnapshotAt.reset();
    resend.testSentAt.reset();
    resend.senderTestDates = QMap<QString, Timestamp>();
    resend.recipients.clear();
    for (Recipient recipient : recipients) {
        recipient.status = RecipientStatus::pending;
        recipient.statusMessage.reset();
        recipient.attemptedAt.reset();
        recipient.handedToMailAt.reset();
        recipient.preferredSenderAddress = snapshots.value(uuidText(recipient.id)).senderAddress;
        resend.recipients.append(recipient);
    }
    resend.senderPlan = senderPlanOf(snapshots);
    resend.senderAddress = resend.senderPlan->isEmpty() ? QString() : resend.senderPlan->first().address;
    // The spread that loading gives every campaign, given here already, so that the campaign read
    // back from the file equals the one made now. Each recipient is locked to its message's
    // sender, so the spread names exactly that sender.
    resend.recipientSenderAssignments =
        Campaign::preferredSenderAssignments(resend.recipients, resend.activeSenders(), {}, false);
    return resend;
}

} // namespace

CampaignResend::CampaignResend(StoreEditor &editor, CampaignStore &campaigns, const SuppressionList &suppression)
    : m_editor(editor)
    , m_campaigns(campaigns)
    , m_suppression(suppression)
{}

QUuid CampaignResend::prepareResend(const QUuid &sourceCampaignID, const QSet<QUuid> &recipientIDs,
                                    const MailService &mailService)
{
    const qsizetype sourceIndex = m_editor.campaignIndex(sourceCampaignID);
    if (sourceIndex < 0 || isRunningOrHeld(m_editor.state().campaigns.at(sourceIndex)))
        refuse();
    // A copy: the store's list may move once the source's log is updated below.
    const Campaign source = m_editor.state().campaigns.at(sourceIndex);
    const QList<Recipient> recipients = resendableRecipients(source, recipientIDs, m_suppression);

    // Messages kept from the run are repeated exactly; the others are rendered as they would be
    // sent now.
    QMap<QString, DeliveryMessageSnapshot> snapshots;
    for (const Recipient &recipient : recipients) {
        const std::optional<DeliveryMessageSnapshot> kept = source.deliveryMessage(recipient.id);
        snapshots.insert(uuidText(recipient.id), kept ? *kept : renderedSnapshot(source, recipient, mailService));
    }

    // The last step that can fail; it removes its own copies when it does.
    const QMap<QString, AttachmentRecord> copies =
        m_campaigns.copyAttachmentsForResend(distinctFiles(recipients, snapshots));
    pointAtCopies(snapshots, copies);

    const Timestamp now = m_editor.now();
    const Campaign resend = makeResendCampaign(source, recipients, snapshots, copiesInStableOrder(copies), now);
    // One pass, one announcement: no screen may see the source's "Omskick" entries without the
    // campaign they name.
    Campaign updatedSource = source;
    QList<DeliveryLogEntry> log = updatedSource.deliveryLog.value_or(QList<DeliveryLogEntry>());
    for (const Recipient &recipient : recipients) {
        DeliveryLogEntry entry = recipientLogEntry(recipient, now, DeliveryLogStatus::resendPrepared, resend.title);
        takeMessageFields(entry, snapshots.value(uuidText(recipient.id)));
        log.append(entry);
    }
    updatedSource.deliveryLog = log;
    updatedSource.updatedAt = now;
    StoreChange sourceChange;
    if (const qsizetype index = m_editor.campaignIndex(source.id); index >= 0) {
        m_editor.state().campaigns[index] = std::move(updatedSource);
        sourceChange = StoreChange(StoreChange::Records::campaigns, StoreChange::Kind::edited, {source.id});
    }
    m_editor.insertFirstAndSelect(resend, sourceChange);
    return resend.id;
}

void CampaignResend::confirmManualSend(const QUuid &campaignID, const QSet<QUuid> &recipientIDs)
{
    const qsizetype index = m_editor.campaignIndex(campaignID);
    if (index < 0 || isRunningOrHeld(m_editor.state().campaigns.at(index)))
        return;

    const Timestamp now = m_editor.now();
    const QString confirmation = manualConfirmationText();
    m_campaigns.updateCampaign(campaignID, [&](Campaign &campaign) {
        QList<DeliveryLogEntry> log = campaign.deliveryLog.value_or(QList<DeliveryLogEntry>());
        for (Recipient &recipient : campaign.recipients) {
            const bool confirmable =
                recipient.status == RecipientStatus::failed || recipient.status == RecipientStatus::uncertain;
            if (!recipientIDs.contains(recipient.id) || !confirmable)
                continue;
            const std::optional<DeliveryMessageSnapshot> snapshot = campaign.deliveryMessage(recipient.id);
            recipient.status = RecipientStatus::sentViaMail;
            recipient.statusMessage = confirmation;
            recipient.handedToMailAt = now;

            DeliveryLogEntry entry = recipientLogEntry(recipient, now, DeliveryLogStatus::manualSent, confirmation);
            if (snapshot) {
                takeMessageFields(entry, *snapshot);
            } else {
                entry.senderAddress = campaign.resolvedSenderAddress(recipient).value_or(QString());
                entry.subject = campaign.subjectTemplate;
            }
            log.append(entry);
        }
        // Left absent when nobody was confirmed, so that a refused call leaves the campaign equal.
        if (!log.isEmpty() || campaign.deliveryLog)
            campaign.deliveryLog = log;
    });
    // Asked for even when nothing changed, as after every recovery action.
    m_editor.commit(StoreChange(), StoreEditor::SaveTiming::immediate);
}

} // namespace kestrelay
