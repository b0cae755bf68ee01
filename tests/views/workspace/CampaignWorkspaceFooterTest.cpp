/*
 * Checks the footer's texts, symbol and buttons as plain values, without showing a window. A case
 * starts from a sendable campaign, changes what it needs and is wrapped with a fake mail state in
 * a workflow, from which the footer is built. Two tables then run the cases: one for the status
 * line and whether the campaign may continue, one for the back and primary buttons and the action
 * behind them. Each row owns its campaign, so a change in one can't reach another.
 */
#include "views/workspace/CampaignWorkspaceFooter.h"
#include "WorkflowTestSupport.h"

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

// The workflow gets the campaign and a snapshot of that same campaign, so the two can't disagree.
// Without a second argument the mail state is the ready one, and then only the campaign can hold
// the footer back.
CampaignWorkspaceFooter footerFor(const Campaign &campaign, const FakeMailState &mail = FakeMailState::ready())
{
    return CampaignWorkspaceFooter(CampaignWorkflow(campaign, mail.context(), campaign.workflowSnapshot()));
}

// Lets a row name only what differs from a sendable campaign. The change runs after the step is
// set, so it would win if it set the step as well.
Campaign onStep(CampaignStep step, const std::function<void(Campaign &)> &change = {})
{
    Campaign campaign = sendableCampaign();
    campaign.step = step;
    // Calling an empty std::function throws, and the default argument is an empty one.
    if (change)
        change(campaign);
    return campaign;
}

// The moment is fixed so that each run builds the same schedule. None of the expected texts
// contains the time; they depend on a schedule being there.
CampaignSchedule aSchedule()
{
    CampaignSchedule schedule;
    schedule.scheduledAt = Timestamp(790000000.0);
    schedule.timeZoneIdentifier = u"Europe/Stockholm"_s;
    return schedule;
}

// Leaves no test dates at all. Whether that blocks the campaign depends on
// requiresTestEmailBeforeSending, which stays as it was.
void withoutSenderTests(Campaign &campaign)
{
    campaign.senderTestDates.reset();
}

// Lifts the requirement but keeps the test dates, so a campaign can be optional and tested at
// once.
void testsOptional(Campaign &campaign)
{
    campaign.requiresTestEmailBeforeSending = false;
}

// The expected symbol has no field here, because the loop derives it from canContinue and the
// step.
struct StatusCase
{
    const char *name;
    Campaign campaign;
    FakeMailState mail;
    QString text;
    bool canContinue;
};

