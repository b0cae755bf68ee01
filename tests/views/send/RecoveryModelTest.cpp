/*
 * Checks a RecoveryModel in two ways. The plain tests build a model around a lookup that
 * suppresses one address, hand it a campaign of mixed statuses, and compare what the model allows,
 * shows, selects and warns about. The fixture tests go one step further: they take the model's
 * action request, pass it to the sending service and then read the store to see what really
 * changed. A campaign is set before its selection throughout, because changing to another campaign
 * empties the selection.
 */
#include "RecoveryTestSupport.h"

#include "foundation/UuidText.h"
#include "model/CampaignSchedule.h"
#include "support/RecordBuilders.h"
#include "views/send/RecoveryModel.h"

#include <QSet>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

// Kept in lower case without surrounding blanks, since modelSuppressing() normalises only the
// address it is asked about and compares it with this text as it stands.
const QString blocked = u"blocked@example.se"_s;

// The lookup answers with a refusal text for the one address and with nullopt for the others,
// which means not suppressed. The address is captured by value, so the model can go on asking
// after this function has returned.
RecoveryModel modelSuppressing(const QString &address)
{
    return RecoveryModel([address](const QString &candidate) -> std::optional<QString> {
        if (candidate.trimmed().toLower() == address)
            return u"Adressen finns i listan Skicka inte"_s;
        return std::nullopt;
    });
}

// Keeps the order of the list, so comparing the result with an expected list checks order as well
// as membership.
QStringList emails(const QList<Recipient> &recipients)
{
    QStringList result;
    for (const Recipient &r : recipients)
        result.append(r.email);
    return result;
}

// One of each status that matters here, in this order.
Campaign mixedCampaign()
{
    // Positions matter as well as addresses. The selection test changes recipients[1], Bo, and the
    // resend message test takes 0 and 1, Ada and Bo, so a recipient inserted before them would
    // shift what those tests act on.
    Campaign c = titledCampaign(u"Vår"_s);
    c.recipients = {runRecipient(u"Ada"_s, u"ada@example.se"_s, RecipientStatus::sentViaMail),
                    runRecipient(u"Bo"_s, u"bo@example.se"_s, RecipientStatus::failed),
                    runRecipient(u"Cia"_s, u"cia@example.se"_s, RecipientStatus::uncertain),
                    runRecipient(u"Dan"_s, u"dan@example.se"_s, RecipientStatus::pending),
                    runRecipient(u"Eva"_s, u"eva@example.se"_s, RecipientStatus::failed),
                    runRecipient(u"Exempel"_s, u"ex@example.com"_s, RecipientStatus::sample),
                    runRecipient(u"Spärr"_s, blocked, RecipientStatus::failed)};
    return c;
}

// A miss records a failure but does not end the test; the caller goes on with a null id, and the
// mistyped address stands in the output.
QUuid idOf(const Campaign &c, const QString &email)
{
    for (const Recipient &r : c.recipients) {
        if (r.email == email)
            return r.id;
    }
    ADD_FAILURE() << "no recipient " << email.toStdString();
    return {};
}

} // namespace

