/*
 * Checks the rules that decide which steps of a campaign are open, which reason a closed step
 * gives and what is still to be done before review or sending. The rules are built from a
 * campaign, a mail context and the campaign's snapshot, so no store, clock or controller is
 * needed. Several tests are tables whose rows go through rulesAfter(), which starts from a
 * campaign that can be sent and a ready mail client and then applies the row's changes. As nothing
 * is missing at the start, whatever a rule reports comes from the row itself.
 */
#include "views/workspace/CampaignWorkflow.h"
#include "WorkflowTestSupport.h"
#include "foundation/UuidText.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

using CampaignChange = std::function<void(Campaign &)>;
using MailChange = std::function<void(FakeMailState &)>;

// The snapshot is computed from the campaign at this call, so a test that edits its campaign
// afterwards has to ask for new rules.
CampaignWorkflow rulesFor(const Campaign &campaign, const FakeMailState &mail = FakeMailState::ready())
{
    return CampaignWorkflow(campaign, mail.context(), campaign.workflowSnapshot());
}

// With noCampaignNamed the engine runs but activeCampaignID stays as it was, which is a case of
// its own next to a run of another campaign.
enum class EngineRun { idle, thisCampaign, anotherCampaign, noCampaignNamed };

// The engine runs as the case says; idle leaves the mail state as it is.
void setRun(FakeMailState &mail, EngineRun run, const Campaign &campaign)
{
    if (run == EngineRun::idle)
        return;
    mail.engineRunning = true;
    if (run == EngineRun::thisCampaign)
        mail.activeCampaignID = campaign.id;
    else if (run == EngineRun::anotherCampaign)
        mail.activeCampaignID = QUuid::createUuid();
}

// The rules over the sendable campaign and a ready mail client, each changed as a case says.
CampaignWorkflow rulesAfter(const CampaignChange &changeCampaign, const MailChange &changeMail = {},
                            EngineRun run = EngineRun::idle)
{
    Campaign campaign = sendableCampaign();
    // An empty {} in a table means no change. The check is needed because calling an empty
    // std::function throws.
    if (changeCampaign)
        changeCampaign(campaign);
    FakeMailState mail = FakeMailState::ready();
    if (changeMail)
        changeMail(mail);
    // Comes after the campaign's own change, since a row may replace the whole campaign or its id,
    // and a run of this campaign has to name the final id.
    setRun(mail, run, campaign);
    // Both the campaign and the mail state are locals that end here, so the returned rules must
    // not refer back to them.
    return rulesFor(campaign, mail);
}

// The planned time is the same for all cases; only the state varies, because the rows are about
// which states lock the campaign.
void schedule(Campaign &campaign, CampaignScheduleState state)
{
    CampaignSchedule planned;
    planned.scheduledAt = Timestamp(900000000.0);
    planned.state = state;
    campaign.schedule = planned;
}

// Two spaces instead of an empty text, so these cases also require that a subject of nothing but
// white space counts as missing.
void noSubject(Campaign &campaign)
{
    campaign.subjectTemplate = u"  "_s;
}

// Both the dates by sender and the single date are removed, so no trace of an earlier test
// remains.
void untested(Campaign &campaign)
{
    campaign.senderTestDates.reset();
    campaign.testSentAt.reset();
}

const QString scheduledReason = u"Avboka schemaläggningen för att redigera utskicket"_s;
const QString sendingReason = u"Utskicket är låst medan det skickas"_s;

struct LockCase
{
    const char *name;
    CampaignChange campaign;
    EngineRun run;
    // Whether editing is locked. When false, the reason is left empty and is not compared.
    bool locked;
    QString reason; // for every step but send, when locked
};

