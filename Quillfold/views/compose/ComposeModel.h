#pragma once

#include "contacts/ContactList.h"
#include "model/Campaign.h"
#include "model/ImportSummary.h"
#include "model/MailSenderProfile.h"
#include "richtext/MailTextStyle.h"
#include "views/compose/ComposeAttentionTarget.h"
#include "views/compose/ComposeSection.h"

#include <QObject>
#include <QSet>
#include <QStringList>
#include <QUuid>

#include <memory>
#include <optional>

// The state of the compose step ("Skriv") and everything it derives from the campaign and the
// mail client, without a widget: the section summaries and completion marks, which sections are
// open, the sender mode, the shown variant and previewed sender, the campaign language, the
// choice of a recipient list (with the confirmation it may need), the import of attachments and
// the attention target that leads the user to a section.
//
// The screen (ComposeStepView) and the section bodies read it and call its operations; they
// redraw on changed(). What needs a window (the list alert, the file dialog, the error alert)
// is the screen's; the model says when to show it.
//
// Reactions: while the screen is shown (between appear() and disappear()), a change of the
// number of active senders, of their addresses, of the campaign's variants or of the mail
// client's senders runs the matching reconciliation. Comparing only those small values keeps
// typing in the message from setting any of them off.
//
// Attention: a new target while shown opens its section, asks the screen to scroll there one
// turn later (scrollRequested()) and clears the target 2 s after that, unless another target
// came meanwhile. Clearing emits attentionTargetCleared() for the workspace, which owns the
// value. disappear() stops the wait without clearing. A target that is already set when the
// screen appears is kept as it is.
//
// Made for one campaign's document, whose changes it follows (the campaign's and the contact
// lists'); GUI thread only; the document, mail service and clock must outlive it.

namespace kestrelay {

class AttachmentImport;
class CampaignDocument;
class ClockAlarm;
class Clock;
class MailService;
class SettingsStore;

struct ComposeSectionHeader
{
    QString title;
    QString symbol;
    bool complete = false;
    QString summary;

    bool operator==(const ComposeSectionHeader &) const = default;
};

class ComposeModel : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 attentionMilliseconds = 2000;

    struct Inputs
    {
        CampaignDocument &document;
        MailService &mailService;
        Clock &clock;
        // The user's preferred languages, most preferred first (the language of a campaign
        // without one).
        QStringList preferredLanguages;
    };

    // What choosing a recipient list did.
    enum class ListRequest {
        unchanged,         // the campaign already takes its recipients from that list
        needsConfirmation, // real recipients would be replaced: pendingRecipientList() is set
        applied,           // copied at once (no recipients, or samples only)
    };

    explicit ComposeModel(Inputs inputs, QObject *parent = nullptr);
    ~ComposeModel() override;

    const QUuid &campaignID() const;
    // The stored campaign now (a fallback new campaign once it has left the store).
    Campaign campaign() const;
    CampaignDocument &document() const { return m_inputs.document; }
    MailService &mailService() const { return m_inputs.mailService; }

    // --- Summaries and readiness
    // At least one active sender, and the mail client offers every one of them.
    bool isSenderSectionReady() const;
    // The campaign's list still exists and someone on it is pending.
    bool isRecipientSectionReady() const;
    bool hasAttachments() const;
    QString senderSummaryText() const;
    QString recipientsSummaryText() const;
    QString attachmentsSummaryText() const;
    // The header of a section in the one-column arrangement (the message has none: an empty
    // header).
    ComposeSectionHeader header(ComposeSection section) const;

    // --- Recipient lists
    // The saved list the campaign's recipients were copied from, while it exists.
    std::optional<ContactList> currentRecipientList() const;
    // The saved lists sorted by name, as a list picker offers them.
    QList<ContactList> recipientListChoices() const;
    // The picker's choice: none, or an identifier no saved list has, does nothing.
    void selectRecipientListID(const std::optional<QUuid> &listID);
    ListRequest requestRecipientList(const ContactList &list);
    // "Uppdatera": a fresh copy of the list always waits for confirmation, even over sample
    // recipients only, and whether or not the list changed since the last copy.
    void refreshRecipientList(const ContactList &list);
    // The list waiting for "Byt lista" or "Avbryt".
    const std::optional<ContactList> &pendingRecipientList() const { return m_pendingRecipientList; }
    void confirmRecipientListChange();
    void cancelRecipientListChange();
    // The counts of the last list copied in.
    const std::optional<ImportSummary> &listSelectionSummary() const { return m_listSelectionSummary; }

    // --- Attachments
    // Checks the files at once, then copies them into the store on a worker thread (after any
    // batch still copying) and attaches them all when done: attachmentsImported(). A file that is
    // missing or unreadable now, or a copy that fails, keeps the attachments as they were and
    // sets attachmentError(). Returns whether the copy was started.
    bool importAttachments(const QStringList &filePaths);
    // From 0 to 1 while files are copied; none otherwise.
    std::optional<double> attachmentCopyProgress() const;
    // The file dialog itself failed.
    void attachmentImportFailed(const QString &description);
    const std::optional<QString> &attachmentError() const { return m_attachmentError; }
    // The alert's message: the error's text, else "Okänt fel".
    QString attachmentErrorMessage() const;
    void dismissAttachmentError();

