/*
 * Holds the view state of the compose step and derives what its sections show from the campaign,
 * the contact lists and the mail configuration. Changes in the document and in the mail service
 * arrive in campaignChanged() and configurationChanged(); while the step is shown, these compare
 * the new values with m_observed and run the matching reactions. The reactions may write to the
 * document and so lead back here nested, and the setters' early return on an unchanged value helps
 * such rounds to end. appear() turns the reactions on and disappear() turns them off.
 */
#include "views/compose/ComposeModel.h"

#include "foundation/Error.h"
#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "foundation/TextRules.h"
#include "mail/MailService.h"
#include "model/CampaignLanguage.h"
#include "model/SenderLocalizedClosing.h"
#include "platform/Clock.h"
#include "richtext/MailTextStyle.h"
#include "richtext/RichTextConversion.h"
#include "store/CampaignDocument.h"
#include "views/compose/AttachmentImport.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kestrelay {

ComposeModel::ComposeModel(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_inputs(std::move(inputs))
{
    // A change of the contact lists alone starts no reaction; it only makes listeners read the
    // names and choices again.
    connect(&m_inputs.document, &CampaignDocument::changed, this, [this](CampaignParts parts) {
        // What the step shows: the sections' summaries and the variants; not the title, the
        // step, the run or the schedule.
        if (parts
            & (CampaignPart::message | CampaignPart::senders | CampaignPart::recipients | CampaignPart::attachments))
            campaignChanged();
        else if (parts & CampaignPart::contactLists)
            emit changed();
    });
    connect(&m_inputs.mailService, &MailService::configurationChanged, this, &ComposeModel::configurationChanged);
    m_attachmentImport = std::make_unique<AttachmentImport>(m_inputs.document);
    connect(m_attachmentImport.get(), &AttachmentImport::progressChanged, this,
            &ComposeModel::attachmentCopyProgressChanged);
    connect(m_attachmentImport.get(), &AttachmentImport::batchFinished, this,
            [this](const std::optional<QString> &error) {
                // An error with an empty text is still a failure; attachmentErrorMessage() then
                // supplies a general text. The error is stored before attachmentsImported() goes
                // out, so a listener can already read it.
                if (error)
                    setAttachmentError(*error);
                emit attachmentsImported(!error);
            });
    // A first baseline, so m_observed is filled from the start; appear() replaces it.
    m_observed = observe();
}

// Defined here, where AttachmentImport is a complete type, as deleting it through the unique_ptr
// requires.
ComposeModel::~ComposeModel() = default;

const QUuid &ComposeModel::campaignID() const
{
    return m_inputs.document.campaignID();
}

// Returns a copy. A method that needs several values from the same moment keeps one copy in a
// local, since a write to the document in between would show in the next call.
Campaign ComposeModel::campaign() const
{
    return m_inputs.document.campaign();
}

// --- Summaries and readiness

bool ComposeModel::isSenderSectionReady() const
{
    const QList<CampaignSender> senders = campaign().activeSenders();
    const MailConfiguration &configuration = m_inputs.mailService.configuration();
    // The list is tested for being empty first, because all_of() is true for an empty list and no
    // sender at all would count as ready.
    return !senders.isEmpty() && std::all_of(senders.begin(), senders.end(), [&](const CampaignSender &sender) {
        return configuration.senderProfile(sender.address).has_value();
    });
}

bool ComposeModel::isRecipientSectionReady() const
{
    // A stored list ID is not enough: the list must still be among the document's lists, and the
    // campaign must have something pending.
    return currentRecipientList().has_value() && campaign().pendingCount() > 0;
}

bool ComposeModel::hasAttachments() const
{
    return !campaign().attachments.isEmpty();
}

QString ComposeModel::senderSummaryText() const
{
    const QList<CampaignSender> senders = campaign().activeSenders();
    // Two senders of which one has no profile in the mail configuration give the request to check
    // Mail, not a count; the choose text is for no sender at all.
    if (isSenderSectionReady()) {
        if (senders.size() == 1)
            return senders.first().address;
        return uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "%lld valda"), {qint64(senders.size())});
    }
    return senders.isEmpty() ? uiText(QT_TRANSLATE_NOOP("Kestrelay", "Välj"))
                             : uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kontrollera Mail"));
}

QString ComposeModel::recipientsSummaryText() const
{
    const std::optional<ContactList> list = currentRecipientList();
    if (!list)
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Välj lista"));
    // Digits and the list's own name, the same in every language.
    return QString::number(campaign().pendingCount()) + u" · "_s + list->name;
}