// A schedule locks the campaign, also when it needs attention, and so does a run of this very
// campaign. A run of another campaign, or one that names none, must not lock it.
TEST(CampaignWorkflowTest, LockLeavesOnlyTheSendStep)
{
    const LockCase cases[] = {
        {"scheduled", [](Campaign &c) { schedule(c, CampaignScheduleState::scheduled); }, EngineRun::idle, true,
         scheduledReason},
        {"schedule-needing-attention", [](Campaign &c) { schedule(c, CampaignScheduleState::needsAttention); },
         EngineRun::idle, true, scheduledReason},
        {"run-of-this-campaign", {}, EngineRun::thisCampaign, true, sendingReason},
        {"run-of-another-campaign", {}, EngineRun::anotherCampaign, false, QString()},
        {"running-without-a-campaign", {}, EngineRun::noCampaignNamed, false, QString()},
    };
    for (const LockCase &c : cases) {
        SCOPED_TRACE(c.name);
        const CampaignWorkflow rules = rulesAfter(c.campaign, {}, c.run);

        EXPECT_EQ(rules.isEditingLocked(), c.locked);
        // The campaign stands on compose, so only the lock can keep it from counting as a
        // composing step.
        EXPECT_EQ(rules.isComposingStep(), !c.locked);
        EXPECT_TRUE(rules.canSelect(CampaignStep::send));
        for (const CampaignStep step : {CampaignStep::recipients, CampaignStep::compose, CampaignStep::review}) {
            EXPECT_EQ(rules.canSelect(step), !c.locked) << rawValue(step);
            if (c.locked) {
                // A locked step may not even be tried: a list of missing items would not help, as
                // filling them in would not open the step.
                EXPECT_FALSE(rules.canAttemptUnavailableSelection(step)) << rawValue(step);
                EXPECT_EQ(rules.unavailableReason(step), c.reason) << rawValue(step);
                // The menu explains a closed step with the same words.
                EXPECT_EQ(rules.commandReason(step), c.reason) << rawValue(step);
            }
        }
        EXPECT_EQ(rules.commandReason(CampaignStep::send), u"Öppnar steget Skicka"_s);
    }
}

struct ReasonCase
{
    const char *name;
    CampaignChange campaign;
    MailChange mail;
    CampaignStep step;
    QString reason;
    // Defaults to idle, so only the row about a run has to name one.
    EngineRun run = EngineRun::idle;
};

// The number that starts a row's name is the place of its rule in the order. Row 1 is both
// scheduled and without a subject and must report the schedule, so a change in the order of the
// rules shows up here.
TEST(CampaignWorkflowTest, ReasonsFollowTheFirstRuleThatApplies)
{
    const ReasonCase cases[] = {
        {"1-scheduled-before-everything-else",
         [](Campaign &c) {
             schedule(c, CampaignScheduleState::scheduled);
             noSubject(c);
         },
         {},
         CampaignStep::review,
         scheduledReason},
        {"2-locked-by-its-run", {}, {}, CampaignStep::compose, sendingReason, EngineRun::thisCampaign},
        {"3-recipients-has-none", noSubject, {}, CampaignStep::recipients, QString()},
        {"3-compose-has-none", noSubject, {}, CampaignStep::compose, QString()},
        {"4-review-with-an-imported-sender-outside-the-plan",
         [](Campaign &c) { c.recipients[0].preferredSenderAddress = u"okand@example.com"_s; },
         {},
         CampaignStep::review,
         u"En importerad avsändaradress saknas i avsändarplanen"_s},
        {"5-review-with-other-issues",
         noSubject,
         {},
         CampaignStep::review,
         u"Välj avsändare och fyll i ämne och meddelande först"_s},
        {"6-send-with-a-sender-the-mail-client-lacks",
         {},
         [](FakeMailState &m) { m.offeredSenders = {bertilSender}; },
         CampaignStep::send,
         u"Anslut Apple Mail och kontrollera avsändarna först"_s},
        {"7-send-without-a-signature-in-the-campaign-language",
         {},
         [](FakeMailState &m) {
             // A closing does exist for the sender, but only in English, so the row fails on the
             // language and not on a lack of closings.
             m.closings.clear();
             m.addClosing(annaSender, u"en"_s, u"Best regards"_s);
         },
         CampaignStep::send,
         u"Skapa en signatur på utskickets språk för varje avsändare"_s},
        {"8-send-without-a-test-mail",
         untested,
         {},
         CampaignStep::send,
         u"Skicka ett test från varje vald avsändare först"_s},
        {"9-send-with-review-issues-only",
         noSubject,
         {},
         CampaignStep::send,
         u"Kontrollera utskicket i Granska först"_s},
    };
    for (const ReasonCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rulesAfter(c.campaign, c.mail, c.run).unavailableReason(c.step), c.reason);
    }
}