TEST(RecoveryModelTest, TheRulesFollowTheSelectedRecipientsAndTheLock)
{
    struct Case
    {
        const char *name;
        QStringList selected;
        bool running;
        bool scheduled;
        bool canResend;
        bool canConfirm;
    };
    // A marker, not an address. The loop below swaps it for a newly created id that no recipient
    // has, like a selection left behind by a recipient since removed.
    const QString staleEmail = u"stale"_s;
    // The flags in each row are running, scheduled, canResend and canConfirm. One unfit recipient
    // spoils the whole selection: Bo alone would allow both actions, Bo together with the pending
    // Dan allows neither. Suppression counts against the resend only, because a confirmation sends
    // nothing, and a recipient already sent counts against the confirmation only.
    const Case cases[] = {
        {"failed and uncertain allow both", {u"bo@example.se"_s, u"cia@example.se"_s}, false, false, true, true},
        {"sent only allows the resend only", {u"ada@example.se"_s}, false, false, true, false},
        {"a pending recipient disables both", {u"bo@example.se"_s, u"dan@example.se"_s}, false, false, false, false},
        {"a sample recipient disables both", {u"ex@example.com"_s}, false, false, false, false},
        {"a suppressed failed recipient blocks the resend only",
         {u"bo@example.se"_s, blocked},
         false,
         false,
         false,
         true},
        {"a run of any campaign locks both", {u"bo@example.se"_s}, true, false, false, false},
        {"a schedule locks both", {u"bo@example.se"_s}, false, true, false, false},
        {"nothing selected allows nothing", {}, false, false, false, false},
        {"a stale id alone counts as nothing", {staleEmail}, false, false, false, false},
        {"a stale id beside a failed one is ignored", {u"eva@example.se"_s, staleEmail}, false, false, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Campaign campaign = mixedCampaign();
        // A default schedule without time or zone is enough, as the row tests that a schedule
        // locks the model, not what the schedule says.
        if (c.scheduled)
            campaign.schedule = CampaignSchedule{};
        RecoveryModel model = modelSuppressing(blocked);
        model.setCampaign(campaign);
        // Running is told to the model separately and the campaign's own status is left alone, so
        // the lock also covers a run of some other campaign.
        model.setRunning(c.running);
        QSet<QUuid> selection;
        for (const QString &email : c.selected)
            selection.insert(email == staleEmail ? QUuid::createUuid() : idOf(campaign, email));
        model.setSelection(selection);

        // The lock depends on the run and the schedule alone, so it is also expected to be off in
        // rows where the selection forbids both actions.
        EXPECT_EQ(model.isLocked(), c.running || c.scheduled);
        EXPECT_EQ(model.canPrepareResend(), c.canResend);
        EXPECT_EQ(model.canConfirmManualSend(), c.canConfirm);
        // With Eva and the stale marker selected, the list has 2 entries and 1 is stale, so 1
        // recipient is expected to count.
        const qsizetype stale = c.selected.count(staleEmail);
        EXPECT_EQ(model.selectedCount(), c.selected.size() - stale);
        // Holds in the locked and blocked rows too: the ids follow the selection, while the
        // permissions above are what the lock and the statuses change.
        EXPECT_EQ(model.actionRecipientIDs().size(), c.selected.size() - stale);
        // subtract() works on the returned copy. An empty remainder means that no id was added
        // beyond those selected.
        EXPECT_TRUE(model.actionRecipientIDs().subtract(selection).isEmpty());
    }
}

TEST(RecoveryModelTest, TheFilterKeepsItsStatusesInStoredOrder)
{
    struct Case
    {
        RecipientStatusFilter filter;
        QStringList shown;
    };
    // The expected lists repeat the order of mixedCampaign(). Dan, who is pending, and the sample
    // recipient appear in the first row only, as none of the three narrower filters takes their
    // statuses.
    const Case cases[] = {
        {RecipientStatusFilter::all,
         {u"ada@example.se"_s, u"bo@example.se"_s, u"cia@example.se"_s, u"dan@example.se"_s, u"eva@example.se"_s,
          u"ex@example.com"_s, blocked}},
        {RecipientStatusFilter::uncertain, {u"cia@example.se"_s}},
        {RecipientStatusFilter::failed, {u"bo@example.se"_s, u"eva@example.se"_s, blocked}},
        {RecipientStatusFilter::sent, {u"ada@example.se"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(rawValue(c.filter).toStdString());
        // A new model for each filter, so that no selection or filter carries over from the row
        // before.
        RecoveryModel model = modelSuppressing(blocked);
        model.setCampaign(mixedCampaign());
        model.setFilter(c.filter);
        EXPECT_EQ(emails(model.visibleRecipients()), c.shown);
        model.selectVisible();
        // The selection itself is a set without order, so this also shows that
        // selectedRecipients() puts it back into stored order.
        EXPECT_EQ(emails(model.selectedRecipients()), c.shown);
    }
}

TEST(RecoveryModelTest, TheSelectionIsEmptiedByAnotherFilterOrCampaignOnly)
{
    // Kept as a constant so that the changed copy further down has the same campaign id and the
    // same recipient ids.
    const Campaign campaign = mixedCampaign();
    RecoveryModel model = modelSuppressing(blocked);
    model.setCampaign(campaign);
    model.setFilter(RecipientStatusFilter::failed);
    model.selectVisible();
    // Bo, Eva and the suppressed recipient are the failed ones. Without these three selected, the
    // checks that follow would prove nothing, hence the ASSERT.
    ASSERT_EQ(model.selectedCount(), 3);

    model.setFilter(RecipientStatusFilter::failed);
    EXPECT_EQ(model.selectedCount(), 3) << "the same filter again";

    Campaign changed = campaign;
    // Bo no longer matches the failed filter but stays selected. He now counts as sent, and one
    // sent recipient is enough to forbid the manual confirmation.
    changed.recipients[1].status = RecipientStatus::sentViaMail;
    model.setCampaign(changed);
    EXPECT_EQ(model.selection().size(), 3) << "new statuses of the same campaign";
    EXPECT_FALSE(model.canConfirmManualSend()) << "the rules read the statuses now, not the visible rows";

    model.setFilter(RecipientStatusFilter::all);
    EXPECT_TRUE(model.selection().isEmpty()) << "another filter";

    // Selects again because the filter change has just emptied the selection; otherwise the last
    // check would pass whatever setCampaign() did.
    model.selectVisible();
    // Same title, addresses and statuses, but built anew. The selection must go because this is a
    // different campaign, however alike the two look.
    Campaign other = mixedCampaign();
    model.setCampaign(other);
    EXPECT_TRUE(model.selection().isEmpty()) << "another campaign";
}

TEST(RecoveryModelTest, TheResendMessageWarnsWhenASelectedRecipientHasNoKeptMessage)
{
    // The number in the text is 2 although three ids are selected below, so the stale id must not
    // be counted.
    const QString first = u"Ett separat utskick skapas för 2 mottagare. Inget skickas förrän du granskat och "
                          "startat det."_s;
    const QString second = u"Kontrollera Skickat och Utkorgen i Apple Mail först. Mejlen kan redan ha skickats "
                           "eller fortfarande vänta på att skickas. Omskick kan ge dubbletter."_s;
    const QString third = u"För äldre mejl saknas sparat originalinnehåll. Nuvarande text, signatur och avsändare "
                          "används. Granska varje mejl noggrant."_s;
    struct Case
    {
        const char *name;
        bool keepSecond;
        QStringList paragraphs;
    };
    const Case cases[] = {
        {"every message kept", true, {first, second}},
        {"one message missing", false, {first, second, third}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Campaign campaign = mixedCampaign();
        // Creates an empty map first, so the second case tests a missing entry for one recipient
        // and not a campaign without any map at all.
        campaign.deliveryMessages.emplace();
        // Ada's message is kept in both cases and Bo's only when keepSecond is set. An empty
        // snapshot will do, as it is the entry under the recipient's id that decides whether the
        // third paragraph appears.
        for (qsizetype i : {0, 1}) {
            if (i == 0 || c.keepSecond)
                campaign.deliveryMessages->insert(uuidText(campaign.recipients.at(i).id), DeliveryMessageSnapshot{});
        }
        RecoveryModel model = modelSuppressing(blocked);
        model.setCampaign(campaign);
        // A stale id is not one of the recipients the new campaign gets.
        model.setSelection({campaign.recipients.at(0).id, campaign.recipients.at(1).id, QUuid::createUuid()});
        EXPECT_EQ(model.resendConfirmationParagraphs(), c.paragraphs);
        // The message is the same paragraphs with a blank line between them, so the two ways of
        // reading the text cannot drift apart.
        EXPECT_EQ(model.resendConfirmationMessage(), c.paragraphs.join(u"\n\n"_s));
    }
}

// The model's request handed to the sending service, as the recovery view does it.
class RecoveryActionsTest : public RecoveryStoreFixture
{
protected:
    // The store's refusal, if any; none also when there was nothing to hand on.
    std::optional<QString> prepareResend()
    {
        // The model decides whether there is anything to do: without a request the service is not
        // called at all. waitFor() then runs the event loop until the coroutine has finished, so
        // callers can read the store straight afterwards.
        const std::optional<RecoveryModel::ActionRequest> request = model.actionRequest();
        if (!request)
            return std::nullopt;
        const ResendOutcome outcome =
            QCoro::waitFor(m_sending->service().prepareResend(request->campaignID, request->recipientIDs));
        // The model hears of the action only when it went through. That call empties the
        // selection, so after a refusal the user still has the recipients selected for another
        // try.
        if (!outcome.error)
            model.actionCompleted();
        return outcome.error;
    }
    void confirmManualSend()
    {
        // Works like prepareResend() but returns nothing. With no request, or with an outcome
        // other than done, the model is not told and the selection stays.
        const std::optional<RecoveryModel::ActionRequest> request = model.actionRequest();
        if (request
            && QCoro::waitFor(m_sending->service().confirmManualSend(request->campaignID, request->recipientIDs))
                == SendingOutcome::done)
            model.actionCompleted();
    }

    // Looks up the suppression list in the fixture's store through this. Being a member of the
    // derived class, the model is destroyed before the store that its lookup needs.
    RecoveryModel model{[this](const QString &address) { return m_store->suppression().message(address); }};
};

TEST_F(RecoveryActionsTest, AResendTakesOnlyExistingRecipientsAndEmptiesTheSelection)
{
    const Recipient failed = runRecipient(u"Bo"_s, u"bo@example.se"_s, RecipientStatus::failed);
    const Recipient sent = runRecipient(u"Ada"_s, u"ada@example.se"_s, RecipientStatus::sentViaMail);
    const QUuid id = addCampaign(finishedCampaign({sent, failed}));
    model.setCampaign(storedCampaign(id));
    // One real id and one unknown to the campaign; the unknown one must neither stop the resend
    // nor add a recipient to it.
    model.setSelection({failed.id, QUuid::createUuid()});

    EXPECT_EQ(prepareResend(), std::nullopt);

    // The finished campaign and the new one. The resend is expected first in the list, which the
    // source id checked below confirms.
    ASSERT_EQ(m_store->campaigns().size(), 2);
    const Campaign &resend = m_store->campaigns().first();
    EXPECT_EQ(resend.resendSourceCampaignID, id);
    ASSERT_EQ(resend.recipients.size(), 1);
    EXPECT_EQ(resend.recipients.first().email, failed.email);
    EXPECT_TRUE(model.selection().isEmpty());
}

TEST_F(RecoveryActionsTest, ARefusedResendGivesTheStoresTextAndKeepsTheSelection)
{
    const Recipient failed = runRecipient(u"Bo"_s, u"bo@example.se"_s, RecipientStatus::failed);
    Campaign c = finishedCampaign({failed});
    // Done before the campaign is stored, so the store's copy also has the snapshot with the
    // missing attachment that makes the service refuse.
    keepMessage(c, failed, true);
    addCampaign(c);
    model.setCampaign(c);
    model.setSelection({failed.id});

    EXPECT_EQ(prepareResend(), u"En ursprunglig bilaga saknas. Återställ filen innan du förbereder omskicket."_s);
    // Still one campaign: the refusal must not leave a half-prepared resend behind.
    EXPECT_EQ(m_store->campaigns().size(), 1);
    EXPECT_EQ(model.selection(), QSet<QUuid>{failed.id});
}

TEST_F(RecoveryActionsTest, ActionsDoNothingWhileLocked)
{
    const Recipient failed = runRecipient(u"Bo"_s, u"bo@example.se"_s, RecipientStatus::failed);
    const QUuid id = addCampaign(finishedCampaign({failed}));
    model.setCampaign(storedCampaign(id));
    model.setSelection({failed.id});
    // Set after the selection, so everything else needed for both actions is in place and the lock
    // alone holds them back.
    model.setRunning(true);

    EXPECT_FALSE(model.actionRequest());
    // Here nullopt means that nothing was handed on, not that a resend succeeded. The checks of
    // the store below tell the two apart.
    EXPECT_EQ(prepareResend(), std::nullopt);
    confirmManualSend();

    EXPECT_EQ(m_store->campaigns().size(), 1);
    EXPECT_EQ(storedCampaign(id).recipients.first().status, RecipientStatus::failed);
    EXPECT_EQ(model.selection(), QSet<QUuid>{failed.id});
}

TEST_F(RecoveryActionsTest, AManualConfirmationMarksTheSelectedProblemsSentAndEmptiesTheSelection)
{
    const Recipient failed = runRecipient(u"Bo"_s, u"bo@example.se"_s, RecipientStatus::failed);
    const Recipient uncertain = runRecipient(u"Cia"_s, u"cia@example.se"_s, RecipientStatus::uncertain);
    // Failed like Bo but not selected, so it would show a confirmation that reached every problem
    // in the campaign.
    const Recipient untouched = runRecipient(u"Eva"_s, u"eva@example.se"_s, RecipientStatus::failed);
    const QUuid id = addCampaign(finishedCampaign({failed, uncertain, untouched}));
    model.setCampaign(storedCampaign(id));
    model.setSelection({failed.id, uncertain.id, QUuid::createUuid()});

    confirmManualSend();

    // Read from the store again after the action, since the model was given the campaign as it was
    // before.
    const Campaign &after = storedCampaign(id);
    EXPECT_EQ(after.recipients.at(0).status, RecipientStatus::sentViaMail);
    EXPECT_EQ(after.recipients.at(1).status, RecipientStatus::sentViaMail);
    EXPECT_EQ(after.recipients.at(2).status, RecipientStatus::failed);
    ASSERT_TRUE(after.deliveryLog);
    // One entry for each of the two recipients confirmed, and none for the stale id or for Eva.
    EXPECT_EQ(after.deliveryLog->size(), 2);
    EXPECT_TRUE(model.selection().isEmpty());
}