QString ComposeModel::attachmentsSummaryText() const
{
    const qsizetype count = campaign().attachments.size();
    if (count == 0)
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Inga · valfritt"));
    // One attachment has its own text, since the format below holds only the plural.
    if (count == 1)
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "1 bilaga"));
    return uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "%lld bilagor"), {qint64(count)});
}

ComposeSectionHeader ComposeModel::header(ComposeSection section) const
{
    switch (section) {
    // The message section gets an empty header: no title, no symbol and not complete.
    case ComposeSection::message:
        return {};
    case ComposeSection::sender: {
        const bool ready = isSenderSectionReady();
        return {uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avsändare")),
                ready ? u"checkmark.circle.fill"_s : u"person.crop.circle.badge.exclamationmark"_s, ready,
                senderSummaryText()};
    }
    case ComposeSection::recipients: {
        const bool ready = isRecipientSectionReady();
        return {uiText(QT_TRANSLATE_NOOP("Kestrelay", "Mottagare")),
                ready ? u"checkmark.circle.fill"_s : u"person.3.sequence.fill"_s, ready, recipientsSummaryText()};
    }
    // Attachments are optional, so the symbol stays the same and only the complete flag tells
    // whether there are any.
    case ComposeSection::attachments:
        return {uiText(QT_TRANSLATE_NOOP("Kestrelay", "Bilagor")), u"paperclip"_s, hasAttachments(),
                attachmentsSummaryText()};
    }
    return {};
}

// --- Recipient lists

std::optional<ContactList> ComposeModel::currentRecipientList() const
{
    // A campaign can name a list that the document no longer holds; that gives no list, just as a
    // missing ID does.
    const std::optional<QUuid> listID = campaign().recipientSourceListID;
    if (!listID)
        return std::nullopt;
    for (const ContactList &list : m_inputs.document.contactLists()) {
        if (list.id == *listID)
            return list;
    }
    return std::nullopt;
}

QList<ContactList> ComposeModel::recipientListChoices() const
{
    // The sorting works on a copy, so the order in the document stays as it is.
    QList<ContactList> lists = m_inputs.document.contactLists();
    sortContactListsByName(lists);
    return lists;
}

void ComposeModel::selectRecipientListID(const std::optional<QUuid> &listID)
{
    // No ID does not mean that the list should be cleared: the campaign keeps the list it has, as
    // it does for an ID that is not found.
    if (!listID)
        return;
    for (const ContactList &list : m_inputs.document.contactLists()) {
        if (list.id == *listID) {
            // The answer is not needed here, because a list that needs confirmation is announced
            // by pendingRecipientListChanged().
            requestRecipientList(list);
            return;
        }
    }
}

// Applies the list at once only when the campaign has no recipients other than samples. Two
// samples give applied; one sample and one pending recipient give needsConfirmation, and the
// document stays untouched until confirmRecipientListChange().
ComposeModel::ListRequest ComposeModel::requestRecipientList(const ContactList &list)
{
    const Campaign current = campaign();
    if (current.recipientSourceListID == list.id)
        return ListRequest::unchanged;
    const bool hasRealRecipients = std::any_of(current.recipients.begin(), current.recipients.end(),
                                               [](const Recipient &r) { return r.status != RecipientStatus::sample; });
    if (hasRealRecipients) {
        m_pendingRecipientList = list;
        emit pendingRecipientListChanged();
        emit changed();
        return ListRequest::needsConfirmation;
    }
    applyList(list);
    return ListRequest::applied;
}

// Asks for confirmation in every case, also for the list already in use, which
// requestRecipientList() would answer with unchanged.
void ComposeModel::refreshRecipientList(const ContactList &list)
{
    m_pendingRecipientList = list;
    emit pendingRecipientListChanged();
    emit changed();
}

void ComposeModel::confirmRecipientListChange()
{
    if (!m_pendingRecipientList)
        return;
    // A copy, because applyList() emits signals while the pending list is still set, and a handler
    // that cancels would otherwise remove the list being applied. The pending list is cleared only
    // after the work is done.
    const ContactList list = *m_pendingRecipientList;
    applyList(list);
    m_pendingRecipientList.reset();
    emit pendingRecipientListChanged();
    emit changed();
}

void ComposeModel::cancelRecipientListChange()
{
    if (!m_pendingRecipientList)
        return;
    m_pendingRecipientList.reset();
    emit pendingRecipientListChanged();
    emit changed();
}