    // --- Sections and the sender card
    const QSet<ComposeSection> &compactExpandedSections() const { return m_compactExpanded; }
    bool isCompactExpanded(ComposeSection section) const { return m_compactExpanded.contains(section); }
    void setCompactExpanded(ComposeSection section, bool expanded);
    bool isWideSenderExpanded() const { return m_wideSenderExpanded; }
    void setWideSenderExpanded(bool expanded);
    // The wide sender card shows only its summary: the mail client offers senders, the
    // section is ready and the user has not opened it.
    bool isWideSenderCollapsed() const;
    // Whether the open wide sender card offers to collapse again.
    bool canCollapseWideSender() const;

    SenderSelectionMode senderSelectionMode() const { return m_mode; }
    // A change runs senderSelectionModeChanged().
    void setSenderSelectionMode(SenderSelectionMode mode);

    // --- Previewed sender: whose closing the sender section shows; trimmed and lower-cased.
    const std::optional<QString> &previewSenderAddress() const { return m_previewSenderAddress; }
    void setPreviewSenderAddress(const std::optional<QString> &address);

    // --- Language (the message card offers the choice)
    // The campaign's language, else the user's, normalised: the language of the closings.
    QString campaignLanguage() const;

    // --- Sender sheets
    // A closing was saved or removed: that sender needs a new test mail.
    void closingChanged(const QString &senderAddress);
    // The style a new or edited closing is written in: the campaign's, else Helvetica 12 black.
    MailTextStyle closingTextStyle() const;
    // What the closing editor starts from: the stored closing in the campaign language, else
    // the default closing with the sender's name.
    QByteArray closingStartRTF(const MailSenderProfile &profile) const;

    // --- Lifecycle and reactions
    // The screen is shown / hidden. appear() runs prepareOnAppear().
    void appear();
    void disappear();
    bool isShown() const { return m_shown; }
    void prepareOnAppear();
    // Emits variantsChanged(), on which the message card checks the variant it shows.
    void reconcileSelectedVariant();
    void reconcilePreviewSender();
    void adoptPreferredSenders();
    void expandIncompleteSections();
    void senderSelectionModeChanged(SenderSelectionMode mode);
    void activeSenderCountChanged(qsizetype count);

    // --- Attention target (the workspace owns the value and hands every change here)
    const std::optional<ComposeAttentionTarget> &attentionTarget() const { return m_attentionTarget; }
    void setAttentionTarget(const std::optional<ComposeAttentionTarget> &target);
    bool isOutlined(ComposeSection section) const;
    // A scroll or a clear is still to come.
    bool isAttentionPending() const;

signals:
    // Anything the screen shows may have changed.
    void changed();
    void scrollRequested(kestrelay::ComposeSection section);
    // The target was shown long enough; the workspace forgets it.
    void attentionTargetCleared(kestrelay::ComposeAttentionTarget target);
    // A list now waits for confirmation, or no longer does.
    void pendingRecipientListChanged();
    void attachmentErrorChanged();
    void attachmentCopyProgressChanged();
    // A batch of importAttachments() ended, its files attached or (with attachmentError()) not.
    void attachmentsImported(bool added);
    // The campaign's variants changed, or the screen appeared: a shown variant may be gone.
    void variantsChanged();

private:
    struct Observed
    {
        qsizetype senderCount = 0;
        QStringList senders; // trimmed, lower-cased
        QList<QUuid> variantIDs;
        QList<MailSenderProfile> profiles;
    };

    Observed observe() const;
    void campaignChanged();
    void configurationChanged();
    void applyList(const ContactList &list);
    void setModeForSenderCount();
    void setAttachmentError(const std::optional<QString> &error);
    void revealAttentionTarget(ComposeAttentionTarget target);
    void cancelAttention();

    Inputs m_inputs;
    bool m_shown = false;
    Observed m_observed;

    QSet<ComposeSection> m_compactExpanded;
    bool m_wideSenderExpanded = false;
    SenderSelectionMode m_mode = SenderSelectionMode::single;
    std::optional<QString> m_previewSenderAddress;
    std::optional<ContactList> m_pendingRecipientList;
    std::optional<ImportSummary> m_listSelectionSummary;
    std::optional<QString> m_attachmentError;
    std::unique_ptr<AttachmentImport> m_attachmentImport;

    std::optional<ComposeAttentionTarget> m_attentionTarget;
    enum class AttentionStage { idle, beforeScroll, waiting };
    AttentionStage m_attentionStage = AttentionStage::idle;
    // The turn before the scroll, then the wait before the clear; at most one is armed.
    std::unique_ptr<ClockAlarm> m_attentionYield;
    std::unique_ptr<ClockAlarm> m_attentionClear;
};

} // namespace kestrelay