// Once anything has been sent, has failed or is uncertain, or the campaign is completed or
// cancelled, the steps are there to look back on. One such recipient is enough, and no missing
// item may close a step any more.
TEST(CampaignWorkflowTest, DeliveryActivityOpensEveryStepWhateverIsMissing)
{
    const std::pair<const char *, CampaignChange> cases[] = {
        {"completed", [](Campaign &c) { c.status = CampaignStatus::completed; }},
        {"cancelled", [](Campaign &c) { c.status = CampaignStatus::cancelled; }},
        {"a-recipient-sent", [](Campaign &c) { c.recipients[0].status = RecipientStatus::sentViaMail; }},
        {"a-recipient-failed", [](Campaign &c) { c.recipients[0].status = RecipientStatus::failed; }},
        {"a-recipient-uncertain", [](Campaign &c) { c.recipients[0].status = RecipientStatus::uncertain; }},
    };
    for (const auto &[name, change] : cases) {
        SCOPED_TRACE(name);
        Campaign campaign = sendableCampaign();
        noSubject(campaign);
        untested(campaign);
        change(campaign);
        // This state does not come from ready() and offers no senders, so on top of the missing
        // subject and tests the mail side is lacking too.
        FakeMailState mail;
        mail.offeredSenders.clear();
        const CampaignWorkflow rules = rulesFor(campaign, mail);
        // Makes sure that something really is missing; otherwise open steps would prove nothing
        // about delivery activity.
        ASSERT_FALSE(rules.snapshot().reviewIssues.isEmpty());
        for (const CampaignStep step : allCampaignSteps) {
            EXPECT_TRUE(rules.canSelect(step)) << rawValue(step);
            EXPECT_EQ(rules.commandReason(step), u"Öppnar steget "_s + title(step));
        }
        EXPECT_TRUE(rules.allowsMove(CampaignStep::review));
        EXPECT_TRUE(rules.allowsMove(CampaignStep::send));
        // The step is open, so there is no unavailable selection to attempt.
        EXPECT_FALSE(rules.canAttemptUnavailableSelection(CampaignStep::send));
        EXPECT_TRUE(rules.sendIssues().hasDeliveryActivity);
    }
}

// A closed step can still be pressed to show what is missing. Here canSelect() is false and
// canAttemptUnavailableSelection() true for both review and send, seen from compose.
TEST(CampaignWorkflowTest, ClosedStepsThatShowWhatIsMissing)
{
    Campaign campaign = sendableCampaign();
    noSubject(campaign);
    CampaignWorkflow rules = rulesFor(campaign);
    EXPECT_FALSE(rules.canSelect(CampaignStep::review));
    EXPECT_TRUE(rules.canAttemptUnavailableSelection(CampaignStep::review));
    EXPECT_FALSE(rules.canSelect(CampaignStep::send));
    EXPECT_TRUE(rules.canAttemptUnavailableSelection(CampaignStep::send));
    // Compose is open, so the question of an attempt does not arise for it.
    EXPECT_FALSE(rules.canAttemptUnavailableSelection(CampaignStep::compose));

    // From the send step review is no longer a move that could show its list.
    campaign.step = CampaignStep::send;
    rules = rulesFor(campaign);
    EXPECT_FALSE(rules.canAttemptUnavailableSelection(CampaignStep::review));
}

struct SendIssueCase
{
    const char *name;
    CampaignChange campaign;
    MailChange mail;
    // Compared as a whole list, so the order counts too. An empty list means that the send step
    // must be open.
    QStringList issueIDs;
};

