/*
 * Runs the whole mail hand-off against a simulated client and checks where it stops. The path is
 * compose script, finding the window, pasting the body, copying it back to compare, sender and
 * attachments script, verification script, send key, then outbox polls; a draft skips the
 * copy-back, the verification and everything after it. The pasteboard is borrowed for the paste
 * and must hold the user's items again at the end, unless the user copied something meanwhile. The
 * fixture records scripts, input and the last step, which show how far a run got.
 */
#include "MailHandoffTestSupport.h"

#include "foundation/OutsideText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

using Kind = LocalScriptKind;

class MailHandoffTest : public HandoffFixture
{};

TEST_F(MailHandoffTest, SendsExactlyTheVerifiedMessageAndGivesThePasteboardBack)
{
    // Leaving the outbox at once makes the three polls the earliest possible return.
    m_client.setOutboxDrainDelay(0.0);
    const OutgoingMail m = mail();
    EXPECT_EQ(hand(m, true), std::nullopt);
    EXPECT_EQ(m_lastStep, MailHandoff::Step::handedOver);

    const QList<LocalMailMessage> sent = m_client.sentMessages();
    ASSERT_EQ(sent.size(), 1);
    const LocalMailMessage &message = sent.first();
    EXPECT_EQ(message.to, (QList<LocalMailRecipient>{{u"bo@example.se"_s, u"Bo Berg"_s}}));
    EXPECT_TRUE(message.cc.isEmpty());
    EXPECT_TRUE(message.bcc.isEmpty());
    EXPECT_EQ(message.senderAddress, senderAddress);
    EXPECT_EQ(message.senderName, u"Ann Ek"_s);
    EXPECT_EQ(message.subject, m.subject);
    EXPECT_EQ(message.content.text(), m.body.text());
    EXPECT_EQ(message.attachmentPaths, m_attachments);
    EXPECT_TRUE(QFileInfo(message.emlPath).isFile());
    EXPECT_TRUE(m_client.outgoingMessages().isEmpty());

    EXPECT_EQ(m_pasteboard.items(), m_userItems);
    // The exact list also proves that no script ran twice. Three outbox counts are needed because
    // an empty outbox is believed only after three such polls in a row.
    EXPECT_EQ(scriptKinds(),
              (QList<Kind>{Kind::compose, Kind::senderAndAttachments, Kind::verification, Kind::outboxCount,
                           Kind::outboxCount, Kind::outboxCount}));
}

TEST_F(MailHandoffTest, LeavesAPreparedDraftOpenWithoutCheckingOrSending)
{
    const OutgoingMail m = mail();
    EXPECT_EQ(hand(m, false), std::nullopt);
    EXPECT_EQ(m_lastStep, MailHandoff::Step::draftReady);

    EXPECT_TRUE(m_client.sentMessages().isEmpty());
    const QList<LocalMailMessage> drafts = m_client.outgoingMessages();
    ASSERT_EQ(drafts.size(), 1);
    EXPECT_TRUE(drafts.first().windowOpen);
    EXPECT_EQ(drafts.first().content.text(), m.body.text());
    EXPECT_EQ(drafts.first().senderAddress, senderAddress);
    EXPECT_EQ(drafts.first().attachmentPaths, m_attachments);
    EXPECT_FALSE(sendKeyPosted());
    for (const LocalMailInputEvent &event : m_client.inputEvents())
        EXPECT_NE(event.chord, keyChords::copy) << "no copy-back for a draft";
    EXPECT_EQ(scriptKinds(), (QList<Kind>{Kind::compose, Kind::senderAndAttachments}));
    EXPECT_EQ(m_pasteboard.items(), m_userItems);
}

