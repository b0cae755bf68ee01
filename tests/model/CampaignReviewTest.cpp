/*
 * Checks what a campaign reports about itself: the status and label it shows, and the list of
 * things to settle before sending. Each table case starts from a fresh campaign without open
 * issues, changes just what it is about and reads the result back. The shown status is derived
 * from the stored status, the schedule, the test mails and their settings, so it can differ from
 * the stored one. The review tests compare issue ids in order, along with the count of recipients
 * whose preferred sender is unresolved.
 */
#include "model/Campaign.h"
#include "richtext/RichTextConversion.h"

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

QByteArray body(const QString &text)
{
    return rtfDataFromPlainText(text, MailTextStyle());
}

// Recipients built here share one address. A case that needs a particular sender passes it in;
// leaving it out means no preference.
Recipient withStatus(RecipientStatus status, std::optional<QString> preferredSender = std::nullopt)
{
    Recipient r;
    r.email = u"anna@firma.se"_s;
    r.status = status;
    r.preferredSenderAddress = preferredSender;
    return r;
}

// A campaign that could be sent as it is.
Campaign sendable()
{
    Campaign c;
    c.subjectTemplate = u"Hej"_s;
    c.bodyRTF = body(u"Hej {{Name}}"_s);
    c.senderAddress = u"jag@firma.se"_s;
    c.recipients = {withStatus(RecipientStatus::pending)};
    return c;
}

QStringList ids(const QList<CampaignReviewIssue> &issues)
{
    QStringList list;
    for (const CampaignReviewIssue &issue : issues)
        list.append(issue.id());
    return list;
}

} // namespace