void ComposeModel::applyList(const ContactList &list)
{
    // The list goes in before the senders are adopted, since adoptPreferredSenders() reads the
    // campaign as the new list has left it.
    m_listSelectionSummary = m_inputs.document.applyContactList(list.id, true);
    adoptPreferredSenders();
    emit changed();
}

// --- Attachments

bool ComposeModel::importAttachments(const QStringList &filePaths)
{
    // No files counts as success, and no import is started for it.
    if (filePaths.isEmpty())
        return true;
    try {
        // True says only that the start went without an exception; the outcome of the batch comes
        // through batchFinished, connected in the constructor.
        m_attachmentImport->start(filePaths);
        return true;
    } catch (const Error &error) {
        setAttachmentError(error.description());
    } catch (const std::exception &) {
        // No text a person could read: the alert says "Okänt fel".
        setAttachmentError(QString());
    }
    return false;
}

std::optional<double> ComposeModel::attachmentCopyProgress() const
{
    return m_attachmentImport->progress();
}

void ComposeModel::attachmentImportFailed(const QString &description)
{
    setAttachmentError(description);
}

QString ComposeModel::attachmentErrorMessage() const
{
    // A blank error text is treated as unknown. The same text comes back when no error is set, so
    // the message alone does not tell whether there is one.
    if (m_attachmentError && !trimmed(*m_attachmentError).isEmpty())
        return *m_attachmentError;
    return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Okänt fel"));
}

void ComposeModel::dismissAttachmentError()
{
    setAttachmentError(std::nullopt);
}

void ComposeModel::setAttachmentError(const std::optional<QString> &error)
{
    // No error and an error with an empty text are different values here, so a failure without a
    // description is still announced.
    if (m_attachmentError == error)
        return;
    m_attachmentError = error;
    emit attachmentErrorChanged();
    emit changed();
}

// --- Sections and the sender card

void ComposeModel::setCompactExpanded(ComposeSection section, bool expanded)
{
    if (expanded == m_compactExpanded.contains(section))
        return;
    if (expanded)
        m_compactExpanded.insert(section);
    else
        m_compactExpanded.remove(section);
    emit changed();
}

void ComposeModel::setWideSenderExpanded(bool expanded)
{
    if (m_wideSenderExpanded == expanded)
        return;
    m_wideSenderExpanded = expanded;
    emit changed();
}

bool ComposeModel::isWideSenderCollapsed() const
{
    // The card collapses only when it was not asked to stay open and the senders are ready. If a
    // sender loses its profile the card opens again without m_wideSenderExpanded changing.
    return !m_wideSenderExpanded && canCollapseWideSender();
}

bool ComposeModel::canCollapseWideSender() const
{
    return !m_inputs.mailService.configuration().senderProfiles.isEmpty() && isSenderSectionReady();
}

void ComposeModel::setSenderSelectionMode(SenderSelectionMode mode)
{
    if (m_mode == mode)
        return;
    m_mode = mode;
    emit changed();
    // Comes after changed() and has effects of its own: multiple opens the wide sender card, and
    // single can cut the sender plan down to one.
    senderSelectionModeChanged(mode);
}

void ComposeModel::setModeForSenderCount()
{
    // No sender counts as single, like one. Since single is chosen here only with fewer than two
    // senders, the reaction to it finds nothing to cut from the plan.
    setSenderSelectionMode(campaign().activeSenders().size() > 1 ? SenderSelectionMode::multiple
                                                                 : SenderSelectionMode::single);
}

// --- Previewed sender

void ComposeModel::setPreviewSenderAddress(const std::optional<QString> &address)
{
    // Normalised before the comparison, so another spelling of the same address is no change.
    const std::optional<QString> normalized = normalizedOptionalEmail(address);
    if (m_previewSenderAddress == normalized)
        return;
    m_previewSenderAddress = normalized;
    emit changed();
}

// --- Language

QString ComposeModel::campaignLanguage() const
{
    const std::optional<QString> code = campaign().languageCode;
    return code ? CampaignLanguage::normalizedCode(*code) : CampaignLanguage::defaultCode(m_inputs.preferredLanguages);
}

// --- Sender sheets

void ComposeModel::closingChanged(const QString &senderAddress)
{
    m_inputs.document.clearSenderTestDates(senderAddress);
}

MailTextStyle ComposeModel::closingTextStyle() const
{
    // A campaign without a style of its own starts from the default style, and both ways pass
    // through normalized().
    return campaign().textStyle.value_or(MailTextStyle{}).normalized();
}

