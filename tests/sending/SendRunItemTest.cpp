/*
 * Takes a single recipient through SendRun::handleItem, without the loop that walks the whole
 * list, and compares the returned outcome with the engine's state, the stored campaign and its
 * delivery log. A test stores a campaign, begins a run on it, presets the engine's error and
 * failure count where they matter, and then waits for the item. Suppressions, cancels and failed
 * writes are slipped in through delivery hooks, clock alarms or held writes, so that each hits one
 * chosen moment of the item. The last test calls recoverAfterFailure on its own, the step that
 * decides what follows a failed item.
 */
#include "SendingTestSupport.h"

#include "foundation/UuidText.h"
#include "mail/MailServiceError.h"
#include "richtext/RichTextConversion.h"

#include <stdexcept>

using namespace kestrelay;
using namespace kestrelay::sendingtest;
using namespace Qt::StringLiterals;

namespace {

using Access = SendEngineTestAccess;
using Outcome = SendRun::Outcome;

// Serves both as the phase on screen and as the recipient's stored status message.
const QString suppressedMessage = u"Adressen finns i listan Skicka inte"_s;

class SendRunItemTest : public SendEngineFixture
{
protected:
    // One campaign to Anna and Bo, stored; the run begun.
    void beginTwoRecipientRun(const QMap<QString, QByteArray> &closings = {})
    {
        // The spaces around the name tell the places that trim it, the phases and the delivery
        // log, from those that keep it as stored, the mail and its body.
        Recipient anna = recipient(u"anna@exempel.se"_s, RecipientStatus::pending, u" Anna Ek "_s);
        // A trace of an earlier attempt. Afterwards it shows what the item did to the field: set
        // to the current time when sent, cleared when suppressed, still 100 when the preparation
        // was undone.
        anna.attemptedAt = Timestamp(100);
        m_anna = anna.id;
        storeCampaigns({campaignTo({anna, recipient(u"bo@exempel.se"_s, RecipientStatus::pending, u"Bo"_s)})});
        m_campaignID = m_store->campaigns().at(0).id;
        m_run = beginRun(m_campaignID, closings);
        // Drops what was recorded while the run began, so m_phases holds only the phases of the
        // item under test.
        m_phases.clear();
    }
    // Position 0 is Anna. waitFor turns the event loop until the item is finished, so alarms and
    // saves can complete meanwhile.
    SendRun::ItemResult handleFirst() { return QCoro::waitFor(m_run->handleItem(0)); }
    Recipient anna() const { return storedRecipient(m_campaignID, m_anna); }
    QList<DeliveryLogEntry> logEntries() const
    {
        // A campaign without a log reads as an empty one, so isEmpty() covers both.
        return stored(m_campaignID).deliveryLog.value_or(QList<DeliveryLogEntry>());
    }

    QUuid m_campaignID;
    QUuid m_anna;
    // Declared in the derived class and therefore destroyed before the engine and the store of the
    // fixture. Beginning another run replaces the one before.
    std::unique_ptr<SendRun> m_run;
};

} // namespace

