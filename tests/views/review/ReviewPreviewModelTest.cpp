/*
 * Exercises ReviewPreviewModel, which turns a campaign and the saved closings into a delivery
 * plan, a list of variable issues and the rendered message of one shown recipient. The model reads
 * the campaign through a callback, so the tests change the campaign and then call
 * refreshPreview(), which returns true when it computed again and false when the input equals the
 * cached one. Selecting, moving and jumping to the next issue work on the plan of the last
 * refresh. In a resend, kept messages take the place of the campaign's variants and no closing is
 * added.
 */
#include "ReviewTestSupport.h"

#include "foundation/UuidText.h"
#include "platform/Announcer.h"

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

// Names and addresses carry the index, so the subject "Hej P2" tells that the third person was
// rendered.
QList<Recipient> pendingPeople(int count)
{
    QList<Recipient> people;
    for (int i = 0; i < count; ++i)
        people.append(recipient(u"P"_s + QString::number(i), u"p"_s + QString::number(i) + u"@kund.example"_s));
    return people;
}

// Each call makes a new id, so variants with equal names still differ. The body repeats the name,
// so "Text B" in a rendered message shows that variant B was used.
MessageVariant variant(const QString &name)
{
    return MessageVariant{QUuid::createUuid(), name, u"Ämne "_s + name, rtf(u"Text "_s + name)};
}

} // namespace

using ReviewPreviewModelTest = ReviewPreviewFixture;

TEST_F(ReviewPreviewModelTest, StartsUnpreparedWithNothingShown)
{
    // There are people to send to, but without a refresh the state stays at its default value and
    // nothing is selected or cached.
    campaign = campaignWith({anna}, pendingPeople(2));
    EXPECT_EQ(model.previewState(), ReviewPreviewState());
    EXPECT_FALSE(model.selectedRecipientID());
    EXPECT_FALSE(model.cachedPreviewInput());
}