// On this platform nothing shows the client's compose window: the finished draft is written where
// the client keeps drafts and handed to the desktop, and a desktop that opens nothing is an error
// that says where the draft is, so that it can be opened by hand.
TEST_F(MailHandoffTest, AFinishedDraftIsOpenedOnTheDesktop)
{
    struct Case
    {
        const char *name;
        bool opens;
    };
    const Case cases[] = {
        {"a program opens it", true},
        {"nothing opens it", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QList<QUrl> opened;
        // The callback refers to variables of this round, so each round installs its own before a
        // draft is opened.
        m_client.setDraftOpener([&](const QUrl &url) {
            opened.append(url);
            return c.opens;
        });
        const std::optional<MailServiceError> error = hand(mail(), false);
        ASSERT_EQ(opened.size(), 1);
        const QString path = opened.first().toLocalFile();
        EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(m_client.draftsFolder()).absolutePath());
        if (c.opens) {
            EXPECT_EQ(error, std::nullopt);
        } else {
            // The expected path goes through `toNativeSeparators` and `outsideText` as the path in
            // the message does, so the row holds whatever separator the platform uses.
            EXPECT_EQ(error,
                      MailServiceError::unavailable(u"Utkastet skapades, men inget e-postprogram kunde visa det. "
                                                    "Det finns i "_s
                                                    + outsideText(QDir::toNativeSeparators(path)) + u'.'));
        }
        // Read in both rows: when nothing opens the draft, the file must still be there, because
        // the error sends the user to it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray eml = file.readAll();
        EXPECT_TRUE(eml.contains("\r\nX-Unsent: 1\r\n")) << "mail programs open it as a draft to send";
        EXPECT_TRUE(eml.contains("Subject: ")) << eml.left(400).toStdString();
        EXPECT_TRUE(m_client.sentMessages().isEmpty());
    }
}

