/*
 * Runs whole mail merges against a simulated mail client and checks the .eml files that end up in
 * its Sent folder. The fixture ties one store, one mail service and one send engine to a shared
 * virtual clock. The tests prepare a campaign in the same order: refresh the connection, save a
 * closing, import the contact file, create the campaign, copy the list into it, set sender and
 * texts, and mark the test email as sent. Two tests then start the engine directly, while the
 * scheduled one leaves that to a coordinator. Results are read back from both the store and the
 * client, so the record of a run is compared with what was mailed.
 */
#include "FakeDns.h"
#include "SendingTestSupport.h"
#include "support/FakeNotificationCenter.h"
#include "support/FakePowerEvents.h"

#include "contacts/ContactColumnMapping.h"
#include "contacts/ContactFileReader.h"
#include "contacts/ContactImportResult.h"
#include "foundation/Localization.h"
#include "foundation/UuidText.h"
#include "model/CampaignScheduleIntegrity.h"
#include "platform/ApplicationActivation.h"
#include "platform/LocalMailClient.h"
#include "platform/Pasteboard.h"
#include "richtext/RichTextConversion.h"
#include "sending/DeliveryPreflightService.h"
#include "sending/ScheduleCoordinator.h"
#include "sending/ScheduledStartChecks.h"
#include "store/CampaignRunState.h"
#include "support/LocalClientSeams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

using namespace kestrelay;
using namespace kestrelay::sendingtest;
using namespace Qt::StringLiterals;

namespace {

// The account, the saved closing, the campaign's sender and the expected From header have to agree
// on this one address.
const QString sender = u"sara@kestrelay.test"_s;

// A file that can't be opened gives an empty array, so it shows up as a failed comparison in the
// caller and not as an error here.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The value of a header of an .eml file, folds joined and RFC 2047 "B" words decoded.
QString emlHeader(const QByteArray &eml, const QByteArray &name)
{
    // The head ends at the first empty line, so body text that looks like a header is not taken
    // for one.
    QByteArray head = eml.left(eml.indexOf("\r\n\r\n"));
    // The writer folds only between encoded words, and white space between two of them is no text.
    head.replace("\r\n ", "");
    // Static, so the pattern is built once for all calls. It matches UTF-8 "B" words only; a word
    // in another character set or in "Q" form would stay in the result as written.
    static const QRegularExpression encodedWord(u"=\\?UTF-8\\?B\\?([A-Za-z0-9+/=]*)\\?="_s);
    for (const QByteArray &line : head.split('\n')) {
        // The colon is part of the prefix, so "To" does not match a longer name that begins with
        // it. Upper and lower case must agree, and the first match wins.
        if (!line.startsWith(QByteArray(name + ": ")))
            continue;
        // Splitting at \n leaves the \r at the end of the line; trimmed() takes it away along with
        // the space after the colon.
        const QString value = QString::fromLatin1(line.mid(name.size() + 2).trimmed());
        // Bytes are collected first and turned into text once at the end, so a character whose
        // bytes are split between two encoded words still comes out whole. For example
        // "=?UTF-8?B?w4VzYQ==?= Ek" adds the bytes of "Åsa" from the word and then " Ek" from the
        // rest.
        QByteArray utf8;
        qsizetype from = 0;
        for (const QRegularExpressionMatch &match : encodedWord.globalMatch(value)) {
            utf8 += value.mid(from, match.capturedStart() - from).toLatin1();
            utf8 += QByteArray::fromBase64(match.captured(1).toLatin1());
            from = match.capturedEnd();
        }
        // The text after the last encoded word. For a value without such words `from` is still 0,
        // and this is the whole value.
        utf8 += value.mid(from).toLatin1();
        return QString::fromUtf8(utf8);
    }
    // Compares equal to an empty string, so a missing header and an empty one look the same to the
    // caller.
    return QString();
}

// The whole road of a mail merge: a contact file read, mapped and imported into the register and
// a list, the list given to a campaign, and a run through the mail service into the simulated mail
// client, which writes every message it sends to its Sent folder.
class SendEndToEndTest : public ::testing::Test
{
protected:
    SendEndToEndTest()
        : m_client(m_dir.filePath(u"Mail"_s), m_clock, m_pasteboard)
        , m_mail(test::localClientSeams(m_client, m_pasteboard, m_clock), SettingsStore::inMemory())
    {
        // The full name given here is the one the From header is expected to carry in quotes
        // before the address.
        m_client.setAccounts({LocalMailAccount{u"ACC-1"_s, u"Arbete"_s, u"Sara Lind"_s, QStringList{sender}, true}});
        // Not the program's first start: that one installed the starter example, which the next
        // load completes with its sender assignments.
        makeStore()->load();
        // The store above was a temporary, destroyed at the end of its statement, so the two are
        // not open on the folder at the same time.
        m_store = makeStore();
        m_store->load();
        // Taken from the loaded store, so that the service and the store mean the same directory.
        m_mail.setAttachmentsDirectory(m_store->paths().attachmentsDirectory);
        m_engine =
            std::make_unique<SendEngine>(120, SendEngine::mailServiceRecoveryProbe(), SendEngine::mailServiceDelivery(),
                                         SendEngine::Services{.store = *m_store,
                                                              .mailService = m_mail,
                                                              .clock = m_clock,
                                                              .activityInhibitor = m_inhibitor,
                                                              .announcer = m_announcer,
                                                              .random = [](qint64 lower, qint64) { return lower; }});
    }
    // Also runs when an ASSERT has ended the test body early, so an unknown script is reported
    // beside the failure it may have caused.
    void TearDown() override
    {
        // A script the client does not know is a fault of the bridge.
        EXPECT_EQ(m_client.unmatchedScripts(), QStringList{});
    }