TEST_F(SendRunItemTest, HandsTheRenderedMessageOverAndRecordsItAsSent)
{
    const QByteArray closing = rtfDataFromAttributedString(AttributedText(u"Hälsningar, Sälj"_s));
    beginTwoRecipientRun({{u"sälj@firma.se"_s, closing}});
    // Left over from earlier recipients: only because an error and a count of 2 are there
    // beforehand do the checks for none and 0 show that a success clears both.
    Access::setLastError(m_engine, u"Försök 1 misslyckades"_s);
    Access::setConsecutiveFailures(m_engine, 2);
    // Nothing in a successful first attempt waits on the clock, so the times stored below can be
    // compared exactly.
    const Timestamp now = m_clock.now();

    EXPECT_EQ(handleFirst(), SendRun::ItemResult{Outcome::sent});

    ASSERT_EQ(m_delivery.calls(), 1);
    const OutgoingMail &mail = m_delivery.mails().at(0);
    EXPECT_EQ(mail.recipientEmail, u"anna@exempel.se"_s);
    EXPECT_EQ(mail.recipientName, u" Anna Ek "_s);
    EXPECT_EQ(mail.senderAddress, u"sälj@firma.se"_s);
    EXPECT_EQ(mail.subject, u"Hej Anna"_s);
    // The name goes into the message as stored.
    EXPECT_EQ(mail.body.text(), u"Kära  Anna Ek \n\nHälsningar, Sälj"_s);

    EXPECT_EQ(m_phases, (QStringList{u"Förbereder Anna Ek"_s, u"Skickar till Anna Ek"_s}));
    EXPECT_EQ(m_engine.state().currentRecipientName, u"Anna Ek"_s);
    EXPECT_EQ(m_engine.state().completed, 1);
    EXPECT_EQ(m_engine.state().lastError, std::nullopt);
    EXPECT_EQ(Access::consecutiveFailures(m_engine), 0);
    // The first attempt of an ordinary campaign goes out without a readiness check.
    EXPECT_EQ(m_probe.calls(), 0);

    const Recipient recipient = anna();
    EXPECT_EQ(recipient.status, RecipientStatus::sentViaMail);
    EXPECT_EQ(recipient.attemptedAt, now);
    EXPECT_EQ(recipient.handedToMailAt, now);
    EXPECT_EQ(recipient.statusMessage, std::nullopt);

    const Campaign campaign = stored(m_campaignID);
    ASSERT_TRUE(campaign.deliveryMessages);
    // Keyed by the text form of the recipient's id. value() gives a default snapshot for a missing
    // key, which then fails the comparisons below instead of crashing.
    const DeliveryMessageSnapshot snapshot = campaign.deliveryMessages->value(uuidText(m_anna));
    EXPECT_EQ(snapshot.senderAddress, mail.senderAddress);
    EXPECT_EQ(snapshot.subject, mail.subject);
    // The stored message is the finished body with the closing, exactly as it was handed over, not
    // the template.
    EXPECT_EQ(snapshot.bodyRTF, rtfDataFromAttributedString(mail.body));
    EXPECT_EQ(snapshot.variantName, u"Variant A"_s);

    ASSERT_EQ(logEntries().size(), 1);
    const DeliveryLogEntry entry = logEntries().at(0);
    EXPECT_EQ(entry.status, DeliveryLogStatus::sent);
    EXPECT_EQ(entry.date, now);
    EXPECT_EQ(entry.recipientName, u"Anna Ek"_s);
    EXPECT_EQ(entry.recipientEmail, u"anna@exempel.se"_s);
    EXPECT_EQ(entry.senderAddress, u"sälj@firma.se"_s);
    EXPECT_EQ(entry.subject, u"Hej Anna"_s);
    EXPECT_EQ(entry.variantName, u"Variant A"_s);
    EXPECT_EQ(entry.message, std::nullopt);
    EXPECT_EQ(entry.recipientID, m_anna);
    // Bo is untouched.
    EXPECT_EQ(stored(m_campaignID).recipients.at(1).status, RecipientStatus::pending);
}

TEST_F(SendRunItemTest, AClosingIsFoundByTheSendersTrimmedLowerCaseAddress)
{
    Campaign campaign = campaignTo({recipient(u"anna@exempel.se"_s, RecipientStatus::pending, u"Anna"_s)});
    campaign.senderPlan = QList<CampaignSender>{{u" Sälj@Firma.SE "_s}};
    storeCampaigns({campaign});
    m_run = beginRun(campaign.id, {{u"sälj@firma.se"_s, rtfDataFromAttributedString(AttributedText(u"Mvh"_s))}});
    QCoro::waitFor(m_run->handleItem(0));
    ASSERT_EQ(m_delivery.calls(), 1);
    EXPECT_EQ(m_delivery.mails().at(0).senderAddress, u" Sälj@Firma.SE "_s);
    EXPECT_EQ(m_delivery.mails().at(0).body.text(), u"Kära Anna\n\nMvh"_s);
}