QByteArray ComposeModel::closingStartRTF(const MailSenderProfile &profile) const
{
    const QString language = campaignLanguage();
    // A closing stored for this address and language wins. Otherwise a default text is built from
    // the profile's name and address; it is only returned, not stored here.
    if (const std::optional<QByteArray> stored = m_inputs.mailService.closingRTF(profile.address, language))
        return *stored;
    return rtfDataFromPlainText(
        SenderLocalizedClosing::defaultText(profile.displayName, profile.address, language, LocalizationBundle::main()),
        closingTextStyle());
}

// --- Lifecycle and reactions

ComposeModel::Observed ComposeModel::observe() const
{
    // Holds the values whose change calls for a reaction. The lists are compared in order:
    // swapping two senders leaves senderCount equal but makes senders differ, so only the preview
    // is reconciled.
    Observed observed;
    const Campaign current = campaign();
    const QList<CampaignSender> senders = current.activeSenders();
    observed.senderCount = senders.size();
    for (const CampaignSender &sender : senders)
        observed.senders.append(sender.id());
    for (const MessageVariant &variant : current.messageVariants())
        observed.variantIDs.append(variant.id);
    observed.profiles = m_inputs.mailService.configuration().senderProfiles;
    return observed;
}

void ComposeModel::appear()
{
    // Set before the preparation, so that changes the preparation makes to the campaign can
    // already run the reactions.
    m_shown = true;
    prepareOnAppear();
    // What the reactions compare from now on; nothing that came before counts as a change.
    m_observed = observe();
    emit changed();
}

void ComposeModel::disappear()
{
    m_shown = false;
    // Drops the pending scroll and the pending clearing, so neither is announced for a step that
    // is no longer shown.
    cancelAttention();
}

void ComposeModel::prepareOnAppear()
{
    setModeForSenderCount();
    reconcileSelectedVariant();
    reconcilePreviewSender();
    adoptPreferredSenders();
    // Comes last, because adopting the preferred senders can change the plan, and the sections are
    // judged on the result.
    expandIncompleteSections();
}

void ComposeModel::reconcileSelectedVariant()
{
    emit variantsChanged();
}

void ComposeModel::reconcilePreviewSender()
{
    const QList<CampaignSender> senders = campaign().activeSenders();
    // The preview stays as long as its sender is active. With senders a and b and b previewed,
    // removing a changes nothing, while removing b moves the preview to a; with no sender left it
    // is cleared.
    if (m_previewSenderAddress && std::any_of(senders.begin(), senders.end(), [&](const CampaignSender &sender) {
            return sender.id() == *m_previewSenderAddress;
        }))
        return;
    setPreviewSenderAddress(senders.isEmpty() ? std::nullopt : std::optional<QString>(senders.first().id()));
}

// Makes the campaign's preferred addresses its sender plan, in their order, leaving out those
// without a profile and using the address as the profile has it. When none has a profile the plan
// and the mode stay as they are.
void ComposeModel::adoptPreferredSenders()
{
    const Campaign current = campaign();
    const MailConfiguration &configuration = m_inputs.mailService.configuration();
    QStringList found;
    for (const QString &address : current.preferredSenderAddresses()) {
        if (const std::optional<MailSenderProfile> profile = configuration.senderProfile(address))
            found.append(profile->address);
    }
    if (found.isEmpty())
        return;
    bool anyPending = false;
    // Stays true until a pending recipient without a preferred sender turns up, so it is also true
    // when nothing is pending; anyPending covers that case. Three pending recipients of which two
    // have a preferred sender pass false below, and three of three pass true. Recipients with
    // another status do not count.
    bool allPendingLocked = true;
    for (const Recipient &recipient : current.recipients) {
        if (recipient.status != RecipientStatus::pending)
            continue;
        anyPending = true;
        if (!recipient.preferredSenderAddress || trimmed(*recipient.preferredSenderAddress).isEmpty())
            allPendingLocked = false;
    }
    m_inputs.document.setSenderPlan(found, anyPending && allPendingLocked);
    // Read from the campaign after the plan is written, so the mode follows the new number of
    // senders.
    setModeForSenderCount();
}

void ComposeModel::expandIncompleteSections()
{
    // One open section is enough to leave everything as it is, so coming back to the step keeps
    // the sections that were left open.
    if (!m_compactExpanded.isEmpty())
        return;
    if (!isSenderSectionReady())
        setCompactExpanded(ComposeSection::sender, true);
    if (!isRecipientSectionReady())
        setCompactExpanded(ComposeSection::recipients, true);
}

