#pragma once

#include "foundation/Timestamp.h"
#include "model/AttachmentRecord.h"
#include "model/CampaignIssues.h"
#include "model/CampaignSchedule.h"
#include "model/CampaignSender.h"
#include "model/CampaignStatus.h"
#include "model/DeliveryLog.h"
#include "model/DeliveryRecovery.h"
#include "model/MessageVariant.h"
#include "model/Recipient.h"
#include "model/RecipientList.h"
#include "model/SendingSettings.h"
#include "richtext/MailTextStyle.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace kestrelay {

// One recipient of the next run with the index (into Campaign::messageVariants()) of the
// variant it is sent. Built for each plan, never stored.
class LocalizationBundle;

struct CampaignDeliveryPlanItem
{
    Recipient recipient;
    qint64 variantIndex = 0;

    bool operator==(const CampaignDeliveryPlanItem &) const = default;
};

// What still blocks sending, with the counts the review screen shows.
struct CampaignWorkflowSnapshot
{
    QList<CampaignReviewIssue> reviewIssues;
    qint64 pendingCount = 0;
    // Recipients whose preferred sender is not an active sender; 0 for a resend campaign.
    qint64 unresolvedPreferredSenderRecipientCount = 0;

    bool operator==(const CampaignWorkflowSnapshot &) const = default;
};

// How many of the recipients that could be sent now the next run takes, when the per-sender
// limit leaves some for a later run.
struct ReviewRunLimitSummary
{
    qint64 includedCount = 0;  // the length of the delivery plan
    qint64 eligibleCount = 0;  // pending, with a sender that resolves
    qint64 remainingCount = 0; // eligible − included, at least 1
    qint64 limitPerSender = 0; // the settings' maximum per run

    bool operator==(const ReviewRunLimitSummary &) const = default;
};

// One mail-merge campaign: message and variants, senders, recipients, attachments, pacing,
// schedule and delivery log. A plain value: every list, map and byte string is its own, so
// copies may be read on background threads while the store changes its own.
//
// Optional fields are absent in campaigns written before the field existed and in new campaigns
// unless something sets them; an absent list or map differs from an empty one (they compare
// unequal and are stored differently), and readers treat an absent one as empty. Nothing is
// filled in on decoding.
//
// Everything below the fields is derived on demand and cached nowhere.
struct Campaign
{
    QUuid id = QUuid::createUuid(); // also the identifier of the main message variant
    QString title;
    Timestamp createdAt;
    Timestamp updatedAt; // stamped by the store when an edit changes the campaign
    CampaignStep step = CampaignStep::recipients;
    CampaignStatus status = CampaignStatus::draft; // as stored; see displayStatus()
    QString senderAddress;                         // the single sender when the sender plan has no usable entry
    QString subjectTemplate;                       // of the main message
    QByteArray bodyRTF;                            // of the main message
    RecipientList recipients;
    QList<AttachmentRecord> attachments;
    SendingSettings settings = SendingSettings::newCampaignDefaults();

    std::optional<Timestamp> testSentAt;                // last test mail of a single-sender campaign
    std::optional<bool> requiresTestEmailBeforeSending; // absent means required
    std::optional<bool> isStarterExample;
    std::optional<QString> languageCode;         // normalised
    std::optional<QStringList> customFieldNames; // column order; may hold blank names
    std::optional<QList<MessageVariant>> additionalVariants;
    std::optional<QList<DeliveryLogEntry>> deliveryLog; // oldest first
    std::optional<QList<CampaignSender>> senderPlan;
    std::optional<SenderAssignments> recipientSenderAssignments; // recipient UUID text → sender
    std::optional<QMap<QString, Timestamp>> senderTestDates;     // normalised sender → last test
    std::optional<QUuid> recipientSourceListID;
    std::optional<QString> recipientSourceListName;
    std::optional<Timestamp> recipientSourceSnapshotAt;
    std::optional<bool> recipientSourceModified;
    std::optional<MailTextStyle> textStyle;
    std::optional<CampaignSchedule> schedule;                               // present: the campaign is scheduled
    std::optional<QMap<QString, DeliveryMessageSnapshot>> deliveryMessages; // recipient UUID text → message
    std::optional<QUuid> resendSourceCampaignID;