TEST_F(ReviewPreviewModelTest, ComputesWhatEachKindOfCampaignCanPreview)
{
    using S = RecipientStatus;
    // The fields plan and variants run in parallel: the expected name and the expected variant
    // index for each place in the plan.
    struct Case
    {
        const char *name;
        QStringList senders;
        QList<Recipient> recipients;
        qsizetype additionalVariants;
        QStringList plan;
        QList<qint64> variants;
        bool issues;
    };
    // Variant indexes count places in the plan, not in the campaign. In the finished run the
    // sample, invalid, duplicate and suppressed people drop out, so the four that remain take 0,
    // 1, 0, 1 with two variants. In the last case Sent drops out because others are still pending,
    // so Bo, third in the campaign, is second in the plan and gets variant 1.
    const Case cases[] = {
        {"no recipients: nothing to show", {anna}, {}, 0, {}, {}, false},
        {"a finished run: sent, failed and uncertain, the variants in turn",
         {anna},
         {recipient(u"Sent"_s, u"s@k.example"_s, S::sentViaMail), recipient(u"Sample"_s, u"x@example.com"_s, S::sample),
          recipient(u"Failed"_s, u"f@k.example"_s, S::failed), recipient(u"Invalid"_s, u"bad"_s, S::invalid),
          recipient(u"Uncertain"_s, u"u@k.example"_s, S::uncertain),
          recipient(u"Duplicate"_s, u"s@k.example"_s, S::duplicate),
          recipient(u"Suppressed"_s, u"no@k.example"_s, S::suppressed),
          recipient(u"Preparing"_s, u"pr@k.example"_s, S::preparing)},
         1,
         {u"Sent"_s, u"Failed"_s, u"Uncertain"_s, u"Preparing"_s},
         {0, 1, 0, 1},
         false},
        {"only samples: both previewed",
         {anna},
         {recipient(u"Ada"_s, u"ada@example.com"_s, S::sample), recipient(u"Bo"_s, u"bo@example.com"_s, S::sample)},
         0,
         {u"Ada"_s, u"Bo"_s},
         {0, 0},
         false},
        {"no sender: the pending recipients, without issues",
         {},
         {recipient(u"Ada"_s, u"a@k.example"_s), recipient(u"Bo"_s, u"b@k.example"_s, S::invalid),
          recipient(u"Cy"_s, u"c@k.example"_s)},
         0,
         {u"Ada"_s, u"Cy"_s},
         {0, 0},
         false},
        {"the delivery plan as it is, with its variants",
         {anna},
         {recipient(u"Ada"_s, u"a@k.example"_s), recipient(u"Sent"_s, u"s@k.example"_s, S::sentViaMail),
          recipient(u"Bo"_s, u"b@k.example"_s), recipient(u"Cy"_s, u"c@k.example"_s)},
         1,
         {u"Ada"_s, u"Bo"_s, u"Cy"_s},
         {0, 1, 0},
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        campaign = campaignWith(c.senders, c.recipients);
        campaign.bodyRTF = rtf(u"Hej {{Name}}, kund {{Kundnummer}}."_s);
        // The optional list needs a value before the loop can append through it. With no
        // additional variants it stays empty and each index is 0.
        campaign.additionalVariants = QList<MessageVariant>();
        for (qsizetype i = 0; i < c.additionalVariants; ++i)
            campaign.additionalVariants->append(variant(u"B"_s));
        // A new model for each case starts without a cached input, so its first refresh has to
        // compute. That holds for the campaign without recipients too: its state is prepared, with
        // an empty plan.
        ReviewPreviewModel fresh([this] { return campaign; }, mail, announcer);

        EXPECT_TRUE(fresh.refreshPreview());
        const ReviewPreviewState &state = fresh.previewState();
        QStringList names;
        QList<qint64> variants;
        for (const CampaignDeliveryPlanItem &item : state.plan) {
            names.append(item.recipient.name);
            variants.append(item.variantIndex);
        }
        EXPECT_EQ(names, c.plan);
        EXPECT_EQ(variants, c.variants);
        EXPECT_TRUE(state.isPrepared);
        EXPECT_FALSE(state.runLimitSummary);
        // Issues are expected only for pending recipients with a sender. The rendered message
        // reports Kundnummer as unresolved in the other cases as well, so an empty issue list does
        // not mean that each token had a value.
        EXPECT_EQ(!state.variableIssues.isEmpty(), c.issues);
        if (c.plan.isEmpty()) {
            EXPECT_FALSE(fresh.selectedRecipientID());
            EXPECT_FALSE(state.renderedMessage);
        } else {
            EXPECT_EQ(fresh.selectedRecipientID(), state.plan.constFirst().recipient.id);
            ASSERT_TRUE(state.renderedMessage);
            EXPECT_EQ(state.renderedMessage->unresolvedTokens, QStringList{u"Kundnummer"_s});
        }
    }
}

TEST_F(ReviewPreviewModelTest, RendersTheShownRecipientWithItsSendersClosing)
{
    Recipient locked = recipient(u"Ada"_s, u"a@k.example"_s);
    // The blank and the capitals must not matter: the message below still ends with Bo's closing.
    locked.preferredSenderAddress = u" BO@work.example"_s;
    Recipient lockedElsewhere = recipient(u"Cy"_s, u"c@k.example"_s);
    lockedElsewhere.preferredSenderAddress = u"gone@work.example"_s;
    campaign = campaignWith({anna, bo}, {locked, recipient(u"Bo"_s, u"b@k.example"_s), lockedElsewhere});
    // The second recipient has no preferred sender, so this assignment, keyed by the text form of
    // the recipient's id, decides that Anna writes to him.
    campaign.recipientSenderAssignments->insert(uuidText(campaign.recipients.at(1).id), anna);
    mail.saveClosing(rtf(u"Hälsningar Bo"_s), bo, u"sv"_s);
    mail.saveClosing(rtf(u"Hälsningar Anna"_s), anna, u"sv"_s);
    // Saved last, but in a language other than the campaign's, so it must not displace Anna's
    // Swedish closing.
    mail.saveClosing(rtf(u"Regards Anna"_s), anna, u"en"_s);

    model.refreshPreview();
    ASSERT_TRUE(model.previewState().renderedMessage);
    EXPECT_EQ(model.previewState().renderedMessage->subject, u"Hej Ada"_s);
    EXPECT_EQ(plainBody(*model.previewState().renderedMessage), u"Hej Ada på Firma.\n\nHälsningar Bo"_s);

    // Selecting renders at once, without another refresh. The closing changes from Bo's to Anna's
    // because it follows the sender of the shown recipient, not the campaign as a whole.
    model.selectRecipient(campaign.recipients.at(1).id);
    EXPECT_EQ(plainBody(*model.previewState().renderedMessage), u"Hej Bo på Firma.\n\nHälsningar Anna"_s);

    // Not in the delivery plan: its preferred sender is not active.
    EXPECT_EQ(planNames(), (QStringList{u"Ada"_s, u"Bo"_s}));
    EXPECT_EQ(model.closingsBySender(),
              (ClosingsBySender{{anna, rtf(u"Hälsningar Anna"_s)}, {bo, rtf(u"Hälsningar Bo"_s)}}));
}

TEST_F(ReviewPreviewModelTest, NoSenderRendersWithoutAClosing)
{
    // The closing exists, but Anna is not an active sender of this campaign. The body therefore
    // ends at "Firma." without the blank line that would separate a closing.
    mail.saveClosing(rtf(u"Hälsningar Anna"_s), anna, u"sv"_s);
    campaign = campaignWith({}, pendingPeople(2));
    model.refreshPreview();
    ASSERT_TRUE(model.previewState().renderedMessage);
    EXPECT_EQ(plainBody(*model.previewState().renderedMessage), u"Hej P0 på Firma."_s);
    EXPECT_TRUE(model.closingsBySender().isEmpty());
}

TEST_F(ReviewPreviewModelTest, SummarisesWhatTheRunLimitLeavesForLater)
{
    struct Case
    {
        const char *name;
        qint64 limit;
        // A summary exists only when somebody is left over. Limits of 10 and 11 both cover the ten
        // people and give no value, rather than a summary with a zero in it.
        std::optional<ReviewRunLimitSummary> summary;
    };
    const Case cases[] = {
        {"a limit of 4 takes 4 of 10 and leaves 6", 4, ReviewRunLimitSummary{4, 10, 6, 4}},
        {"a limit of 10 takes everybody", 10, std::nullopt},
        {"a larger limit too", 11, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        campaign = campaignWith({anna}, pendingPeople(10));
        campaign.settings.maximumPerRun = c.limit;
        ReviewPreviewModel fresh([this] { return campaign; }, mail, announcer);
        fresh.refreshPreview();
        EXPECT_EQ(fresh.previewState().runLimitSummary, c.summary);
        // The plan itself is cut to the limit: 4 items for a limit of 4, and 10 for a limit of 11,
        // since there are only ten people.
        EXPECT_EQ(fresh.previewState().plan.size(), std::min<qint64>(c.limit, 10));
    }
}

TEST_F(ReviewPreviewModelTest, ComputesAgainOnlyWhenTheInputChanges)
{
    struct Case
    {
        const char *name;
        // Gets the campaign and the mail service, because the input is drawn from both: closings
        // are held by the service, the rest by the campaign.
        std::function<void(Campaign &, MailService &)> change;
        bool recomputes;
    };
    const Case cases[] = {
        {"nothing", [](Campaign &, MailService &) {}, false},
        {"a status message", [](Campaign &c, MailService &) { c.recipients[0].statusMessage = u"Kontrollera"_s; },
         false},
        {"a hand-over time", [](Campaign &c, MailService &) { c.recipients[0].attemptedAt = Timestamp(5); }, false},
        {"the case and blanks of a preferred sender",
         [](Campaign &c, MailService &) { c.recipients[1].preferredSenderAddress = u" Bo@Work.example "_s; }, false},
        {"a closing in another language",
         [](Campaign &, MailService &m) { m.saveClosing(rtf(u"Regards"_s), anna, u"en"_s); }, false},
        {"a closing of a sender that is not active",
         [](Campaign &, MailService &m) { m.saveClosing(rtf(u"Hej då"_s), u"cy@work.example"_s, u"sv"_s); }, false},
        {"the campaign's title", [](Campaign &c, MailService &) { c.title = u"Ny titel"_s; }, false},
        {"a name", [](Campaign &c, MailService &) { c.recipients[0].name = u"Adam"_s; }, true},
        {"a company", [](Campaign &c, MailService &) { c.recipients[0].company = u"Ny firma"_s; }, true},
        {"a custom field", [](Campaign &c, MailService &) { c.recipients[0].fields[u"Kundnummer"_s] = u"7"_s; }, true},
        {"a status", [](Campaign &c, MailService &) { c.recipients[0].status = RecipientStatus::failed; }, true},
        {"the preferred sender itself",
         [](Campaign &c, MailService &) { c.recipients[1].preferredSenderAddress = anna; }, true},
        {"an active sender's closing in the campaign language",
         [](Campaign &, MailService &m) { m.saveClosing(rtf(u"Ny hälsning"_s), u" ANNA@work.example"_s, u"sv"_s); },
         true},
        {"the run limit", [](Campaign &c, MailService &) { c.settings.maximumPerRun = 1; }, true},
        {"the campaign language", [](Campaign &c, MailService &) { c.languageCode = u"en"_s; }, true},
        {"a variant's body", [](Campaign &c, MailService &) { c.bodyRTF = rtf(u"Annan text"_s); }, true},
        {"the sender plan", [](Campaign &c, MailService &) { c.senderPlan->removeLast(); }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Recipient locked = recipient(u"Bo"_s, u"b@k.example"_s);
        locked.preferredSenderAddress = bo;
        campaign = campaignWith({anna, bo}, {recipient(u"Ada"_s, u"a@k.example"_s), locked});
        // The mail service is shared by all rows, so closings saved by earlier rows are still
        // there. Saving this one again gives each row the same starting text for Anna.
        mail.saveClosing(rtf(u"Hälsningar"_s), anna, u"sv"_s);
        ReviewPreviewModel fresh([this] { return campaign; }, mail, announcer);
        ASSERT_TRUE(fresh.refreshPreview());
        // A second refresh without a change must not compute. This proves that the cache is filled
        // before the row's change is applied.
        ASSERT_FALSE(fresh.refreshPreview());

        c.change(campaign, mail);
        EXPECT_EQ(fresh.refreshPreview(fresh.currentInput()), c.recomputes);
        // Holds in both outcomes. After a computation the new input was cached, and without one
        // the old input still equals the current one, because the change did not reach it.
        EXPECT_EQ(fresh.cachedPreviewInput(), fresh.currentInput());
    }
}

TEST_F(ReviewPreviewModelTest, ARecomputationShowsTheNewClosing)
{
    campaign = campaignWith({anna}, pendingPeople(1));
    mail.saveClosing(rtf(u"Hälsningar"_s), anna, u"sv"_s);
    model.refreshPreview();
    // Replaces the text for the same sender and language. The recomputation has to read the
    // closings again rather than reuse those of the first refresh.
    mail.saveClosing(rtf(u"Vänligen, Anna"_s), anna, u"sv"_s);
    ASSERT_TRUE(model.refreshPreview());
    EXPECT_EQ(plainBody(*model.previewState().renderedMessage), u"Hej P0 på Firma.\n\nVänligen, Anna"_s);
}

TEST_F(ReviewPreviewModelTest, KeepsTheShownRecipientWhileThePlanHoldsIt)
{
    campaign = campaignWith({anna}, pendingPeople(3));
    model.refreshPreview();
    model.selectRecipient(campaign.recipients.at(2).id);

    // The change is to P0 while P2 is shown, so the plan is computed again but the selection, held
    // by id, has to survive.
    campaign.recipients[0].name = u"Ändrad"_s;
    ASSERT_TRUE(model.refreshPreview());
    EXPECT_EQ(selectedName(), u"P2"_s);
    EXPECT_EQ(model.previewState().renderedMessage->subject, u"Hej P2"_s);

    // With the shown recipient gone, the selection falls back to the first one in the plan, and
    // the message is rendered for that person, here under the new name.
    campaign.recipients.removeAt(2);
    ASSERT_TRUE(model.refreshPreview());
    EXPECT_EQ(model.selectedRecipientID(), campaign.recipients.at(0).id);
    EXPECT_EQ(model.previewState().renderedMessage->subject, u"Hej Ändrad"_s);

    campaign.recipients.clear();
    ASSERT_TRUE(model.refreshPreview());
    EXPECT_FALSE(model.selectedRecipientID());
    EXPECT_FALSE(model.selectedPlanItem());
    // The index is 0 for an empty plan as well as for the first place, so it cannot tell whether
    // somebody is shown. The empty selectedPlanItem() does that.
    EXPECT_EQ(model.selectedPlanIndex(), 0);
}

TEST_F(ReviewPreviewModelTest, ChoosingARecipientRendersOnlyItsMessage)
{
    campaign = campaignWith({anna}, pendingPeople(3));
    // Nobody has a value for this token, so there are issues, and the comparison of issues below
    // is not one between two empty lists.
    campaign.bodyRTF = rtf(u"{{Titel}}"_s);
    model.refreshPreview();
    // A copy by value, which keeps the state from before the selection for the comparisons.
    const ReviewPreviewState before = model.previewState();
    const auto input = model.cachedPreviewInput();

    model.selectRecipient(campaign.recipients.at(1).id);
    EXPECT_EQ(model.selectedPlanIndex(), 1);
    EXPECT_EQ(model.previewState().renderedMessage->subject, u"Hej P1"_s);
    EXPECT_EQ(model.previewState().plan, before.plan);
    EXPECT_EQ(model.previewState().variableIssues, before.variableIssues);
    // The selection is not part of the input, so choosing somebody does not make the next refresh
    // compute again.
    EXPECT_EQ(model.cachedPreviewInput(), input);

    // Somebody the plan does not hold changes nothing.
    model.selectRecipient(QUuid::createUuid());
    EXPECT_EQ(model.selectedPlanIndex(), 1);
    EXPECT_EQ(model.previewState().renderedMessage->subject, u"Hej P1"_s);
}

TEST_F(ReviewPreviewModelTest, MovesStopAtTheEnds)
{
    struct Case
    {
        const char *name;
        int from;
        int offset;
        int to;
    };
    // The target is held within the plan: 0 - 1 stays at 0, and 2 + 1 stays at 2, the last of
    // three places. Unlike the jump to the next issue, a move does not wrap.
    const Case cases[] = {
        {"back from the first keeps the first", 0, -1, 0},
        {"on from the first", 0, 1, 1},
        {"back from the middle", 1, -1, 0},
        {"on from the last keeps the last", 2, 1, 2},
    };
    // All three people are in the plan in campaign order, so one number serves as plan index and
    // as campaign index below.
    campaign = campaignWith({anna}, pendingPeople(3));
    model.refreshPreview();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        model.selectRecipient(campaign.recipients.at(c.from).id);
        model.moveSelection(c.offset);
        EXPECT_EQ(model.selectedPlanIndex(), c.to);
        EXPECT_EQ(model.selectedRecipientID(), campaign.recipients.at(c.to).id);
        EXPECT_EQ(model.previewState().renderedMessage->subject, u"Hej P"_s + QString::number(c.to));
    }
}

TEST_F(ReviewPreviewModelTest, NextIssueWrapsAndIsAnnounced)
{
    struct Case
    {
        const char *name;
        int shown;
        int next;
    };
    // P1 and P3 miss their customer number.
    const Case cases[] = {
        {"from the first issue to the second", 1, 3},
        {"from the last issue back to the first", 3, 1},
        {"from a recipient without issue to the first issue", 2, 1},
    };
    campaign = campaignWith({anna}, pendingPeople(4));
    campaign.bodyRTF = rtf(u"Kund {{Kundnummer}}"_s);
    // P0 and P2 get a number, which leaves issues at places 1 and 3. From 3 the jump wraps to 1.
    // From 2, which has no issue of its own, it also goes to 1 and not on to 3: the step is taken
    // in the list of issues, and somebody outside it starts at its beginning.
    for (int i : {0, 2})
        campaign.recipients[i].fields[u"Kundnummer"_s] = QString::number(i);
    model.refreshPreview();
    ASSERT_EQ(model.previewState().variableIssues.size(), 2);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared before the selection, so the single entry expected below also shows that
        // selecting a recipient announces nothing.
        announcer.clearHistory();
        model.selectRecipient(campaign.recipients.at(c.shown).id);
        model.showNextVariableIssue();
        EXPECT_EQ(model.selectedPlanIndex(), c.next);
        EXPECT_EQ(model.previewState().renderedMessage->subject, u"Hej P"_s + QString::number(c.next));
        ASSERT_EQ(announcer.history().size(), 1);
        EXPECT_EQ(announcer.history().constFirst(),
                  (Announcement{u"Visar nästa mottagare med saknade variabelvärden: P"_s + QString::number(c.next),
                                AnnouncementPriority::medium, 50}));
    }
}

TEST_F(ReviewPreviewModelTest, ASingleIssueAlreadyShownIsAnnouncedAgain)
{
    // A name of blanks only cannot be read out, so the announcement uses the address instead. As
    // the only issue, this recipient is also the next one after itself: the index stays 0, yet
    // each call announces.
    campaign = campaignWith({anna}, {recipient(u"  "_s, u"ingen@k.example"_s)});
    campaign.bodyRTF = rtf(u"{{Titel}}"_s);
    model.refreshPreview();
    model.showNextVariableIssue();
    model.showNextVariableIssue();
    EXPECT_EQ(model.selectedPlanIndex(), 0);
    ASSERT_EQ(announcer.history().size(), 2);
    EXPECT_EQ(announcer.history().constLast().text,
              u"Visar nästa mottagare med saknade variabelvärden: ingen@k.example"_s);
}

TEST_F(ReviewPreviewModelTest, WithoutIssuesTheNextIssueDoesNothing)
{
    campaign = campaignWith({anna}, pendingPeople(2));
    model.refreshPreview();
    // Starts from the second place, so a wrong jump to the first recipient would show.
    model.selectRecipient(campaign.recipients.at(1).id);
    model.showNextVariableIssue();
    EXPECT_EQ(model.selectedPlanIndex(), 1);
    EXPECT_TRUE(announcer.history().isEmpty());
}

TEST_F(ReviewPreviewModelTest, ShowsTheVariantOfTheShownRecipient)
{
    campaign = campaignWith({anna}, pendingPeople(3));
    campaign.additionalVariants = QList<MessageVariant>{variant(u"B"_s)};
    campaign.attachments = {AttachmentRecord{QUuid::createUuid(), u"prislista.pdf"_s, u"/a/1.pdf"_s, 10}};
    // The main variant carries the campaign's own id, which is how it is recognised here without a
    // refresh.
    EXPECT_EQ(model.previewVariant().id, campaign.id) << "the first variant before anything is shown";
    model.refreshPreview();
    // Two variants over three places give the indexes 0, 1, 0, so the third recipient is back at
    // the main variant.
    const QStringList expected{mainVariantName(), u"B"_s, mainVariantName()};
    for (int i = 0; i < 3; ++i) {
        model.selectRecipient(campaign.recipients.at(i).id);
        EXPECT_EQ(model.previewVariant().name, expected.at(i));
    }
    EXPECT_EQ(model.previewAttachments(), campaign.attachments);
}

TEST_F(ReviewPreviewModelTest, AResendShowsTheKeptMessageOfEachRecipient)
{
    Recipient kept = recipient(u"Ada"_s, u"a@k.example"_s);
    kept.preferredSenderAddress = anna;
    Recipient notKept = recipient(u"Bo"_s, u"b@k.example"_s);
    notKept.preferredSenderAddress = bo;
    campaign = campaignWith({anna, bo}, {kept, notKept});
    // With this set, closings come back empty below, although Anna has one saved in the campaign
    // language. A kept message is shown as it was kept, and adding a closing would alter it.
    campaign.resendSourceCampaignID = QUuid::createUuid();
    campaign.additionalVariants = QList<MessageVariant>{variant(u"B"_s)};
    campaign.attachments = {AttachmentRecord{QUuid::createUuid(), u"ny.pdf"_s, u"/a/ny.pdf"_s, 3}};
    const QList<AttachmentRecord> keptFiles{AttachmentRecord{QUuid::createUuid(), u"gammal.pdf"_s, u"/a/g.pdf"_s, 9}};
    DeliveryMessageSnapshot snapshot;
    snapshot.senderAddress = anna;
    snapshot.subject = u"Sparat ämne"_s;
    snapshot.bodyRTF = rtf(u"Sparad text"_s);
    snapshot.variantName = u"Variant C"_s;
    snapshot.attachments = keptFiles;
    // Keyed by the text form of the recipient's id. Only Ada has an entry, so Bo takes the path
    // without a kept message.
    campaign.deliveryMessages = QMap<QString, DeliveryMessageSnapshot>{{uuidText(kept.id), snapshot}};
    mail.saveClosing(rtf(u"Hälsningar"_s), anna, u"sv"_s);

    model.refreshPreview();
    EXPECT_EQ(model.closingRTF(anna), QByteArray());
    // An address that is no sender of the campaign gives an empty closing too, not a failure.
    EXPECT_EQ(model.closingRTF(u"vem@som.helst"_s), QByteArray());
    EXPECT_EQ(model.closingsBySender(), (ClosingsBySender{{anna, QByteArray()}, {bo, QByteArray()}}));

    // The variant is put together from the snapshot, with the recipient's id as its id. Ada's
    // place 0 would otherwise have given the main variant.
    EXPECT_EQ(model.previewVariant(),
              (MessageVariant{kept.id, u"Variant C"_s, u"Sparat ämne"_s, rtf(u"Sparad text"_s)}));
    EXPECT_EQ(model.previewAttachments(), keptFiles);
    EXPECT_EQ(model.previewState().renderedMessage->subject, u"Sparat ämne"_s);

    model.selectRecipient(notKept.id);
    // Without a snapshot Bo gets the variant of his place: index 1, so B. The attachments do not
    // fall back in the same way: the list is empty and does not hold the campaign's ny.pdf.
    EXPECT_EQ(model.previewVariant().name, u"B"_s);
    EXPECT_TRUE(model.previewAttachments().isEmpty());
    EXPECT_EQ(plainBody(*model.previewState().renderedMessage), u"Text B"_s) << "no closing added";
}