TEST(CampaignWorkspaceFooterTest, EachStatusTextWithItsSymbolAndWhetherTheCampaignMayContinue)
{
    // Each of these states differs from the ready one in a single list, so the row using it has
    // one reason to be blocked.
    FakeMailState noSenders = FakeMailState::ready();
    noSenders.offeredSenders.clear();
    FakeMailState noClosings = FakeMailState::ready();
    noClosings.closings.clear();
    const FakeMailState ready = FakeMailState::ready();

    const QList<StatusCase> cases{
        {"every queued recipient handled, on any step",
         onStep(CampaignStep::review,
                [](Campaign &c) {
                    // The recipient and the campaign are finished together. The row stays on
                    // review and may still continue, so its text doesn't come from the step.
                    c.recipients[0].status = RecipientStatus::sentViaMail;
                    c.status = CampaignStatus::completed;
                }),
         ready, u"Alla köade mottagare har behandlats."_s, true},
        {"the starter example, even with sample recipients",
         onStep(CampaignStep::compose,
                [](Campaign &c) {
                    c.isStarterExample = true;
                    // The recipient becomes a sample too, which must not change the advice to
                    // choose a saved list.
                    c.recipients[0].status = RecipientStatus::sample;
                }),
         ready, u"Välj en sparad kontaktlista för att fortsätta"_s, false},
        {"no pending recipient", onStep(CampaignStep::compose, [](Campaign &c) { c.recipients.clear(); }), ready,
         u"Välj en kontaktlista med minst en giltig mottagare"_s, false},
        {"recipients whose listed sender is not in the plan",
         onStep(CampaignStep::recipients,
                [](Campaign &c) { c.recipients[0].preferredSenderAddress = u"okand@example.com"_s; }),
         ready, u"Kontrollera avsändaren för 1 mottagare från kontaktlistan"_s, false},
        {"other review issues", onStep(CampaignStep::compose, [](Campaign &c) { c.subjectTemplate.clear(); }), ready,
         u"Välj lista och avsändare samt fyll i ämne och meddelande"_s, false},
        {"ready to review", onStep(CampaignStep::compose), ready,
         u"Förhandsgranska personaliseringen innan du testar"_s, true},
        {"a sender the mail client does not offer", onStep(CampaignStep::review), noSenders,
         u"Anslut Apple Mail för att skapa utkast och skicka test"_s, false},
        {"a sender without a signature", onStep(CampaignStep::review), noClosings,
         u"Skapa en signatur på valt språk för varje avsändare"_s, false},
        {"a required test missing", onStep(CampaignStep::review, withoutSenderTests), ready,
         u"Skicka ett test från varje vald avsändare"_s, false},
        {"every sender tested", onStep(CampaignStep::review), ready, u"1 mottagare redo · Alla avsändare är testade"_s,
         true},
        {"tests optional and not sent",
         onStep(CampaignStep::review,
                [](Campaign &c) {
                    // Both changes are needed: with tests still required, the missing dates would
                    // give the text that asks for a test from each sender.
                    withoutSenderTests(c);
                    testsOptional(c);
                }),
         ready, u"1 mottagare redo · Testmejl är valfritt"_s, true},
        {"scheduled", onStep(CampaignStep::send, [](Campaign &c) { c.schedule = aSchedule(); }), ready,
         u"Avboka schemaläggningen för att ändra utskicket"_s, false},
        {"send with a required test missing", onStep(CampaignStep::send, withoutSenderTests), ready,
         u"Ett testmejl krävs från varje avsändare"_s, false},
        {"send with tests required and sent", onStep(CampaignStep::send), ready, u"Alla ändringar sparas automatiskt"_s,
         false},
        {"send with tests optional but sent", onStep(CampaignStep::send, testsOptional), ready,
         u"Alla ändringar sparas automatiskt"_s, false},
        {"send with tests optional and not sent",
         onStep(CampaignStep::send,
                [](Campaign &c) {
                    // The same pair as on review, but on send the campaign can't continue,
                    // whatever the tests say.
                    withoutSenderTests(c);
                    testsOptional(c);
                }),
         ready, u"Testmejl är valfritt för det här utskicket"_s, false},
    };
    for (const StatusCase &c : cases) {
        // The rows share the same checks, so the name is what tells which row failed.
        SCOPED_TRACE(c.name);
        const CampaignWorkspaceFooter footer = footerFor(c.campaign, c.mail);
        EXPECT_EQ(footer.statusText(), c.text);
        EXPECT_EQ(footer.canContinue(), c.canContinue);
        // The send step shows the checkmark although nothing follows it. The scheduled row has
        // canContinue false but step send, so it expects checkmark.circle; a missing test on
        // review has neither, so it expects info.circle.
        const bool checkmark = c.canContinue || c.campaign.step == CampaignStep::send;
        EXPECT_EQ(footer.statusSymbol(), checkmark ? u"checkmark.circle"_s : u"info.circle"_s);
    }
}

// Shows that the figure in the text is counted from the recipients: the table above has only the
// count 1.
TEST(CampaignWorkspaceFooterTest, TwelveReadyRecipientsAllTestedReadAsReady)
{
    const Campaign campaign = onStep(CampaignStep::review, [](Campaign &c) {
        // This must be a copy, as the next line empties the list and a reference into it would
        // dangle.
        const Recipient first = c.recipients[0];
        c.recipients.clear();
        for (int i = 0; i < 12; ++i) {
            Recipient recipient = first;
            // Each copy gets its own id and address, with i from 0 to 11, so the twelve are not
            // duplicates of one recipient.
            recipient.id = QUuid::createUuid();
            recipient.email = u"mottagare%1@example.org"_s.arg(i);
            c.recipients.append(recipient);
        }
    });
    const CampaignWorkspaceFooter footer = footerFor(campaign);
    EXPECT_EQ(footer.statusText(), u"12 mottagare redo · Alla avsändare är testade"_s);
    EXPECT_EQ(footer.statusSymbol(), u"checkmark.circle"_s);
    EXPECT_EQ(footer.primaryButtonToolTip(), u"Öppna sista kontrollen och välj starttid"_s);
}