TEST(CampaignReviewTest, StatusAndLabel)
{
    struct Case
    {
        const char *name;
        std::function<void(Campaign &)> setUp;
        CampaignStatus shown;
        QString label;
    };
    const auto recipients = [](Campaign &c, std::initializer_list<RecipientStatus> statuses) {
        c.recipients.clear();
        for (RecipientStatus status : statuses)
            c.recipients.append(withStatus(status));
    };
    // A stored ready shows as ready only when no required test mail is outstanding. Cancelled
    // labels count sent recipients and leave the number out at zero; completed labels count failed
    // and uncertain ones together.
    const Case cases[] = {
        {"ready without test mails shows as draft", [](Campaign &c) { c.status = CampaignStatus::ready; },
         CampaignStatus::draft, u"Utkast"_s},
        {"ready with a test mail",
         [](Campaign &c) {
             c.status = CampaignStatus::ready;
             c.testSentAt = Timestamp(1);
         },
         CampaignStatus::ready, u"Redo"_s},
        {"ready with test mails switched off",
         [](Campaign &c) {
             c.status = CampaignStatus::ready;
             c.requiresTestEmailBeforeSending = false;
         },
         CampaignStatus::ready, u"Redo"_s},
        {"ready with one of two senders tested",
         [](Campaign &c) {
             c.status = CampaignStatus::ready;
             c.senderPlan = QList<CampaignSender>{{u"a@x.se"_s}, {u"b@x.se"_s}};
             c.senderTestDates = QMap<QString, Timestamp>{{u"a@x.se"_s, Timestamp(1)}};
         },
         CampaignStatus::draft, u"Utkast"_s},
        {"scheduled whatever the stored status",
         [](Campaign &c) {
             c.status = CampaignStatus::completed;
             c.schedule = CampaignSchedule{};
         },
         CampaignStatus::scheduled, u"Schemalagd"_s},
        {"schedule needing attention",
         [](Campaign &c) {
             c.schedule = CampaignSchedule{};
             c.schedule->state = CampaignScheduleState::needsAttention;
         },
         CampaignStatus::scheduled, u"Behöver kontroll"_s},
        {"cancelled before anything was sent",
         [&](Campaign &c) {
             c.status = CampaignStatus::cancelled;
             recipients(c, {RecipientStatus::pending, RecipientStatus::failed});
         },
         CampaignStatus::cancelled, u"Avbruten"_s},
        {"cancelled after one",
         [&](Campaign &c) {
             c.status = CampaignStatus::cancelled;
             recipients(c, {RecipientStatus::sentViaMail, RecipientStatus::pending});
         },
         CampaignStatus::cancelled, u"Avbruten · 1 skickat"_s},
        {"cancelled after seven",
         [&](Campaign &c) {
             c.status = CampaignStatus::cancelled;
             // Seven copies of one recipient, with the same id and address: the count goes by list
             // entries, not by distinct people.
             c.recipients = QList<Recipient>(7, withStatus(RecipientStatus::sentViaMail));
         },
         CampaignStatus::cancelled, u"Avbruten · 7 skickade"_s},
        {"completed cleanly",
         [&](Campaign &c) {
             c.status = CampaignStatus::completed;
             recipients(c, {RecipientStatus::sentViaMail});
         },
         CampaignStatus::completed, u"Klar"_s},
        {"completed with one problem",
         [&](Campaign &c) {
             c.status = CampaignStatus::completed;
             recipients(c, {RecipientStatus::uncertain});
         },
         CampaignStatus::completed, u"Klar med 1 problem"_s},
        {"completed with two problems",
         [&](Campaign &c) {
             c.status = CampaignStatus::completed;
             recipients(c, {RecipientStatus::failed, RecipientStatus::uncertain, RecipientStatus::sentViaMail});
         },
         CampaignStatus::completed, u"Klar med 2 problem"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Campaign campaign = sendable();
        c.setUp(campaign);
        EXPECT_EQ(rawValue(campaign.displayStatus()), rawValue(c.shown));
        EXPECT_EQ(campaign.statusLabel(), c.label);
    }
}

TEST(CampaignReviewTest, ReviewIssuesComeInOrder)
{
    struct Case
    {
        const char *name;
        std::function<void(Campaign &)> setUp;
        QStringList issues;
        qint64 unresolved;
    };
    const QUuid variantB = QUuid::fromString(u"0F2B8C1E-5D3A-4E6F-9A7B-1C2D3E4F5A6B");
    const Case cases[] = {
        {"nothing to do", [](Campaign &) {}, {}, 0},
        {"second variant empty, then senders and recipients",
         [&](Campaign &c) {
             // A subject and a body made of blanks count as missing, and their issues carry the
             // variant's id. The sample recipient does not meet the need for a recipient, yet its
             // sender is counted as unresolved. With no sender chosen, that count is 1 but no
             // preferred-senders issue is listed.
             c.additionalVariants = QList<MessageVariant>{{variantB, u"Variant B"_s, u" \n"_s, body(u"   "_s)}};
             c.senderAddress = u" "_s;
             c.recipients = {withStatus(RecipientStatus::sample, u"other@x.se"_s)};
         },
         {u"subject-0F2B8C1E-5D3A-4E6F-9A7B-1C2D3E4F5A6B"_s, u"message-0F2B8C1E-5D3A-4E6F-9A7B-1C2D3E4F5A6B"_s,
          u"sender"_s, u"recipients"_s},
         1},
        {"sent recipient whose sender left the plan",
         [](Campaign &c) { c.recipients.append(withStatus(RecipientStatus::sentViaMail, u"gone@x.se"_s)); },
         {u"preferred-senders"_s},
         1},
    };
    // The last case shows that a recipient already sent to still counts as unresolved once its
    // sender is gone.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Campaign campaign = sendable();
        c.setUp(campaign);
        const CampaignWorkflowSnapshot snapshot = campaign.workflowSnapshot();
        EXPECT_EQ(ids(snapshot.reviewIssues), c.issues);
        EXPECT_EQ(snapshot.unresolvedPreferredSenderRecipientCount, c.unresolved);
    }
    // Unreadable RTF reads as empty text.
    Campaign unreadable = sendable();
    unreadable.bodyRTF = "not rtf";
    // The campaign's own message has no variant id, so its issue carries the campaign's id, in
    // capitals and without braces.
    EXPECT_EQ(ids(unreadable.reviewIssues()),
              QStringList{u"message-"_s + unreadable.id.toString(QUuid::WithoutBraces).toUpper()});
}

TEST(CampaignReviewTest, ResendNeedsAStoredMessageForEveryRecipient)
{
    Campaign resend = sendable();
    resend.resendSourceCampaignID = QUuid::createUuid();
    resend.recipients = {withStatus(RecipientStatus::failed)};
    // One failed recipient with no stored message gives the same id twice, so ids within a list of
    // issues need not be unique.
    EXPECT_EQ(ids(resend.reviewIssues()), (QStringList{u"recipients"_s, u"recipients"_s}));
    resend.recipients = {withStatus(RecipientStatus::pending, u"gone@x.se"_s)};
    // The key is the recipient's UUID in capitals without braces; as a string key it has to be
    // spelled exactly so to be found.
    resend.deliveryMessages = QMap<QString, DeliveryMessageSnapshot>{
        {resend.recipients[0].id.toString(QUuid::WithoutBraces).toUpper(), DeliveryMessageSnapshot{}}};
    const CampaignWorkflowSnapshot snapshot = resend.workflowSnapshot();
    EXPECT_TRUE(snapshot.reviewIssues.isEmpty());
    EXPECT_EQ(snapshot.unresolvedPreferredSenderRecipientCount, 0);
}