TEST_F(MailHandoffTest, ADraftThatCannotBeWrittenIsNotSaidToBeCreated)
{
    // A file where the drafts folder should be.
    QDir().mkpath(QFileInfo(m_client.draftsFolder()).absolutePath());
    // Opening for writing creates an ordinary file under the folder's name, so no folder can be
    // made there. `QFile` doesn't create missing parents, hence `mkpath` for the level above.
    QFile blocker(m_client.draftsFolder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    bool opened = false;
    // Sets the flag and answers that the draft was opened, so the expected error can only come
    // from saving.
    m_client.setDraftOpener([&](const QUrl &) { return opened = true; });
    EXPECT_EQ(hand(mail(), false), MailServiceError::unavailable(u"Utkastet kunde inte sparas som fil."_s));
    EXPECT_FALSE(opened);
}

TEST_F(MailHandoffTest, RestoresTheUserPasteboardBeforeTheDraftSenderIsSet)
{
    // Looking at the pasteboard when the sender script arrives.
    class PeekingEngine : public ScriptEngine
    {
    public:
        PeekingEngine(ScriptEngine &inner, ProcessPasteboard &pasteboard)
            : m_inner(inner)
            , m_pasteboard(pasteboard)
        {}
        // Stays empty if no sender script arrives, and the test then fails instead of passing
        // without having looked.
        std::optional<QList<PasteboardItem>> seen;
        ScriptOutcome run(const QString &source) override
        {
            // The script is recognised by a fragment of its source, so a rewording there must be
            // followed here. The look comes before the script is passed on: taken afterwards, it
            // wouldn't show that the pasteboard was restored first.
            if (source.contains(u"set senderMailbox to"_s))
                seen = m_pasteboard.items();
            return m_inner.run(source);
        }

    private:
        ScriptEngine &m_inner;
        ProcessPasteboard &m_pasteboard;
    };
    PeekingEngine engine(m_client, m_pasteboard);
    MailHandoff handoff(seams(engine), mail(), false, m_waits);
    QCoro::waitFor(handoff.run());
    EXPECT_EQ(engine.seen, m_userItems);
}

// One way for a hand-off to fail: what to arrange, the exact error, and the scripts that ran. A
// script that itself fails is in the list too, so a check that moved to another stage is noticed
// even if its error stays the same.
struct FailureCase
{
    const char *name;
    std::function<void(HandoffFixture &)> arrange;
    MailServiceError expected;
    // The scripts that ran before the failure.
    QList<Kind> scripts;
};

// Shared by three rows: no window, a wrong title and a body without a frame look the same from
// outside, as the locator only reports that it found nothing.
const MailServiceError windowNotFound =
    MailServiceError::unavailable(u"Det nya skrivfönstret kunde inte hittas i Apple Mail."_s);
// Stands for a check without a result, whether the paste or the copy was ignored; `copyMismatch`
// is for a copy that arrived with other text.
const MailServiceError checkNotFinished =
    MailServiceError::unavailable(u"Apple Mail hann inte slutföra textkontrollen. Mejlet skickades inte."_s);
const MailServiceError verifiedWindowLost =
    MailServiceError::unavailable(u"Det verifierade skrivfönstret kunde inte hittas igen. Mejlet skickades inte."_s);
const MailServiceError copyMismatch = MailServiceError::unavailable(
    u"Apple Mail kopierade tillbaka en text som inte exakt motsvarade mejlet. Mejlet skickades inte."_s);

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// `FailureCase`. Without it a failed row would be printed as raw bytes.
void PrintTo(const FailureCase &c, std::ostream *os)
{
    *os << c.name;
}

class MailHandoffFailureTest : public HandoffFixture, public ::testing::WithParamInterface<FailureCase>
{};

TEST_P(MailHandoffFailureTest, StopsBeforeTheSendKeystrokeAndKeepsTheUserPasteboard)
{
    const FailureCase &c = GetParam();
    // Has to run before `mail()`, which takes up the sender and the attachments that a row may
    // set.
    c.arrange(*this);
    EXPECT_EQ(hand(mail(), true), c.expected);
    EXPECT_EQ(m_lastStep, MailHandoff::Step::failed);
    EXPECT_FALSE(sendKeyPosted());
    EXPECT_TRUE(m_client.sentMessages().isEmpty());
    EXPECT_EQ(m_pasteboard.items(), m_userItems);
    EXPECT_EQ(scriptKinds(), c.scripts);
}

// Expands to a lambda that sets one fault without a limit on how often it acts; rows that need
// something else write their own lambda.
#define FAULT(f) [](HandoffFixture &fixture) { fixture.client().setFault(SimulatedMailFault::f); }

// The rows go from the first checks to the last script. An empty script list means that the
// hand-off stopped before any script ran, so an unknown sender, missing trust or a bad attachment
// leaves no half-made message behind. No row reaches the outbox count.
INSTANTIATE_TEST_SUITE_P(
    Paths, MailHandoffFailureTest,
    ::testing::Values(
        FailureCase{"UnknownSenderBeforeAnyScript",
                    [](HandoffFixture &f) { f.setMailSender(u" Okänd@Example.com"_s); },
                    MailServiceError::invalidSender(u" Okänd@Example.com"_s),
                    {}},
        FailureCase{
            "NotTrustedForAccessibility", FAULT(accessibilityDenied), MailServiceError::accessibilityRequired(), {}},
        FailureCase{"AttachmentOutsideTheAttachmentsFolder",
                    [](HandoffFixture &f) { f.addAttachment(f.writeFile(u"utanför.pdf"_s, "x")); },
                    MailServiceError::unavailable(u"En bilaga saknas. Mejlet skickades inte."_s),
                    {}},
        FailureCase{"AttachmentLinkLeadingOutOfTheFolder",
                    [](HandoffFixture &f) {
                        // The link itself lies in the attachments folder and only its target is
                        // outside, so comparing the plain path would accept it; the check has to
                        // follow the link.
                        const QString outside = f.writeFile(u"hemlig.txt"_s, "hemligt");
                        const QString link = f.folder() + u"/Attachments/länk.pdf"_s;
                        QFile::link(outside, link);
                        f.addAttachment(link);
                    },
                    MailServiceError::unavailable(u"En bilaga saknas. Mejlet skickades inte."_s),
                    {}},
        FailureCase{"AttachmentMissing",
                    [](HandoffFixture &f) { f.addAttachment(f.folder() + u"/Attachments/borta.pdf"_s); },
                    MailServiceError::unavailable(u"En bilaga saknas. Mejlet skickades inte."_s),
                    {}},
        FailureCase{"ComposeScriptTimesOut", FAULT(composeTimesOut), MailServiceError::timedOut(), {Kind::compose}},
        FailureCase{"SenderNotTakenByTheClient",
                    [](HandoffFixture &f) { f.client().refuseSender(senderAddress); },
                    MailServiceError::mailRejected(
                        u"Adressen ann@example.com är inte tillagd som avsändare i Apple Mail på den här datorn."_s),
                    {Kind::compose}},
        FailureCase{"NoMessageIdentifier",
                    FAULT(missingMessageIdentifier),
                    MailServiceError::unavailable(
                        u"Apple Mail returnerade inget meddelande-ID. Meddelandet kunde inte slutföras."_s),
                    {Kind::compose}},
        FailureCase{"ClientQuitAfterCompose",
                    FAULT(quitsAfterCompose),
                    MailServiceError::unavailable(u"Apple Mail kunde inte hittas."_s),
                    {Kind::compose}},
        FailureCase{"WindowNeverAppears", FAULT(composeWindowNever), windowNotFound, {Kind::compose}},
        FailureCase{"WindowTitledOtherThanTheSubject", FAULT(composeWindowMistitled), windowNotFound, {Kind::compose}},
        FailureCase{"BodyWithoutFrame", FAULT(bodyWithoutFrame), windowNotFound, {Kind::compose}},
        FailureCase{"BodyGivesNoRtf",
                    [](HandoffFixture &f) { f.setBodyRtf([](const AttributedText &) { return QByteArray(); }); },
                    MailServiceError::unavailable(u"Den formaterade texten kunde inte förberedas."_s),
                    {Kind::compose}},
        FailureCase{"PasteIgnoredThreeRounds", FAULT(pasteIgnored), checkNotFinished, {Kind::compose}},
        FailureCase{"FocusStolen", FAULT(focusRefused), verifiedWindowLost, {Kind::compose}},
        FailureCase{"CopyIgnored", FAULT(copyIgnored), checkNotFinished, {Kind::compose}},
        FailureCase{"CopyBackAltered", FAULT(copyBackAltered), copyMismatch, {Kind::compose}},
        FailureCase{"MessageDeletedBeforeSenderScript",
                    FAULT(messageGoneBeforeSenderScript),
                    MailServiceError::mailRejected(u"Det formaterade meddelandet kunde inte hittas."_s),
                    {Kind::compose, Kind::senderAndAttachments}},
        FailureCase{"SenderScriptTimesOut",
                    FAULT(senderScriptTimesOut),
                    MailServiceError::timedOut(),
                    {Kind::compose, Kind::senderAndAttachments}},
        FailureCase{"MessageDeletedBeforeVerification",
                    FAULT(messageGoneBeforeVerification),
                    MailServiceError::mailRejected(u"Missing prepared message"_s),
                    {Kind::compose, Kind::senderAndAttachments, Kind::verification}},
        FailureCase{"SecondRecipientAdded",
                    FAULT(recipientAddedBeforeVerification),
                    MailServiceError::mailRejected(u"Recipient mismatch"_s),
                    {Kind::compose, Kind::senderAndAttachments, Kind::verification}},
        FailureCase{"ClientAddsCc",
                    FAULT(ccSenderAutomatically),
                    MailServiceError::mailRejected(u"Unexpected CC"_s),
                    {Kind::compose, Kind::senderAndAttachments, Kind::verification}},
        FailureCase{"ClientAddsBcc",
                    FAULT(bccSenderAutomatically),
                    MailServiceError::mailRejected(u"Unexpected BCC"_s),
                    {Kind::compose, Kind::senderAndAttachments, Kind::verification}},
        FailureCase{"SenderReverted",
                    [](HandoffFixture &f) {
                        // The account's first address is the client's default: use the other one.
                        f.setMailSender(u"info@example.com"_s);
                        f.client().setFault(SimulatedMailFault::senderRevertsBeforeVerification);
                    },
                    MailServiceError::mailRejected(u"Sender mismatch"_s),
                    {Kind::compose, Kind::senderAndAttachments, Kind::verification}},
        FailureCase{"SubjectEdited",
                    FAULT(subjectChangedBeforeVerification),
                    MailServiceError::mailRejected(u"Subject mismatch"_s),
                    {Kind::compose, Kind::senderAndAttachments, Kind::verification}},
        FailureCase{"VerificationTimesOut",
                    FAULT(verificationTimesOut),
                    MailServiceError::timedOut(),
                    {Kind::compose, Kind::senderAndAttachments, Kind::verification}}),
    [](const ::testing::TestParamInfo<FailureCase> &info) { return std::string(info.param.name); });

TEST_F(MailHandoffTest, SendsOnceTheClientTakesARetryOrCopiesWithHarmlessDifferences)
{
    struct Case
    {
        const char *name;
        SimulatedMailFault fault;
        int times; // occasions the fault acts on; 0 for every one
        int pastes;
        int copies;
    };
    // A paste that doesn't take is repeated, up to three rounds, and the copy is made only once it
    // took: ignored twice gives 3 pastes and 1 copy. A copy that is missing or different is
    // repeated without pasting again: altered twice gives 3 copies and 1 paste. Harmless
    // differences cost no retry.
    const Case cases[] = {
        {"paste takes on the second round", SimulatedMailFault::pasteIgnored, 1, 2, 1},
        {"paste takes on the third round", SimulatedMailFault::pasteIgnored, 2, 3, 1},
        {"nothing copied once", SimulatedMailFault::copyIgnored, 1, 1, 2},
        {"another text copied once", SimulatedMailFault::copyBackAltered, 1, 1, 2},
        {"another text copied twice", SimulatedMailFault::copyBackAltered, 2, 1, 3},
        {"copied with CR LF line ends", SimulatedMailFault::copyBackCrlfLineEnds, 0, 1, 1},
        {"copied with no-break spaces", SimulatedMailFault::copyBackNoBreakSpaces, 0, 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // One client serves all rows, so a fault left from the row before would act in this one
        // too. Recorded input and sent messages pile up as well, hence the counts taken before
        // each run.
        m_client.clearFaults();
        if (c.times > 0)
            m_client.setFaultTimes(c.fault, c.times);
        else
            m_client.setFault(c.fault);
        const int pastesBefore = chordCount(keyChords::paste);
        const int copiesBefore = chordCount(keyChords::copy);
        const qsizetype sentBefore = m_client.sentMessages().size();

        const OutgoingMail m = mail();
        EXPECT_EQ(hand(m, true), std::nullopt);

        EXPECT_EQ(chordCount(keyChords::paste) - pastesBefore, c.pastes);
        EXPECT_EQ(chordCount(keyChords::copy) - copiesBefore, c.copies);
        ASSERT_EQ(m_client.sentMessages().size(), sentBefore + 1);
        EXPECT_EQ(m_client.sentMessages().last().content.text(), m.body.text());
        EXPECT_EQ(m_pasteboard.items(), m_userItems);
    }
}

TEST_F(MailHandoffTest, LeavesTheOutcomeOpenWhenTheOutboxNeverEmpties)
{
    struct Case
    {
        const char *name;
        SimulatedMailFault fault;
    };
    // From the send key on, it can't be told for sure whether the message left, so all four rows
    // end in `timedOut`, whose text says that it may have been sent. A plain failure would invite
    // the user to send it again.
    const Case cases[] = {
        {"outbox-stuck", SimulatedMailFault::outboxStuck},
        {"window-stays-open", SimulatedMailFault::windowStaysOpen},
        {"outbox-count-times-out", SimulatedMailFault::outboxCountTimesOut},
        {"send-key-ignored", SimulatedMailFault::sendKeyIgnored},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_client.clearFaults();
        m_client.setFault(c.fault);
        m_scripts.outboxPolls = 0;
        EXPECT_EQ(hand(mail(), true), MailServiceError::timedOut());
        EXPECT_TRUE(sendKeyPosted());
        // An outbox that isn't finished is asked about again, 20 times at most. A count script
        // that itself times out ends the waiting after the first poll.
        EXPECT_EQ(m_scripts.outboxPolls, c.fault == SimulatedMailFault::outboxCountTimesOut ? 1 : 20);
        EXPECT_EQ(m_pasteboard.items(), m_userItems);
    }
}

TEST_F(MailHandoffTest, CountsOnlyThreeCompletePollsInARow)
{
    // The `1` in the third place starts the count anew, so the last three zeros are needed and the
    // sixth poll ends it. Adding up all zeros would have ended it at the fourth.
    m_scripts.answers = {u"0"_s, u"0"_s, u"1"_s, u"0"_s, u"0"_s, u"0"_s};
    EXPECT_EQ(hand(mail(), true), std::nullopt);
    EXPECT_EQ(m_scripts.outboxPolls, 6);
}

TEST_F(MailHandoffTest, NeverOverwritesACopyTheUserMadeMeanwhile)
{
    const QList<PasteboardItem> userCopy{PasteboardItem{{{pasteboardType::plainText, "kopierat under tiden"}}}};
    struct Case
    {
        const char *name;
        bool sendImmediately;
        std::optional<SimulatedMailFault> fault;
        std::function<void(HandoffFixture &)> hook;
    };
    const auto copyAfterPaste = [userCopy](HandoffFixture &f) {
        f.events().afterKey = [&f, userCopy](KeyChord chord) {
            if (chord == keyChords::paste)
                f.pasteboard().setItems(userCopy);
        };
    };
    // Right after the client's copy for the check: the check sees the user's text, tries again
    // (which copies over it once more), and must still give the user's copy back.
    const auto copyDuringTheCheck = [userCopy](HandoffFixture &f) {
        // `copied` lives in the stored callback and `std::exchange` returns its old value, so only
        // the first copy key triggers the user's copy. Without it each retry would be overwritten
        // again and the check could not succeed.
        f.events().afterKey = [&f, userCopy, copied = false](KeyChord chord) mutable {
            if (chord == keyChords::copy && !std::exchange(copied, true))
                f.pasteboard().setItems(userCopy);
        };
    };
    const Case cases[] = {
        {"draft", false, std::nullopt, copyAfterPaste},
        {"paste-fails", true, SimulatedMailFault::pasteIgnored, copyAfterPaste},
        {"during-the-copy-check", true, std::nullopt, copyDuringTheCheck},
        {"while-the-outbox-drains", true, std::nullopt,
         [userCopy](HandoffFixture &f) {
             f.scripts().onOutboxPoll = [&f, userCopy] { f.pasteboard().setItems(userCopy); };
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_client.clearFaults();
        if (c.fault)
            m_client.setFault(*c.fault);
        // The row before left the user's copy on the pasteboard; unless this is undone, the next
        // row would find the expected items without any work.
        m_pasteboard.setItems(m_userItems);
        // A row's hook sets only one of these two, so the other has to be emptied here.
        m_events.afterKey = nullptr;
        m_scripts.onOutboxPoll = nullptr;
        c.hook(*this);
        // The result is ignored because it differs between the rows: with the paste ignored the
        // hand-off fails, and the user's copy must survive that too.
        hand(mail(), c.sendImmediately);
        EXPECT_EQ(m_pasteboard.items(), userCopy);
    }
}

TEST_F(MailHandoffTest, CancellingDuringTheCopyCheckStopsBeforeTheSendKeystroke)
{
    CancellationToken cancellation;
    // With no copy arriving, the check would go on trying, so the cancellation comes in the middle
    // of it.
    m_client.setFault(SimulatedMailFault::copyIgnored);
    // The callback holds a copy of the token; cancelling through it reaches the one given to `run`
    // because copies share their state.
    m_events.afterKey = [cancellation](KeyChord chord) mutable {
        if (chord == keyChords::copy)
            cancellation.cancel();
    };
    MailHandoff handoff(seams(), mail(), true, m_waits);
    bool cancelled = false;
    // The exception is caught inside the coroutine and turned into a flag. The lambda's captures
    // live in the temporary closure and not in the coroutine, which works because `waitFor`
    // returns before the temporary is destroyed.
    QCoro::waitFor([&]() -> QCoro::Task<> {
        try {
            co_await handoff.run(cancellation);
        } catch (const TaskCancelled &) {
            cancelled = true;
        }
    }());
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(sendKeyPosted());
    // The user's items must come back even though `run` was left by an exception.
    EXPECT_EQ(m_pasteboard.items(), m_userItems);
}

// Space and a line end around the number are accepted, a minus sign too. The other inputs give an
// empty optional instead of a number read halfway: `4 2` isn't 4, and a lone `-` isn't 0.
TEST(MailHandoffIdentifierTest, ReadsASignedIntegerWithSpaceAround)
{
    EXPECT_EQ(parseMessageIdentifier(u" 42 \n"_s), 42);
    EXPECT_EQ(parseMessageIdentifier(u"-7"_s), -7);
    EXPECT_EQ(parseMessageIdentifier(u"OK"_s), std::nullopt);
    EXPECT_EQ(parseMessageIdentifier(u""_s), std::nullopt);
    EXPECT_EQ(parseMessageIdentifier(u"4 2"_s), std::nullopt);
    EXPECT_EQ(parseMessageIdentifier(u"-"_s), std::nullopt);
}

} // namespace