// showsBack and backStep are separate because they can differ: scheduled on send still has review
// as its back step but shows no button. An action of {} goes with each row whose primary button is
// disabled.
struct ButtonCase
{
    const char *name;
    Campaign campaign;
    bool showsBack;
    std::optional<CampaignStep> backStep;
    bool showsPrimary;
    QString title;
    QString toolTip;
    bool enabled;
    CampaignWorkspaceContinueAction action;
};

TEST(CampaignWorkspaceFooterTest, TheButtonsFollowTheStepTheLockAndWhatIsMissing)
{
    using Kind = CampaignWorkspaceContinueAction::Kind;
    // The schedule is what locks the campaign in these rows.
    const auto scheduled = [](Campaign &c) { c.schedule = aSchedule(); };
    const QList<ButtonCase> cases{
        {"compose, ready: the guarded move",
         onStep(CampaignStep::compose),
         false,
         std::nullopt,
         true,
         u"Granska"_s,
         u"Öppna den personaliserade förhandsgranskningen"_s,
         true,
         {Kind::goToReview}},
        {"compose, blocked: still the guarded move, which lists what is missing",
         onStep(CampaignStep::compose, [](Campaign &c) { c.subjectTemplate.clear(); }),
         false,
         std::nullopt,
         true,
         u"Granska"_s,
         u"Välj lista och avsändare samt fyll i ämne och meddelande"_s,
         true,
         {Kind::goToReview}},
        {"review, one sender untested: enabled, the guarded move to send",
         onStep(CampaignStep::review, withoutSenderTests),
         true,
         CampaignStep::compose,
         true,
         u"Fortsätt till Skicka"_s,
         u"Skicka ett test från varje vald avsändare"_s,
         true,
         {Kind::goToSend}},
        {"send: back to review, no primary button",
         onStep(CampaignStep::send),
         true,
         CampaignStep::review,
         false,
         u"Granska"_s,
         u"Alla ändringar sparas automatiskt"_s,
         false,
         {}},
        {"scheduled on send: nothing to go back to",
         onStep(CampaignStep::send, scheduled),
         false,
         CampaignStep::review,
         false,
         u"Granska"_s,
         u"Avboka schemaläggningen för att ändra utskicket"_s,
         false,
         {}},
        {"locked on compose with nothing missing: the next step directly",
         onStep(CampaignStep::compose, scheduled),
         false,
         std::nullopt,
         true,
         u"Granska"_s,
         u"Öppna den personaliserade förhandsgranskningen"_s,
         true,
         {Kind::setStep, CampaignStep::review}},
        {"locked on compose with something missing: disabled",
         onStep(CampaignStep::compose,
                [&](Campaign &c) {
                    // An unlocked campaign with the same gap keeps its button, which opens the
                    // list of what is missing. With the lock added, the button is disabled.
                    scheduled(c);
                    c.subjectTemplate.clear();
                }),
         false,
         std::nullopt,
         true,
         u"Granska"_s,
         u"Välj lista och avsändare samt fyll i ämne och meddelande"_s,
         false,
         {}},
    };
    for (const ButtonCase &c : cases) {
        SCOPED_TRACE(c.name);
        const CampaignWorkspaceFooter footer = footerFor(c.campaign);
        EXPECT_EQ(footer.showsBackButton(), c.showsBack);
        EXPECT_EQ(footer.backStep(), c.backStep);
        EXPECT_EQ(footer.showsPrimaryButton(), c.showsPrimary);
        // The send rows still fill in a title and tooltip, but with the button hidden these are
        // not compared.
        if (c.showsPrimary) {
            EXPECT_EQ(footer.primaryButtonTitle(), c.title);
            EXPECT_EQ(footer.primaryButtonToolTip(), c.toolTip);
        }
        EXPECT_EQ(footer.isPrimaryButtonEnabled(), c.enabled);
        // Comparing the whole action tells the guarded goToReview from a direct setStep to review,
        // although both buttons read Granska.
        EXPECT_EQ(footer.continueAction(), c.action);
    }
}

} // namespace