TEST_F(SendRunItemTest, ASuppressedAddressIsRecordedWithoutPreparingAnything)
{
    beginTwoRecipientRun();
    // Differs from the stored address by a space and capitals and still has to match.
    suppress(u" ANNA@exempel.se"_s);

    EXPECT_EQ(handleFirst(), SendRun::ItemResult{Outcome::suppressed});
    EXPECT_EQ(m_delivery.calls(), 0);
    // The suppression is found before the preparing phase, so this is the only phase of the item.
    EXPECT_EQ(m_phases, QStringList{suppressedMessage});
    // A suppressed recipient counts as dealt with, or the progress would never reach the total.
    EXPECT_EQ(m_engine.state().completed, 1);
    const Recipient recipient = anna();
    EXPECT_EQ(recipient.status, RecipientStatus::suppressed);
    EXPECT_EQ(recipient.statusMessage, suppressedMessage);
    // The earlier time of 100 is cleared, not kept.
    EXPECT_EQ(recipient.attemptedAt, std::nullopt);
    EXPECT_EQ(stored(m_campaignID).deliveryMessages, std::nullopt);
    EXPECT_TRUE(logEntries().isEmpty());
}

TEST_F(SendRunItemTest, AnAddressSuppressedDuringTheHandoffIsNotRetried)
{
    beginTwoRecipientRun();
    // The error and the count belong to someone else. A skipped recipient is neither a failure nor
    // a success, so both have to come through unchanged.
    Access::setLastError(m_engine, u"Bos problem"_s);
    Access::setConsecutiveFailures(m_engine, 1);
    // Suppresses Anna from inside the delivery call, before its rejection reaches the item. A
    // rejected mail has not left, so she can be recorded as suppressed; otherwise a retry would
    // follow.
    m_delivery.during = [&](qsizetype) { suppress(u"anna@exempel.se"_s); };
    m_delivery.failNext(MailServiceError::mailRejected(u"avvisat"_s));

    EXPECT_EQ(handleFirst(), SendRun::ItemResult{Outcome::skipped});
    EXPECT_EQ(m_delivery.calls(), 1);
    EXPECT_EQ(m_probe.calls(), 0);
    EXPECT_EQ(m_engine.state().lastError, u"Bos problem"_s);
    EXPECT_EQ(Access::consecutiveFailures(m_engine), 1);
    EXPECT_EQ(m_engine.state().phaseText, suppressedMessage);
    EXPECT_EQ(anna().status, RecipientStatus::suppressed);
    EXPECT_EQ(anna().attemptedAt, std::nullopt);
    EXPECT_TRUE(logEntries().isEmpty());
}