    // Each call opens the same folder, so a later store sees what an earlier one has written to
    // disk.
    std::unique_ptr<CampaignStore> makeStore()
    {
        return std::make_unique<CampaignStore>(m_dir.filePath(u"Kestrelay"_s), SettingsStore::inMemory(), m_clock,
                                               LocalizationBundle::main());
    }
    // Finds the campaign by m_campaignID and returns a copy, which does not follow later changes:
    // call it again after each step that alters the store. If the id is not found the test is
    // marked as failed, and a default campaign lets the caller go on.
    Campaign stored() const
    {
        for (const Campaign &campaign : m_store->campaigns()) {
            if (campaign.id == m_campaignID)
                return campaign;
        }
        ADD_FAILURE() << "the campaign is gone";
        return Campaign();
    }

    // The contact file into the register and a new list, as the import sheets do it.
    QUuid importContactFile()
    {
        const ContactFilePreview preview =
            readContactFile(QStringLiteral(KESTRELAY_FIXTURES_DIR "/sending/mottagare.csv"));
        // The mapping below is suggested with the help of the headers, so a header row taken for
        // data would show here first and not as an odd recipient later.
        EXPECT_TRUE(preview.firstRowContainsHeaders);
        const ContactColumnMapping mapping =
            suggestedColumnMapping(preview.headers, preview.rows, preview.firstRowContainsHeaders);
        const ContactImportResult result = makeContactImportResult(preview, mapping);
        EXPECT_EQ(result.summary.invalid, 1);
        // The list has to exist before the import, which is told by id where to put the contacts.
        const QUuid listID = m_store->contactRegister().createContactList(u"Kunder"_s);
        // The row with the bad address is still among the recipients handed over, as the register
        // counts it as invalid by itself. Only the three others become contacts.
        const ContactLibraryImportOutcome outcome =
            m_store->contactRegister().importContactsIntoLibrary(result.recipients, result.customFieldNames, listID);
        EXPECT_EQ(outcome.newContacts, 3);
        EXPECT_EQ(outcome.invalid, 1);
        return listID;
    }

    // Members are built in this order and destroyed in reverse. The folder, the clock and the
    // pasteboard must come before the client that is given them, and the engine after the store,
    // the service, the inhibitor and the announcer it works with.
    QTemporaryDir m_tempDir;
    QDir m_dir{m_tempDir.path()};
    VirtualClock m_clock;
    ProcessPasteboard m_pasteboard;
    LocalMailClient m_client;
    MailService m_mail;
    std::unique_ptr<CampaignStore> m_store;
    FakeActivityInhibitor m_inhibitor;
    Announcer m_announcer;
    // Made once the store is loaded: it works on that store.
    std::unique_ptr<SendEngine> m_engine;
    SendingLogRecorder m_log;
    // Null until a test has created its campaign; stored() can't be used before that.
    QUuid m_campaignID;
};

} // namespace