// The issues come in two levels. As long as a review issue exists only review issues are listed;
// without any, the order is senders, signatures, tests.
TEST(CampaignWorkflowTest, SendIssuesAreTheReviewIssuesOrElseSendersSignaturesAndTests)
{
    const auto nothingOffered = [](FakeMailState &m) {
        m.offeredSenders.clear();
        m.closings.clear();
    };
    const SendIssueCase cases[] = {
        {"ready", {}, {}, {}},
        {"review-issues-present-give-only-those",
         [](Campaign &c) {
             // A fixed id lets the expected issue id be written out in full, as it ends in the
             // text of the campaign's id.
             c.id = QUuid(u"0E2A5B4C-1D3F-4A6B-8C7D-9E0F1A2B3C4D"_s);
             noSubject(c);
             // Senders, signatures and tests are missing as well in this row, yet only the subject
             // may be reported.
             untested(c);
         },
         nothingOffered,
         {u"subject-0E2A5B4C-1D3F-4A6B-8C7D-9E0F1A2B3C4D"_s}},
        {"no-sender-no-signature-no-test-in-order",
         untested,
         nothingOffered,
         {u"available-senders"_s, u"signatures"_s, u"tests"_s}},
        {"tests-not-required-give-no-test-issue",
         [](Campaign &c) {
             untested(c);
             // The test dates are gone, but a campaign that does not require tests must not be
             // held back by that.
             c.requiresTestEmailBeforeSending = false;
         },
         {},
         {}},
        {"tests-required-explicitly", untested, {}, {u"tests"_s}},
        {"one-of-two-senders-untested",
         [](Campaign &c) {
             c = sendableCampaign({annaSender, bertilSender});
             // One tested sender of two is not enough. The arrow needs senderTestDates to hold a
             // value, which the sendable campaign has to supply.
             c.senderTestDates->remove(bertilSender);
         },
         {},
         {u"tests"_s}},
        {"resend-needs-no-signature",
         [](Campaign &c) {
             // A resend carries its kept messages, stored under the text of each recipient's id,
             // so an empty set of closings must not produce a signature issue.
             c.resendSourceCampaignID = QUuid::createUuid();
             DeliveryMessageSnapshot kept{annaSender, u"Hej Cecilia"_s, rtf(u"Hej"_s), u"Variant A"_s, {}, {}};
             c.deliveryMessages = QMap<QString, DeliveryMessageSnapshot>{{uuidText(c.recipients[0].id), kept}};
         },
         [](FakeMailState &m) { m.closings.clear(); },
         {}},
    };
    for (const SendIssueCase &c : cases) {
        SCOPED_TRACE(c.name);
        const CampaignWorkflow rules = rulesAfter(c.campaign, c.mail);
        const QStringList &expected = c.issueIDs;
        QStringList ids;
        for (const CampaignSendIssue &issue : rules.sendIssues().issues)
            ids.append(issue.id());
        EXPECT_EQ(ids, expected);
        EXPECT_FALSE(rules.sendIssues().hasDeliveryActivity);
        // Selecting the step and moving to it must agree with the list: both are allowed exactly
        // when it is empty.
        EXPECT_EQ(rules.canSelect(CampaignStep::send), expected.isEmpty());
        EXPECT_EQ(rules.allowsMove(CampaignStep::send), expected.isEmpty());
    }
}

struct SignatureCase
{
    const char *name;
    CampaignChange campaign;
    MailChange mail;
    bool expected;
};

// Every active sender needs a closing with visible text in the campaign's language. One sender
// without it is enough for a no.
TEST(CampaignWorkflowTest, SignaturesCountOnlyWithVisibleTextInTheCampaignLanguage)
{
    const SignatureCase cases[] = {
        {"every-sender-has-one",
         [](Campaign &c) {
             c = sendableCampaign({annaSender, bertilSender});
         },
         {},
         true},
        {"the-second-sender-lacks-one",
         [](Campaign &c) {
             // Both senders are active, but the mail change takes away the second one's closing,
             // so finding the first must not end the search with a yes.
             c = sendableCampaign({annaSender, bertilSender});
         },
         [](FakeMailState &m) { m.closings.remove(bertilSender); }, false},
        {"blank-closing-text", {}, [](FakeMailState &m) { m.addClosing(annaSender, u"sv"_s, u" \n\t"_s); }, false},
        {"address-spelled-otherwise-still-found",
         [](Campaign &c) { c.senderPlan = QList<CampaignSender>{{u" Anna@Example.com "_s}}; },
         {},
         true},
        {"campaign-language-from-the-preferred-languages", [](Campaign &c) { c.languageCode.reset(); },
         [](FakeMailState &m) {
             // Without a language code of its own the campaign follows the preferred languages.
             // en-GB has to find the closing stored under en, so the region part does not count,
             // while de-DE in the next row finds none.
             m.preferredLanguages = {u"en-GB"_s};
             m.addClosing(annaSender, u"en"_s, u"Best regards"_s);
         },
         true},
        {"preferred-language-without-a-closing", [](Campaign &c) { c.languageCode.reset(); },
         [](FakeMailState &m) { m.preferredLanguages = {u"de-DE"_s}; }, false},
        {"no-closing-lookup", {}, [](FakeMailState &m) { m.closings.clear(); }, false},
        {"no-active-sender",
         [](Campaign &c) {
             // The plan and the single address are both emptied, so that neither supplies a
             // sender. The answer must then be no, although a check over an empty list would by
             // itself come out as yes.
             c.senderPlan = QList<CampaignSender>{};
             c.senderAddress.clear();
         },
         {},
         false},
    };
    for (const SignatureCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rulesAfter(c.campaign, c.mail).allSendersHaveSignatures(), c.expected);
    }
}