void ComposeModel::senderSelectionModeChanged(SenderSelectionMode mode)
{
    if (mode == SenderSelectionMode::multiple) {
        setWideSenderExpanded(true);
        return;
    }
    // Going back to single keeps the first active sender: a, b and c become a. With none or one
    // the document is not written.
    const QList<CampaignSender> senders = campaign().activeSenders();
    if (senders.size() >= 2)
        m_inputs.document.setSingleSender(senders.first().address);
}

void ComposeModel::activeSenderCountChanged(qsizetype count)
{
    // Only a rise switches the mode: a plan that shrank to one sender stays in the mode the user
    // chose.
    if (count > 1)
        setSenderSelectionMode(SenderSelectionMode::multiple);
    // Opens the section when the senders are incomplete, and does not close it again once they are
    // ready.
    if (!isSenderSectionReady())
        setCompactExpanded(ComposeSection::sender, true);
}

void ComposeModel::campaignChanged()
{
    if (campaign().id != campaignID())
        return;
    if (m_shown) {
        // The reactions may change the campaign again, which comes back here nested: the values
        // compared are taken before any reaction runs, so each change is answered once.
        const Observed before = m_observed;
        const Observed now = observe();
        // The fields are copied one by one to leave the profiles out: configurationChanged()
        // compares those itself, and renewing them here would make it miss a change.
        m_observed.senderCount = now.senderCount;
        m_observed.senders = now.senders;
        m_observed.variantIDs = now.variantIDs;
        if (now.senderCount != before.senderCount)
            activeSenderCountChanged(now.senderCount);
        if (now.senders != before.senders)
            reconcilePreviewSender();
        if (now.variantIDs != before.variantIDs)
            reconcileSelectedVariant();
    }
    emit changed();
}

void ComposeModel::configurationChanged()
{
    if (m_shown) {
        const QList<MailSenderProfile> profiles = m_inputs.mailService.configuration().senderProfiles;
        // Other changes of the configuration only lead to changed(); the sender plan is adopted
        // again only when the profiles differ. The new profiles are stored first, so the same
        // difference is not answered twice.
        if (profiles != m_observed.profiles) {
            m_observed.profiles = profiles;
            adoptPreferredSenders();
        }
    }
    emit changed();
}

// --- Attention target

void ComposeModel::setAttentionTarget(const std::optional<ComposeAttentionTarget> &target)
{
    // Setting the same target again does not restart the scroll or the time the outline stays.
    if (m_attentionTarget == target)
        return;
    m_attentionTarget = target;
    if (m_shown && target)
        revealAttentionTarget(*target);
    emit changed();
}

bool ComposeModel::isOutlined(ComposeSection section) const
{
    return m_attentionTarget && composeSection(*m_attentionTarget) == section;
}

bool ComposeModel::isAttentionPending() const
{
    return m_attentionStage != AttentionStage::idle;
}

void ComposeModel::revealAttentionTarget(ComposeAttentionTarget target)
{
    // Opens the section in both arrangements, so the target is in view whichever of them is shown.
    // The message has nothing to open.
    if (target == ComposeAttentionTarget::sender) {
        setCompactExpanded(ComposeSection::sender, true);
        setWideSenderExpanded(true);
    } else if (target == ComposeAttentionTarget::recipients) {
        setCompactExpanded(ComposeSection::recipients, true);
    }
    // Stops what an earlier target started, so its clearing cannot cut short the time of the new
    // one.
    cancelAttention();
    m_attentionStage = AttentionStage::beforeScroll;
    // One turn first, so that the sections just opened are laid out before the scroll.
    m_attentionYield = m_inputs.clock.callAfter(0, this, [this, target] {
        // The time starts to run here and not when the target was set, so the turn spent on layout
        // is not taken from it.
        m_attentionStage = AttentionStage::waiting;
        m_attentionClear = m_inputs.clock.callAfter(attentionMilliseconds, this, [this, target] {
            m_attentionStage = AttentionStage::idle;
            // The target may have been replaced or removed while the time ran; an empty target
            // differs from the captured one as well. In both cases it is left alone and no
            // clearing is announced.
            if (m_attentionTarget != target)
                return;
            // Removed before the signals, so a listener that asks isOutlined() already gets the
            // new answer.
            m_attentionTarget.reset();
            emit attentionTargetCleared(target);
            emit changed();
        });
        emit scrollRequested(composeSection(target));
    });
}

void ComposeModel::cancelAttention()
{
    // The first alarm is the one that would create the second, so both are dropped together with
    // the stage, and isAttentionPending() is false from here on.
    m_attentionYield.reset();
    m_attentionClear.reset();
    m_attentionStage = AttentionStage::idle;
}

} // namespace kestrelay