// Checks one run from several sides against the same expected rows: recipient status, .eml file,
// delivery log and message snapshot have to tell the same story.
TEST_F(SendEndToEndTest, AContactFileBecomesOneSentMessagePerRecipient)
{
    QCoro::waitFor(m_mail.refreshConnection());
    ASSERT_EQ(m_mail.connectionState(), MailService::ConnectionState::connected());
    // Closings are kept by sender and language. The "sv" here must equal the campaign's
    // languageCode below for this closing to end up under the messages.
    m_mail.saveClosing(rtfDataFromAttributedString(AttributedText(u"Vänliga hälsningar\nSara"_s)), sender, u"sv"_s);

    const QUuid listID = importContactFile();
    m_store->createCampaign();
    // Creating a campaign also selects it, which is how its id is found. With nothing selected
    // value() would throw and end the test.
    m_campaignID = m_store->selectedCampaignID().value();
    const ImportSummary applied = m_store->contactRegister().applyContactList(listID, m_campaignID, true);
    EXPECT_EQ(applied.imported, 3);
    m_store->setSingleSender(m_campaignID, sender);
    // The expected rows further down show how the templates are filled: for Åsa Öberg {{Förnamn}}
    // becomes "Åsa" and {{Företag}} becomes "Ängens Bygg AB".
    m_store->updateCampaign(m_campaignID, [](Campaign &campaign) {
        campaign.title = u"Vårens event"_s;
        campaign.languageCode = u"sv"_s;
        campaign.subjectTemplate = u"Välkommen, {{Förnamn}}!"_s;
        campaign.bodyRTF = rtfDataFromAttributedString(AttributedText(u"Hej {{Förnamn}} på {{Företag}}!"_s));
    });
    const QString programPath = m_dir.filePath(u"Program.pdf"_s);
    QFile program(programPath);
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.write("%PDF-1.4 vårens program");
    // Closing writes out the buffered bytes. Without it the store could find an empty file when it
    // takes the attachment.
    program.close();
    m_store->addAttachments(m_campaignID, {programPath});
    m_store->markTestEmailSent(m_campaignID, sender);
    // Read back from the store because the stored path is needed later. value(0) gives a default
    // record for an empty list, so a lost attachment fails in the comparisons below and not in
    // this access.
    const AttachmentRecord attachment = stored().attachments.value(0);

    // Märta's company is blank: the run starts once the user has confirmed that.
    EXPECT_FALSE(m_engine->start(m_campaignID, std::nullopt, false));
    // A refused start leaves its reason here. The last argument of start() is the user's
    // confirmation, and the same call with true goes through.
    EXPECT_EQ(m_engine->state().lastError, u"Bekräfta de saknade variabelvärdena innan utskicket startas."_s);
    ASSERT_TRUE(m_engine->start(m_campaignID, std::nullopt, true));
    waitForRunEnd(*m_engine, m_clock);

    const Campaign campaign = stored();
    EXPECT_EQ(campaign.status, CampaignStatus::completed);
    EXPECT_EQ(m_engine->state().phaseText, u"Utskicket är klart"_s);
    EXPECT_EQ(m_engine->state().completed, 3);
    // The refused start had set an error, so this also shows that the accepted run cleared it.
    EXPECT_EQ(m_engine->state().lastError, std::nullopt);
    // Just the two lines of the accepted run: the refused start logs nothing.
    EXPECT_EQ(m_log.texts(),
              (QStringList{u"Send run started with 3 queued recipients"_s,
                           u"Send run finished. Cancelled: false, issues: false, remaining: false"_s}));

    // In the register's order, with the row with a bad address left out at the import.
    struct Expected
    {
        QString name, email, subject, body;
    };
    // Märta has no company, so {{Företag}} is replaced by nothing and the space before the
    // exclamation mark stays: "Hej Märta på !".
    const Expected expected[] = {
        {u"Åsa Öberg"_s, u"asa.oberg@kunder.test"_s, u"Välkommen, Åsa!"_s, u"Hej Åsa på Ängens Bygg AB!"_s},
        {u"Björn Ärlig"_s, u"bjorn@kunder.test"_s, u"Välkommen, Björn!"_s, u"Hej Björn på Lärkans Café!"_s},
        {u"Märta Ek"_s, u"marta.ek@kunder.test"_s, u"Välkommen, Märta!"_s, u"Hej Märta på !"_s},
    };
    const QList<LocalMailMessage> sent = m_client.sentMessages();
    // The loop reads three lists with the same index, so a wrong size has to end the test before
    // an access past the end.
    ASSERT_EQ(sent.size(), 3);
    ASSERT_EQ(campaign.recipients.size(), 3);
    const QList<DeliveryLogEntry> log = campaign.deliveryLog.value_or(QList<DeliveryLogEntry>());
    ASSERT_EQ(log.size(), 3);
    for (int i = 0; i < 3; ++i) {
        // Adds the recipient's address to a failure message, which would otherwise not tell the
        // turns of the loop apart.
        SCOPED_TRACE(expected[i].email.toStdString());
        const Recipient &recipient = campaign.recipients.at(i);
        EXPECT_EQ(recipient.name, expected[i].name);
        EXPECT_EQ(recipient.status, RecipientStatus::sentViaMail);
        EXPECT_TRUE(recipient.handedToMailAt.has_value());

        const QByteArray eml = fileBytes(sent.at(i).emlPath);
        EXPECT_EQ(QFileInfo(sent.at(i).emlPath).dir().path(), m_client.sentFolder());
        EXPECT_EQ(emlHeader(eml, "To"), expected[i].name + u" <"_s + expected[i].email + u">"_s);
        // The two address headers are expected in different forms: the sender's name in quotes,
        // the recipient's without.
        EXPECT_EQ(emlHeader(eml, "From"), u"\"Sara Lind\" <"_s + sender + u">"_s);
        EXPECT_EQ(emlHeader(eml, "Subject"), expected[i].subject);
        // The closing follows the filled body after one empty line.
        EXPECT_EQ(sent.at(i).content.text(), expected[i].body + u"\n\nVänliga hälsningar\nSara"_s);
        // The mail client names an attached file as it is stored.
        const QByteArray fileName = "filename=\"" + QFileInfo(attachment.storedPath).fileName().toLatin1() + "\"";
        EXPECT_TRUE(eml.contains(fileName));
        // The 24 bytes become 32 base64 characters, which fit on one line of the message. A longer
        // content could be broken over several lines, and this plain search would then miss it.
        EXPECT_TRUE(eml.contains(QByteArray("%PDF-1.4 vårens program").toBase64()));

        // One entry for each message, in sending order, so the same index fits. The id check ties
        // the entry to the recipient even if two had the same address.
        const DeliveryLogEntry &entry = log.at(i);
        EXPECT_EQ(entry.status, DeliveryLogStatus::sent);
        EXPECT_EQ(entry.recipientID, recipient.id);
        EXPECT_EQ(entry.recipientEmail, expected[i].email);
        EXPECT_EQ(entry.subject, expected[i].subject);
        EXPECT_EQ(entry.senderAddress, sender);

        // The snapshot keeps the message as it was mailed, with the variables filled in and the
        // closing added, and not the campaign's templates.
        const std::optional<DeliveryMessageSnapshot> snapshot = campaign.deliveryMessage(recipient.id);
        ASSERT_TRUE(snapshot);
        EXPECT_EQ(snapshot->subject, expected[i].subject);
        EXPECT_EQ(snapshot->attachments, QList<AttachmentRecord>{attachment});
        EXPECT_EQ(plainTextFromRTF(snapshot->bodyRTF), sent.at(i).content.text());
    }

    // Everything the run recorded is on disk: a store loaded from the folder is the same.
    m_store->finishPendingWrites();
    // The first store is still open, so its pending writes had to be finished before this one
    // reads the folder; otherwise it could load an older state.
    const std::unique_ptr<CampaignStore> reloaded = makeStore();
    reloaded->load();
    EXPECT_EQ(reloaded->makeStoredState(), m_store->makeStoredState());
    EXPECT_FALSE(reloaded->persistenceIssue().has_value());
}