TEST_F(SendRunItemTest, AHandoffThatMayHaveLeftIsRecordedEvenWhenTheAddressWasSuppressedMeanwhile)
{
    struct Case
    {
        const char *name;
        // A function and not a stored error, because the two cases fail with unrelated exception
        // types.
        std::function<void(FakeDelivery &)> fail;
        RecipientStatus status;
        bool stopsRun;
    };
    // A timeout leaves open whether the mail went out, so the recipient becomes uncertain and the
    // run may go on. An exception of a foreign type counts as failed and stops the run. In both
    // cases the suppression must not hide the attempt, so the log gets its entry.
    const Case cases[] = {
        {"timed out", [](FakeDelivery &d) { d.failNext(MailServiceError::timedOut()); }, RecipientStatus::uncertain,
         false},
        {"not from the mail service", [](FakeDelivery &d) { d.failNext(std::runtime_error("fel")); },
         RecipientStatus::failed, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        beginTwoRecipientRun();
        m_delivery.during = [&](qsizetype) { suppress(u"anna@exempel.se"_s); };
        c.fail(m_delivery);
        EXPECT_EQ(handleFirst(), (SendRun::ItemResult{Outcome::failed, c.stopsRun}));
        EXPECT_EQ(anna().status, c.status);
        EXPECT_EQ(logEntries().size(), 1);
    }
}

TEST_F(SendRunItemTest, AnAddressSuppressedDuringARetryWaitIsNotTriedAgain)
{
    beginTwoRecipientRun();
    Access::setLastError(m_engine, u"Bos problem"_s);
    m_delivery.failNext(MailServiceError::unavailable(u"upptaget"_s));
    // Fires 5 s into the run's clock, while the item waits between its first and second attempt.
    // The handle is kept in a local so that the alarm is still there when its time comes.
    const auto alarm = m_clock.callAfter(5000, &m_engine, [&] { suppress(u"anna@exempel.se"_s); });

    EXPECT_EQ(handleFirst(), SendRun::ItemResult{Outcome::skipped});
    EXPECT_EQ(m_delivery.calls(), 1);
    // One check before the wait and one after it. The suppression is acted on only after the
    // second, but before another delivery call.
    EXPECT_EQ(m_probe.calls(), 2);
    EXPECT_EQ(m_engine.state().lastError, u"Bos problem"_s);
    EXPECT_EQ(anna().status, RecipientStatus::suppressed);
    EXPECT_TRUE(logEntries().isEmpty());
}

TEST_F(SendRunItemTest, ASafeCancelDuringARetryWaitRecordsTheLastError)
{
    beginTwoRecipientRun();
    m_delivery.failNext(MailServiceError::mailRejected(u"avvisat"_s));
    const qint64 start = m_clock.monotonicMilliseconds();
    // 4.5 s falls in the middle of a tick. The wait goes in whole seconds, so the tick under way
    // runs to its end at 5 s.
    const auto alarm = m_clock.callAfter(4500, &m_engine, [&] { m_engine.cancelSafely(); });

    // With no further attempt allowed, the rejection becomes the final result. It is not the kind
    // of error that stops a run.
    EXPECT_EQ(handleFirst(), (SendRun::ItemResult{Outcome::failed, false}));
    // The wait ends with its running tick; the probe after it is skipped.
    EXPECT_EQ(m_clock.monotonicMilliseconds() - start, 5000);
    EXPECT_EQ(m_delivery.calls(), 1);
    EXPECT_EQ(m_probe.calls(), 1);
    const QString description = u"Apple Mail kunde inte skicka meddelandet: avvisat"_s;
    EXPECT_EQ(anna().status, RecipientStatus::failed);
    EXPECT_EQ(anna().statusMessage, description);
    EXPECT_EQ(m_engine.state().lastError, description);
}

// The message in progress ends and is recorded; the user's pause or safe cancel keeps its phase on
// screen, also when it came while the preparation was being saved, before the handoff began.
TEST_F(SendRunItemTest, APauseOrCancelDuringTheSaveOrHandoffLetsItFinishAndKeepsItsPhase)
{
    struct Case
    {
        const char *name;
        bool duringSave; // else during the handoff
        bool cancel;     // else pause
    };
    const Case cases[] = {
        {"pause during the handoff", false, false},
        {"cancel during the handoff", false, true},
        {"pause during the save", true, false},
        {"cancel during the save", true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        beginTwoRecipientRun();
        // Holding the writes stops the item in its preparation, before the delivery; holding the
        // delivery stops it one step later.
        if (c.duringSave)
            m_writes->holdWrites();
        else
            m_delivery.holdNext();
        // The coroutine starts at once and returns at its first suspension, so the pause or cancel
        // below reaches an item already under way.
        QCoro::Task<SendRun::ItemResult> item = m_run->handleItem(0);
        // Without this wait the pause could arrive during the save, which is the other pair of
        // cases.
        if (!c.duringSave)
            QCoro::waitFor(m_delivery.entered());
        if (c.cancel)
            m_engine.cancelSafely();
        else
            m_engine.pause();
        if (c.duringSave) {
            // The item cannot finish while its save is held, so the writes are freed before the
            // wait below.
            m_writes->releaseWrites();
            m_writes->letWritesThrough();
        } else {
            m_delivery.release();
        }

        // The request came too late for this message, even in the cases where the handoff had not
        // begun: once prepared, it is sent.
        EXPECT_EQ(QCoro::waitFor(item), SendRun::ItemResult{Outcome::sent});
        EXPECT_EQ(anna().status, RecipientStatus::sentViaMail);
        EXPECT_EQ(m_engine.state().paused, !c.cancel);
        EXPECT_EQ(Access::cancellationRequested(m_engine), c.cancel);
        EXPECT_EQ(m_engine.state().phaseText, c.cancel ? u"Avslutar säkert efter aktuellt meddelande"_s : u"Pausad"_s);
        // Not even for a moment: the handoff's phase never shows over the user's.
        if (c.duringSave) {
            EXPECT_FALSE(m_phases.contains(u"Skickar till Anna Ek"_s)) << m_phases.join(u" | "_s).toStdString();
        }
    }
}

TEST_F(SendRunItemTest, TheHandoffStartsOnlyOncePreparingAndTheMessageAreWritten)
{
    beginTwoRecipientRun();
    std::optional<CampaignStoredState> written;
    // Copies the last written state at the moment of the delivery call. Read after the item, it
    // would show the outcome and prove nothing about the order.
    m_delivery.during = [&](qsizetype) { written = m_writes->last(); };

    EXPECT_EQ(handleFirst(), SendRun::ItemResult{Outcome::sent});
    ASSERT_TRUE(written);
    ASSERT_EQ(written->campaigns.size(), 1);
    const Campaign &campaign = written->campaigns.at(0);
    // If the app ended in the middle of the handoff, this is what the next start would find: a
    // recipient marked as begun, with the message that may have left.
    EXPECT_EQ(campaign.recipients.at(0).status, RecipientStatus::preparing);
    ASSERT_TRUE(campaign.deliveryMessages);
    EXPECT_EQ(campaign.deliveryMessages->value(uuidText(m_anna)).subject, u"Hej Anna"_s);
}

TEST_F(SendRunItemTest, NothingIsHandedOverWhileTheStoreCannotSave)
{
    struct Case
    {
        const char *name;
        bool loadFailed; // else the write itself fails
        QString description;
    };
    const Case cases[] = {
        {"write fails", false, u"Datafilen kunde inte sparas: disken är full"_s},
        {"saves blocked after a failed load", true,
         u"Ändringarna kan inte sparas. Utskicket är pausat tills sparandet fungerar igen."_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The failed load blocks every later save. It has to come before the campaign is stored,
        // since load() reads the store's contents from the file.
        if (c.loadFailed) {
            kestrelay::test::writeFile(m_store->paths().dataFile, "inte json");
            m_store->load();
        }
        beginTwoRecipientRun();
        // Queued after the run has begun, so that the failure meets the item's preparation and not
        // a write made while beginning.
        if (!c.loadFailed)
            m_writes->failNext({PersistenceError::Kind::fileNotWritten, u"disken är full"_s});

        EXPECT_EQ(handleFirst(), SendRun::ItemResult{Outcome::notPrepared});
        EXPECT_EQ(m_delivery.calls(), 0);
        // Never handed to anyone: as it was before, so the next run (or this one, resumed) mails it.
        EXPECT_EQ(anna().status, RecipientStatus::pending);
        EXPECT_EQ(anna().statusMessage, std::nullopt);
        EXPECT_EQ(anna().attemptedAt, Timestamp(100));
        EXPECT_EQ(stored(m_campaignID).deliveryMessages, std::nullopt);
        EXPECT_TRUE(logEntries().isEmpty());
        EXPECT_EQ(m_engine.state().lastError, c.description);
        // Not counted as dealt with, since Anna still has to be mailed.
        EXPECT_EQ(m_engine.state().completed, 0);
        // The item itself pauses the run and stores that status; no driver loop is involved here.
        EXPECT_TRUE(m_engine.state().paused);
        EXPECT_EQ(m_engine.state().phaseText, u"Kontrollera Apple Mail innan du fortsätter"_s);
        EXPECT_EQ(stored(m_campaignID).status, CampaignStatus::paused);
        // The log line names the event but masks the reason, which the user sees in lastError.
        EXPECT_TRUE(m_log.lines().contains(
            SendingLogRecorder::Line{QtCriticalMsg, u"Send run paused: a preparation was not saved: <private>"_s}));
    }
}

TEST_F(SendRunItemTest, AResendRecipientWhosePreparationWasNotSavedKeepsItsEarlierMessage)
{
    const Recipient annaEk = recipient(u"anna@exempel.se"_s, RecipientStatus::pending, u"Anna"_s);
    Campaign campaign = campaignTo({annaEk});
    makeResend(campaign);
    storeCampaigns({campaign});
    m_campaignID = campaign.id;
    m_anna = annaEk.id;
    // Read before the run begins, for comparison afterwards; the ASSERT makes sure there is an
    // earlier message to lose.
    const auto earlier = stored(m_campaignID).deliveryMessages;
    ASSERT_TRUE(earlier);
    m_run = beginRun(m_campaignID);
    m_writes->failNext({PersistenceError::Kind::fileNotWritten, u"disken är full"_s});

    EXPECT_EQ(handleFirst(), SendRun::ItemResult{Outcome::notPrepared});
    EXPECT_EQ(anna().status, RecipientStatus::pending);
    // Undoing the preparation puts the earlier message back. Merely removing the new one would be
    // right for a first mailing but would lose it here.
    EXPECT_EQ(stored(m_campaignID).deliveryMessages, earlier);
}

TEST_F(SendRunItemTest, ARecipientGoneFromTheStoreIsHandedOverButRecordedNowhere)
{
    beginTwoRecipientRun();
    Campaign edited = stored(m_campaignID);
    // Removed after the run has begun. The run still holds its own list with Anna in it, so she is
    // mailed, but recording finds no recipient to update.
    edited.recipients.removeFirst();
    storeCampaigns({edited});

    EXPECT_EQ(handleFirst(), SendRun::ItemResult{Outcome::sent});
    EXPECT_EQ(m_delivery.calls(), 1);
    // Recording must not bring her back: the list stays as edited, with Bo alone.
    EXPECT_EQ(stored(m_campaignID).recipients, edited.recipients);
    EXPECT_EQ(stored(m_campaignID).deliveryMessages, std::nullopt);
    EXPECT_TRUE(logEntries().isEmpty());
}

TEST_F(SendRunItemTest, TheRecoveryStepAfterAFailure)
{
    struct Case
    {
        const char *name;
        qsizetype position;
        qint64 failuresInARow;
        bool stopsRun;
        bool cancelled;
        bool paused;
        double waited;
    };
    // Position 1 is the last of the two items. Being last or cancelled outranks the rest: those
    // cases bring three failures and a stopping error and still neither wait nor pause. Otherwise
    // a stopping error or the third failure pauses, and a lower count waits 120 s.
    const Case cases[] = {
        {"a first failure waits the recovery delay", 0, 1, false, false, false, 120.0},
        {"a second one too", 0, 2, false, false, false, 120.0},
        {"the third in a row pauses for attention", 0, 3, false, false, true, 0.0},
        {"an error that stops the run pauses at once", 0, 1, true, false, true, 0.0},
        {"nothing after the last item", 1, 3, true, false, false, 0.0},
        {"nothing after a cancel", 0, 3, true, true, false, 0.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        beginTwoRecipientRun();
        Access::setConsecutiveFailures(m_engine, c.failuresInARow);
        if (c.cancelled)
            m_engine.cancelSafely();
        // Cleared after the cancel, whose own phase would otherwise be the first entry.
        m_phases.clear();
        const qint64 start = m_clock.monotonicMilliseconds();

        QCoro::waitFor(m_run->recoverAfterFailure(c.position, c.stopsRun));
        EXPECT_EQ(m_engine.state().paused, c.paused);
        EXPECT_EQ(double(m_clock.monotonicMilliseconds() - start) / 1000.0, c.waited);
        if (c.waited > 0) {
            // The countdown shows each remaining second from 120 down to 1 and never 0.
            EXPECT_EQ(m_phases.first(), u"Återhämtningspaus – nästa mottagare om 120 s"_s);
            EXPECT_EQ(m_phases.last(), u"Återhämtningspaus – nästa mottagare om 1 s"_s);
        }
    }
}