TEST(CampaignWorkflowTest, SendersMustAllBeOfferedByTheMailClient)
{
    Campaign campaign = sendableCampaign({annaSender, bertilSender});
    FakeMailState mail = FakeMailState::ready();
    EXPECT_TRUE(rulesFor(campaign, mail).allSendersAvailable());
    // Bertil is in the plan but no longer offered, and one such sender is enough for a no.
    mail.offeredSenders = {annaSender};
    EXPECT_FALSE(rulesFor(campaign, mail).allSendersAvailable());
    // With no sender left at all the answer is again no, even though the mail client is ready.
    campaign.senderPlan = QList<CampaignSender>{};
    campaign.senderAddress.clear();
    EXPECT_FALSE(rulesFor(campaign, FakeMailState::ready()).allSendersAvailable());
}

struct SelectCase
{
    const char *name;
    CampaignChange campaign;
    CampaignStep pressed;
    // The two goTo kinds stand for moves that are checked first and may end in a list of missing
    // items; setStep changes the step directly and none ignores the press.
    CampaignWorkflowStepAction::Kind kind;
};

// The result depends on where the campaign stands as well as on the step pressed. Review pressed
// from compose gives goToReview even with the subject missing, but the same press from send gives
// setStep when review is open and none when it is not.
TEST(CampaignWorkflowTest, PressingAStepAsksForAGuardedMoveOrTheStepOrNothing)
{
    using Kind = CampaignWorkflowStepAction::Kind;
    const auto onSend = [](Campaign &c) { c.step = CampaignStep::send; };
    const SelectCase cases[] = {
        {"review-from-compose-is-guarded", {}, CampaignStep::review, Kind::goToReview},
        {"review-from-compose-with-issues-is-guarded-too", noSubject, CampaignStep::review, Kind::goToReview},
        {"send-from-compose-is-guarded", noSubject, CampaignStep::send, Kind::goToSend},
        {"send-from-review-is-guarded", [](Campaign &c) { c.step = CampaignStep::review; }, CampaignStep::send,
         Kind::goToSend},
        {"recipients-is-set-at-once", noSubject, CampaignStep::recipients, Kind::setStep},
        {"review-from-send-is-set-when-open", onSend, CampaignStep::review, Kind::setStep},
        {"review-from-send-with-issues-does-nothing",
         [](Campaign &c) {
             // From send there is no guarded move back to review that could show a list, so a
             // closed review step leaves nothing to do.
             c.step = CampaignStep::send;
             noSubject(c);
         },
         CampaignStep::review, Kind::none},
        {"send-on-send-is-set-when-open", onSend, CampaignStep::send, Kind::setStep},
        {"send-on-send-with-issues-does-nothing",
         [](Campaign &c) {
             // Already on send with the tests missing: the step is closed and no move leads to it,
             // so the press is ignored.
             c.step = CampaignStep::send;
             untested(c);
         },
         CampaignStep::send, Kind::none},
        {"send-while-scheduled-is-set", [](Campaign &c) { schedule(c, CampaignScheduleState::scheduled); },
         CampaignStep::send, Kind::setStep},
        {"review-while-scheduled-does-nothing", [](Campaign &c) { schedule(c, CampaignScheduleState::scheduled); },
         CampaignStep::review, Kind::none},
        {"compose-while-scheduled-does-nothing", [](Campaign &c) { schedule(c, CampaignScheduleState::scheduled); },
         CampaignStep::compose, Kind::none},
    };
    for (const SelectCase &c : cases) {
        SCOPED_TRACE(c.name);
        const CampaignWorkflowStepAction action = rulesAfter(c.campaign).selectStep(c.pressed);
        EXPECT_EQ(action.kind, c.kind);
        // The step is compared only for setStep, as the other kinds do not need it to say where
        // they lead.
        if (c.kind == Kind::setStep) {
            EXPECT_EQ(action.step, c.pressed);
        }
    }
}