// The test does not call start() itself: the run must come from the coordinator once the virtual
// clock reaches the scheduled time.
TEST_F(SendEndToEndTest, AScheduledCampaignStartsByItselfAtItsTime)
{
    QCoro::waitFor(m_mail.refreshConnection());
    m_mail.saveClosing(rtfDataFromAttributedString(AttributedText(u"Vänliga hälsningar\nSara"_s)), sender, u"sv"_s);
    const QUuid listID = importContactFile();
    m_store->createCampaign();
    m_campaignID = m_store->selectedCampaignID().value();
    m_store->contactRegister().applyContactList(listID, m_campaignID, true);
    m_store->setSingleSender(m_campaignID, sender);
    m_store->updateCampaign(m_campaignID, [](Campaign &campaign) {
        campaign.title = u"Vårens event"_s;
        campaign.languageCode = u"sv"_s;
        campaign.subjectTemplate = u"Välkommen, {{Förnamn}}!"_s;
        campaign.bodyRTF = rtfDataFromAttributedString(AttributedText(u"Hej {{Förnamn}} på {{Företag}}!"_s));
    });
    m_store->markTestEmailSent(m_campaignID, sender);

    // Scheduled ten minutes ahead as the send step does it: the closing locked, the fingerprint
    // taken, and Märta's blank company approved.
    CampaignSchedule schedule;
    // Both times come from the virtual clock. The 600 seconds return as the delay of the reminder
    // and as the 599 + 1 seconds the clock is advanced.
    schedule.scheduledAt = m_clock.now().addingSeconds(600);
    schedule.createdAt = m_clock.now();
    schedule.timeZoneIdentifier = u"Europe/Stockholm"_s;
    // The fingerprint below is computed over this same map, so the two must not differ. value()
    // throws if no closing was saved for the sender and language.
    schedule.closingRTFBySender = {{sender, m_mail.closingRTF(sender, u"sv"_s).value()}};
    // Taken from the stored campaign after the last change to its recipients, sender and texts,
    // because it stands for the campaign as it is at this moment.
    schedule.campaignFingerprint =
        CampaignScheduleIntegrity::fingerprint(stored(), schedule.closingRTFBySender).value();
    // Does for a scheduled start what the true given to start() does in the other tests, as nobody
    // is there to confirm the blank value.
    schedule.approvedWarningIDs = {QString::fromLatin1(missingVariableValuesWarningID)};
    // The coordinator gets the store and not this local schedule, so the schedule has to be stored
    // before it can be found.
    m_store->updateCampaign(m_campaignID, [&](Campaign &campaign) { applySchedule(campaign, schedule); });

    // Gives the sender's domain an SPF and a DMARC record, so the preflight gets its answers
    // without a network.
    FakeDns dns;
    dns.setAnswer(u"kestrelay.test"_s, {{u"v=spf1 -all"_s}, std::nullopt});
    dns.setAnswer(u"_dmarc.kestrelay.test"_s, {{u"v=DMARC1; p=reject"_s}, std::nullopt});
    kestrelay::test::FakeNotificationCenter notifications;
    kestrelay::test::FakePowerEvents powerEvents;
    ApplicationActivation activation;
    // Shares the fixture's store, service and engine. The local fakes are declared before it and
    // so outlive it.
    ScheduleCoordinator coordinator(ScheduleCoordinator::Services{.clock = m_clock,
                                                                  .notifications = notifications,
                                                                  .powerEvents = powerEvents,
                                                                  .activation = activation,
                                                                  .announcer = m_announcer,
                                                                  .store = *m_store,
                                                                  .mailService = m_mail,
                                                                  .sendEngine = *m_engine},
                                    [&] { return std::make_unique<DeliveryPreflightService>(m_clock, dns.factory()); });
    QCoro::waitFor(coordinator.scheduleReminder(stored(), schedule));
    // The schedule's id names the reminder, and the entries in the notification log at the end are
    // built from it.
    const QString key = uuidText(schedule.id);
    using Notification = kestrelay::test::FakeNotificationCenter::Notification;
    // The two escapes are Unicode isolate marks around the title, which keep its writing direction
    // from affecting the rest of the sentence. The last value is the delay in seconds.
    const Notification reminder{key, u"Schemalagd start i Kestrelay"_s,
                                u"\u2068Vårens event\u2069 ska starta nu. Kestrelay och Macen behöver vara igång."_s,
                                600};
    EXPECT_EQ(notifications.addedReminders(), QList<Notification>{reminder});

    coordinator.setActive(true);
    // One second short of the time, so the engine must still be idle. The next advance lands
    // exactly on 600.
    m_clock.advance(599);
    EXPECT_FALSE(m_engine->state().running);
    m_clock.advance(1);
    // The run starts once the taken schedule is written, reported through the event loop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_engine->state().running; }, 10000));
    waitForRunEnd(*m_engine, m_clock);

    const Campaign campaign = stored();
    // The schedule is gone after the run, so it can't start the campaign a second time.
    EXPECT_EQ(campaign.schedule, std::nullopt);
    EXPECT_EQ(campaign.status, CampaignStatus::completed);
    const QList<LocalMailMessage> sent = m_client.sentMessages();
    ASSERT_EQ(sent.size(), 3);
    // Comparing the To headers as one list shows a wrong order, a missing message and a doubled
    // one alike.
    QStringList recipients;
    for (const LocalMailMessage &message : sent) {
        EXPECT_EQ(QFileInfo(message.emlPath).dir().path(), m_client.sentFolder());
        recipients.append(emlHeader(fileBytes(message.emlPath), "To"));
    }
    EXPECT_EQ(recipients,
              (QStringList{u"Åsa Öberg <asa.oberg@kunder.test>"_s, u"Björn Ärlig <bjorn@kunder.test>"_s,
                           u"Märta Ek <marta.ek@kunder.test>"_s}));
    for (const Recipient &recipient : campaign.recipients)
        EXPECT_EQ(recipient.status, RecipientStatus::sentViaMail);
    // The reminder is added, then removed under the same key when the start takes place, and a
    // notice with its own "started-" key follows.
    EXPECT_EQ(notifications.log(), (QStringList{u"add:"_s + key, u"remove:"_s + key, u"post:started-"_s + key}));
}