    // Stored form: keys are the field names; "step" is an integer 0–3, enumerations otherwise by
    // case name. Throws json::EncodeError on a non-finite number anywhere inside.
    QJsonObject toJson() const;
    // The compact bytes of toJson(), the recipients written without building their objects.
    // Throws json::EncodeError like toJson.
    void appendJson(QByteArray &out) const;
    // toJson without the "recipients" key.
    QJsonObject toJsonWithoutRecipients() const;
    // Throws json::DecodeError naming the key path of the first problem.
    static Campaign fromJson(const QJsonObject &object);

    // All thirty fields: text by canonical equivalence, times exactly, bytes byte for byte.
    bool operator==(const Campaign &other) const;

    // --- Senders, variants and the delivery plan -------------------------------------------

    bool isResend() const { return resendSourceCampaignID.has_value(); }
    // The message handed over for a recipient, kept for a resend.
    std::optional<DeliveryMessageSnapshot> deliveryMessage(const QUuid &recipientID) const;
    // customFieldNames without blank names, as stored.
    QStringList nonBlankCustomFieldNames() const;
    // The main message ("Variant A", identified by the campaign's id), then the additional ones.
    QList<MessageVariant> messageVariants() const;
    // The non-blank plan entries as stored (duplicates kept); else the trimmed single sender
    // address; else none.
    QList<CampaignSender> activeSenders() const;
    // The active sender a recipient is sent from, as activeSenders() spells it: its preferred
    // sender (nothing when that is not active), else its assignment when that names an active
    // sender, else the first active sender.
    std::optional<QString> resolvedSenderAddress(const Recipient &recipient) const;
    qint64 preferredSenderRecipientCount() const;
    // Distinct normalised preferred senders of all recipients, in code-point order.
    QStringList preferredSenderAddresses() const;
    QStringList unavailablePreferredSenderAddresses() const;
    bool hasSenderForEveryPendingRecipient() const;
    qint64 recipientCountForSender(const QString &address) const;
    // A test date for the address, or a single active sender with `testSentAt`.
    bool hasTestEmailForSender(const QString &address) const;
    bool hasTestedAllSenders() const;
    // Pending recipients with a sender, in list order, at most settings.maximumPerRun each
    // sender.
    QList<Recipient> recipientsForNextRun() const;
    // recipientsForNextRun() with the variants in turn (A, B, C, A, …) from this run's first.
    QList<CampaignDeliveryPlanItem> deliveryPlan() const;
    // Absent when the plan is empty or takes every eligible recipient.
    std::optional<ReviewRunLimitSummary> runLimitSummary(const QList<CampaignDeliveryPlanItem> &plan) const;

    // The spread of recipients over senders; see preferredSenderAssignments().
    static SenderAssignments preferredSenderAssignments(const QList<Recipient> &recipients,
                                                        const QList<CampaignSender> &senders,
                                                        const SenderAssignments &current, bool keepExisting)
    {
        return kestrelay::preferredSenderAssignments(recipients, senders, current, keepExisting);
    }

    // --- Counters, status and review ---------------------------------------------------------

    qint64 pendingCount() const;
    qint64 sentCount() const;
    qint64 problemCount() const; // failed or uncertain
    bool hasDeliveryActivity() const;
    bool isScheduled() const { return schedule.has_value(); }
    // Scheduled when a schedule is present; a stored `ready` shows as `draft` until every active
    // sender had its test mail (unless test mails are switched off).
    CampaignStatus displayStatus() const;
    QString statusLabel() const;
    // The same, from the counts of sent and failed or uncertain recipients given.
    QString statusLabel(qint64 sentCount, qint64 problemCount) const;
    CampaignWorkflowSnapshot workflowSnapshot() const;
    // Empty when the campaign may be sent.
    QList<CampaignReviewIssue> reviewIssues() const { return workflowSnapshot().reviewIssues; }

    // --- New campaigns -------------------------------------------------------------------------

    // An empty draft, "Nytt utskick <number>", with a greeting in the campaign's language, whose
    // texts come from `bundle`; created and updated `now`.
    static Campaign makeNew(qint64 number, const QString &languageCode, const MailTextStyle &textStyle, Timestamp now,
                            const LocalizationBundle &bundle);
    // The example campaign with two sample recipients in the example.com domain.
    static Campaign makeStarterExample(const QString &languageCode, const MailTextStyle &textStyle, Timestamp now,
                                       const LocalizationBundle &bundle);
};

size_t qHash(const Campaign &campaign, size_t seed = 0);

} // namespace kestrelay