// The text is a fixed opening followed by the titles of the missing items, separated by commas and
// in the order of the issue list.
TEST(CampaignWorkflowTest, AnnouncementListsTheBlockingItemsNamingVariantsWhenThereAreSeveral)
{
    Campaign campaign = sendableCampaign();
    noSubject(campaign);
    EXPECT_FALSE(rulesFor(campaign).allowsMove(CampaignStep::review));
    EXPECT_EQ(rulesFor(campaign).requirementsAnnouncement(CampaignStep::review),
              u"Kvar att göra, Lägg till en ämnesrad"_s);

    // The second variant is complete, so the list still has one item. What changes is its wording:
    // with two variants the title must say which one lacks the subject, here Variant A.
    MessageVariant second;
    second.name = u"Variant B"_s;
    second.subjectTemplate = u"Hej igen"_s;
    second.bodyRTF = rtf(u"Andra texten"_s);
    campaign.additionalVariants = QList<MessageVariant>{second};
    EXPECT_TRUE(rulesFor(campaign).showsVariantNames());
    EXPECT_EQ(rulesFor(campaign).requirementsAnnouncement(CampaignStep::review),
              u"Kvar att göra, Lägg till en ämnesrad i Variant A"_s);

    // Nothing is missing for review, so the announcement for send goes on to the second level and
    // names senders, signatures and tests.
    Campaign unsendable = sendableCampaign();
    untested(unsendable);
    FakeMailState nothing;
    nothing.offeredSenders.clear();
    EXPECT_EQ(rulesFor(unsendable, nothing).requirementsAnnouncement(CampaignStep::send),
              u"Kvar att göra, Kontrollera valda avsändare, Lägg till signaturer, Testa varje avsändare"_s);
}

struct RowCase
{
    const char *name;
    CampaignSendIssue issue;
    QString symbol;
    // A step, with the part of compose to point out if there is one. Rows that lead to review have
    // no such part.
    CampaignRequirementDestination destination;
};

// Review items are fixed on compose and name the part to show there. Items about available
// senders, signatures and tests are dealt with on review. Both ways of lacking a sender share one
// symbol and one target.
TEST(CampaignWorkflowTest, EachRowHasItsSymbolAndLeadsWhereTheItemIsFixed)
{
    // Any id will do, since neither the symbol nor the destination may depend on which variant is
    // concerned.
    const QUuid variant = QUuid::createUuid();
    // The table holds send issues, so a review issue is wrapped the way the send step's list would
    // carry it.
    const auto review = [](const CampaignReviewIssue &issue) { return CampaignSendIssue::review(issue); };
    const RowCase cases[] = {
        {"missing-subject",
         review(CampaignReviewIssue::missingSubject(variant, u"Variant A"_s)),
         u"textformat"_s,
         {CampaignStep::compose, ComposeAttentionTarget::message}},
        {"missing-message",
         review(CampaignReviewIssue::missingMessage(variant, u"Variant A"_s)),
         u"text.alignleft"_s,
         {CampaignStep::compose, ComposeAttentionTarget::message}},
        {"unresolved-preferred-senders",
         review(CampaignReviewIssue::unresolvedPreferredSenders(2)),
         u"person.crop.circle"_s,
         {CampaignStep::compose, ComposeAttentionTarget::sender}},
        {"missing-sender",
         review(CampaignReviewIssue::missingSender()),
         u"person.crop.circle"_s,
         {CampaignStep::compose, ComposeAttentionTarget::sender}},
        {"missing-recipients",
         review(CampaignReviewIssue::missingRecipients()),
         u"person.3.sequence"_s,
         {CampaignStep::compose, ComposeAttentionTarget::recipients}},
        {"unavailable-senders",
         CampaignSendIssue::unavailableSenders(),
         u"person.crop.circle.badge.exclamationmark"_s,
         {CampaignStep::review, std::nullopt}},
        {"missing-signatures",
         CampaignSendIssue::missingSignatures(),
         u"signature"_s,
         {CampaignStep::review, std::nullopt}},
        {"missing-required-tests",
         CampaignSendIssue::missingRequiredTests(),
         u"paperplane"_s,
         {CampaignStep::review, std::nullopt}},
    };
    for (const RowCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CampaignWorkflow::sendIssueSymbol(c.issue), c.symbol);
        EXPECT_EQ(CampaignWorkflow::destination(c.issue), c.destination);
        // Holds for the five rows that wrap a review issue; the last three exist only as send
        // issues and have nothing to compare.
        if (c.issue.reviewIssue()) {
            // A review row looks and leads the same in either popover.
            EXPECT_EQ(CampaignWorkflow::reviewIssueSymbol(*c.issue.reviewIssue()), c.symbol);
            EXPECT_EQ(CampaignWorkflow::destination(*c.issue.reviewIssue()), c.destination);
        }
    }
}

} // namespace