// The same campaign runs twice. The second run must pass over the three recipients who already
// have their message.
TEST_F(SendEndToEndTest, AFreshCopyOfAGrownListMailsOnlyTheNewAddressOnTheNextRun)
{
    QCoro::waitFor(m_mail.refreshConnection());
    m_mail.saveClosing(rtfDataFromAttributedString(AttributedText(u"Vänliga hälsningar\nSara"_s)), sender, u"sv"_s);
    const QUuid listID = importContactFile();
    m_store->createCampaign();
    m_campaignID = m_store->selectedCampaignID().value();
    m_store->contactRegister().applyContactList(listID, m_campaignID, true);
    m_store->setSingleSender(m_campaignID, sender);
    m_store->updateCampaign(m_campaignID, [](Campaign &campaign) {
        campaign.languageCode = u"sv"_s;
        campaign.subjectTemplate = u"Välkommen!"_s;
        campaign.bodyRTF = rtfDataFromAttributedString(AttributedText(u"Hej {{Förnamn}}!"_s));
    });
    m_store->markTestEmailSent(m_campaignID, sender);
    ASSERT_TRUE(m_engine->start(m_campaignID, std::nullopt, true));
    waitForRunEnd(*m_engine, m_clock);
    ASSERT_EQ(stored().status, CampaignStatus::completed);
    ASSERT_EQ(m_client.sentMessages().size(), 3);
    // Kept from before the list is copied again, to compare whole records afterwards.
    const QList<Recipient> mailed = stored().recipients;

    // The list gains a fourth contact, and the campaign takes a fresh copy of it.
    Recipient nils;
    nils.name = u"Nils Nyström"_s;
    nils.email = u"nils@kunder.test"_s;
    nils.company = u"Nya AB"_s;
    m_store->contactRegister().importContactsIntoLibrary({nils}, {}, listID);
    const ImportSummary refreshed = m_store->contactRegister().applyContactList(listID, m_campaignID, true);
    // Only newcomers are counted: the list holds four contacts, but three are already in the
    // campaign.
    EXPECT_EQ(refreshed.imported, 1);
    const Campaign copied = stored();
    // A completed campaign becomes a draft again once it has someone left to mail.
    EXPECT_EQ(copied.status, CampaignStatus::draft);
    ASSERT_EQ(copied.recipients.size(), 4);
    // Whole records are compared, with status and times. Recipients rebuilt from the register
    // would lose their sent status and be mailed again.
    EXPECT_EQ(copied.recipients.mid(0, 3), mailed);
    EXPECT_EQ(copied.recipients.at(3).status, RecipientStatus::pending);

    m_store->markTestEmailSent(m_campaignID, sender);
    ASSERT_TRUE(m_engine->start(m_campaignID, std::nullopt, true));
    waitForRunEnd(*m_engine, m_clock);

    const QList<LocalMailMessage> sent = m_client.sentMessages();
    // The client's list goes on over both runs: 3 + 1 = 4. Seven would mean that the first three
    // were mailed twice.
    ASSERT_EQ(sent.size(), 4);
    EXPECT_EQ(emlHeader(fileBytes(sent.at(3).emlPath), "To"), u"Nils Nyström <nils@kunder.test>"_s);
    EXPECT_EQ(QDir(m_client.sentFolder()).entryList({u"*.eml"_s}, QDir::Files).size(), 4);
    const Campaign campaign = stored();
    EXPECT_EQ(campaign.status, CampaignStatus::completed);
    // The second run adds to the log of the first and does not replace it.
    EXPECT_EQ(campaign.deliveryLog.value_or(QList<DeliveryLogEntry>()).size(), 4);
    for (const Recipient &recipient : campaign.recipients)
        EXPECT_EQ(recipient.status, RecipientStatus::sentViaMail);
}
