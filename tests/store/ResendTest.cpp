/*
 * Exercises two ways of following up a finished campaign: preparing a resend as a new draft, and
 * confirming by hand that messages went out. The tests build a campaign in memory, put it into the
 * store through the fixture, call the action and compare the store's campaigns, attachment files
 * and save requests with what is expected. A resend puts the new campaign at index 0 and the
 * source behind it, so both are read by position. The message for a recipient comes from the
 * snapshot kept with the source or, without one, is rendered from the campaign through the
 * MailService built here.
 */
#include "foundation/UuidText.h"
#include "mail/MailService.h"
#include "richtext/RichTextConversion.h"
#include "support/AbsentMailClient.h"
#include "support/RecordBuilders.h"
#include "support/StoreFixture.h"
#include "support/TestFiles.h"

#include <QDir>

#include <algorithm>
#include <functional>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

const QString anna = u"anna@work.example"_s;
const QString zed = u"zed@work.example"_s;

// Bodies and closings alike are made with the default text style, so a test can look for their
// plain text after rendering without caring about formatting.
QByteArray rtf(const QString &text)
{
    return rtfDataFromPlainText(text, MailTextStyle());
}

// A recipient of the finished run, with a company and a customer number for the message.
Recipient runRecipient(const QString &name, const QString &email, RecipientStatus status)
{
    // The status message and both times are filled in so that a resend has something to clear. The
    // time of handing over is ten seconds after the attempt and is set for sentViaMail alone; with
    // other statuses it stays absent.
    Recipient r = recipient(email, status, name);
    r.company = u"Firma AB"_s;
    r.fields.insert(u"Kundnummer"_s, u"K-1"_s);
    r.statusMessage = u"tidigare"_s;
    r.attemptedAt = Timestamp(786000000);
    if (status == RecipientStatus::sentViaMail)
        r.handedToMailAt = Timestamp(786000010);
    return r;
}

// Every line gets the same date, so which one counts as newest is settled by its place in the
// list, the last being the newest. Name, sender and subject stay unset, as the choice of variant
// does not need them.
DeliveryLogEntry logLine(const QString &email, const QString &variant, DeliveryLogStatus status)
{
    DeliveryLogEntry entry;
    entry.date = Timestamp(786000000);
    entry.recipientEmail = email;
    entry.variantName = variant;
    entry.status = status;
    return entry;
}

// Shared ground for the resend and the manual confirmation tests. The store and clock come from
// StoreFixture; this class adds the mail service that rendering needs, builders for finished
// campaigns, and a check for refusals.
class ResendTest : public StoreFixture
{
protected:
    ResendTest()
    {
        m_clock.advance(100);
        MailService::Options options;
        // Anna and Zed have usable Swedish closings, while the third sender's holds only spaces.
        // There is none in any other language, so a campaign in German cannot be rendered for any
        // of them.
        options.senderClosings = QList<SenderLocalizedClosing>{{anna, u"sv"_s, rtf(u"Hälsningar Anna"_s)},
                                                               {zed, u"sv"_s, rtf(u"Hälsningar Zed"_s)},
                                                               {u"blank@work.example"_s, u"sv"_s, rtf(u"  "_s)}};
        m_mail = std::make_unique<MailService>(m_mailClient.seams(), SettingsStore::inMemory(), options);
    }

    // A finished campaign sent from Anna, with a second variant and a custom field list.
    static Campaign finishedCampaign()
    {
        Campaign c;
        c.title = u"Vårkampanj"_s;
        c.createdAt = Timestamp(785000000);
        c.updatedAt = Timestamp(786000100);
        c.status = CampaignStatus::completed;
        c.step = CampaignStep::send;
        c.languageCode = u"sv"_s;
        c.senderAddress = anna;
        // The first-name token takes only the first part of the name, whereas {{Name}} takes all
        // of it: for Bo Ek this subject becomes "Hej Bo" and the subject of Variant B becomes "B
        // till Bo Ek".
        c.subjectTemplate = u"Hej {{Förnamn}}"_s;
        // Nothing supplies a value for {{Okänt}}, so a rendered message must list it as
        // unresolved. That alone does not stop a resend.
        c.bodyRTF = rtf(u"Välkommen {{Name}} {{Okänt}}"_s);
        c.additionalVariants =
            QList<MessageVariant>{{QUuid::createUuid(), u"Variant B"_s, u"B till {{Name}}"_s, rtf(u"Text B"_s)}};
        c.customFieldNames = QStringList{u"Kundnummer"_s};
        c.requiresTestEmailBeforeSending = false;
        // The test dates, the source list and the starter flag below belong to the finished run.
        // They are set here so that a resend that carried them over would be noticed.
        c.testSentAt = Timestamp(785500000);
        c.senderTestDates = QMap<QString, Timestamp>{{anna, Timestamp(785500000)}};
        c.recipientSourceListID = QUuid::createUuid();
        c.recipientSourceListName = u"Kunder"_s;
        c.recipientSourceSnapshotAt = Timestamp(785000000);
        c.isStarterExample = true;
        return c;
    }

    // The members are filled by position: sender, subject, body, variant name, attachments,
    // unresolved tokens. The variant is B, which an unlogged recipient would not get from
    // rendering, so the variant name tells a kept message from a rendered one.
    static DeliveryMessageSnapshot keptMessage(const QString &sender, const QString &subject)
    {
        return DeliveryMessageSnapshot{sender, subject, rtf(u"Sparad text"_s), u"Variant B"_s, {}, {u"Okänt"_s}};
    }

    // The map is optional and is created on the first call. Its key is the text form of the
    // recipient's id, the same form the expectations use, and a second snapshot for the same
    // recipient replaces the first.
    static void keep(Campaign &campaign, const Recipient &r, const DeliveryMessageSnapshot &snapshot)
    {
        if (!campaign.deliveryMessages)
            campaign.deliveryMessages.emplace();
        campaign.deliveryMessages->insert(uuidText(r.id), snapshot);
    }

    // Creates the attachments folder first, since writing the file needs it to exist, and returns
    // the full path, which is what an AttachmentRecord refers to.
    QString storedFile(const QString &name, const QByteArray &bytes)
    {
        const QString folder = m_store->paths().attachmentsDirectory;
        QDir().mkpath(folder);
        const QString path = QDir(folder).filePath(name);
        writeFile(path, bytes);
        return path;
    }
    // Lists names only, in QDir's default name order, so two listings can be compared directly. A
    // folder that does not exist gives an empty list.
    QStringList storedNames() const { return QDir(m_store->paths().attachmentsDirectory).entryList(QDir::Files); }

    // The ids travel as a set and carry no order, so the order of the new recipients has to come
    // from the source campaign.
    QUuid resend(const QUuid &source, const QSet<QUuid> &ids)
    {
        return m_store->resend().prepareResend(source, ids, *m_mail);
    }

    // Runs a resend that must be refused with `kind` and checks that nothing changed.
    void expectRefused(const QUuid &source, const QSet<QUuid> &ids,
                       DeliveryRecoveryError::Kind kind = DeliveryRecoveryError::Kind::unavailable)
    {
        // These are copies taken before the call. A reference into the store would show the
        // changed state on both sides of the comparison and prove nothing.
        const QList<Campaign> before = m_store->campaigns();
        const auto selectedBefore = m_store->selectedCampaignID();
        const QStringList filesBefore = storedNames();
        try {
            resend(source, ids);
            // Reached only when the call returns normally. An exception of another type is not
            // caught here and fails the test by itself.
            ADD_FAILURE() << "no error";
        } catch (const DeliveryRecoveryError &error) {
            EXPECT_EQ(error.kind(), kind);
        }
        EXPECT_EQ(m_store->campaigns(), before);
        EXPECT_EQ(m_store->selectedCampaignID(), selectedBefore);
        EXPECT_EQ(storedNames(), filesBefore);
        // Means something only if no save was outstanding on entry, so a caller that has touched
        // the store in a way that saves must let that save run first.
        EXPECT_FALSE(saveRequested());
    }

    // Declared before the service because members are destroyed in reverse order: the service goes
    // first, while the client whose seams it was given still exists.
    AbsentMailClient m_mailClient;
    std::unique_ptr<MailService> m_mail;
};

} // namespace

// A kept message wins over everything the campaign could render now. Its sender also becomes the
// recipient's locked sender, so the failed recipient is tied to Zed although the campaign itself
// is sent from Anna. A recipient already sent to can be chosen as well.
TEST_F(ResendTest, KeptMessagesAreCopiedUnchanged)
{
    Campaign source = finishedCampaign();
    const Recipient failed = runRecipient(u"Bo"_s, u"bo@example.se"_s, RecipientStatus::failed);
    const Recipient sent = runRecipient(u"Cy"_s, u"cy@example.se"_s, RecipientStatus::sentViaMail);
    source.recipients = {failed, sent};
    // Sent from a sender the campaign no longer has, with a subject the template cannot give.
    const DeliveryMessageSnapshot first = keptMessage(zed, u"Gammalt ämne"_s);
    const DeliveryMessageSnapshot second = keptMessage(anna, u"Annat ämne"_s);
    keep(source, failed, first);
    keep(source, sent, second);
    addCampaign(source);

    resend(source.id, {failed.id, sent.id});

    const Campaign &made = campaign(0);
    // The expected keys are the ids of the source's recipients: a resend keeps those ids, and so
    // the snapshots can still be found by them.
    EXPECT_EQ(made.deliveryMessages,
              (QMap<QString, DeliveryMessageSnapshot>{{uuidText(failed.id), first}, {uuidText(sent.id), second}}));
    EXPECT_EQ(made.recipients.at(0).preferredSenderAddress, zed);
    EXPECT_EQ(made.recipients.at(1).preferredSenderAddress, anna);
}

// The subject shows which variant was used, as the main message and Variant B have different ones.
// A logged name picks an additional variant; a name that matches none of them falls back to the
// main message, which goes by the name Variant A.
TEST_F(ResendTest, AMessageNotKeptIsRenderedWithTheVariantLastLoggedForTheAddress)
{
    struct Case
    {
        const char *name;
        QList<DeliveryLogEntry> log;
        QString variant;
        QString subject;
    };
    // Apart from test lines, the status of a line does not matter: failed, uncertain and sent all
    // name the variant that was tried. In the fourth case the last line is a test of A, so the
    // search goes on to the sent line before it and finds B.
    const Case cases[] = {
        {"no log: main message", {}, u"Variant A"_s, u"Hej Bo"_s},
        {"last sent line names B",
         {logLine(u"bo@example.se"_s, u"Variant B"_s, DeliveryLogStatus::failed)},
         u"Variant B"_s,
         u"B till Bo Ek"_s},
        {"address compared trimmed and ignoring case",
         {logLine(u"BO@Example.SE"_s, u"Variant B"_s, DeliveryLogStatus::uncertain)},
         u"Variant B"_s,
         u"B till Bo Ek"_s},
        {"test lines are passed over",
         {logLine(u"bo@example.se"_s, u"Variant B"_s, DeliveryLogStatus::sent),
          logLine(u"bo@example.se"_s, u"Variant A"_s, DeliveryLogStatus::test)},
         u"Variant B"_s,
         u"B till Bo Ek"_s},
        {"the newest line wins",
         {logLine(u"bo@example.se"_s, u"Variant B"_s, DeliveryLogStatus::sent),
          logLine(u"bo@example.se"_s, u"Variant A"_s, DeliveryLogStatus::failed)},
         u"Variant A"_s,
         u"Hej Bo"_s},
        {"a variant since removed gives the main message",
         {logLine(u"bo@example.se"_s, u"Variant C"_s, DeliveryLogStatus::failed)},
         u"Variant A"_s,
         u"Hej Bo"_s},
        {"lines of other addresses do not count",
         {logLine(u"ann@example.se"_s, u"Variant B"_s, DeliveryLogStatus::failed)},
         u"Variant A"_s,
         u"Hej Bo"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the store so that no campaign from the case before is left beside this one.
        seedCampaigns({});
        Campaign source = finishedCampaign();
        // The spaces around the address are there in every case, so each match with a log line
        // depends on trimming, and the upper-case log line depends on ignoring case too.
        const Recipient bo = runRecipient(u"Bo Ek"_s, u" bo@example.se "_s, RecipientStatus::failed);
        source.recipients = {bo};
        source.deliveryLog = c.log;
        addCampaign(source);

        resend(source.id, {bo.id});

        const auto snapshot = campaign(0).deliveryMessage(bo.id);
        // Must be an ASSERT, since the lines below dereference the optional.
        ASSERT_TRUE(snapshot);
        EXPECT_EQ(snapshot->variantName, c.variant);
        EXPECT_EQ(snapshot->subject, c.subject);
        EXPECT_EQ(snapshot->senderAddress, anna);
        EXPECT_TRUE(snapshot->attachments.isEmpty());
        const QString body = plainTextFromRTF(snapshot->bodyRTF);
        // The closing is rendered into the body itself. It is looked for anywhere in the text
        // because the text before it depends on the variant.
        EXPECT_TRUE(body.contains(u"Hälsningar Anna"_s)) << qPrintable(body);
        // Variant B's body has no tokens, so only the main message can show a filled-in name and
        // an unresolved token.
        if (c.variant == u"Variant A"_s) {
            EXPECT_TRUE(body.startsWith(u"Välkommen Bo Ek"_s)) << qPrintable(body);
            EXPECT_EQ(snapshot->unresolvedTokens, QStringList{u"Okänt"_s});
        }
    }
}

// A resend is all or nothing. Each case spoils one thing about Bo, the campaign or the selection,
// while Cy's own record remains fit to resend; the refusal must then cover both and leave no
// trace.
TEST_F(ResendTest, RefusesWithoutChangingAnything)
{
    struct Case
    {
        const char *name;
        std::function<void(Campaign &, Recipient &)> arrange;
        bool selectUnknownToo = false;
        bool selectNobody = false;
    };
    // The suppressed address differs from the listed one by a leading space and capitals, so it
    // must be compared trimmed and ignoring case. The sender cases work because Bo has no kept
    // message: the sender then comes from his lock or, failing that, from the campaign.
    const Case cases[] = {
        {"a pending recipient", [](Campaign &, Recipient &r) { r.status = RecipientStatus::pending; }},
        {"a recipient being prepared", [](Campaign &, Recipient &r) { r.status = RecipientStatus::preparing; }},
        {"a suppressed address", [](Campaign &, Recipient &r) { r.email = u" Stop@Example.se"_s; }},
        {"a running source", [](Campaign &c, Recipient &) { c.status = CampaignStatus::running; }},
        {"a paused source", [](Campaign &c, Recipient &) { c.status = CampaignStatus::paused; }},
        {"a scheduled source", [](Campaign &c, Recipient &) { c.schedule = CampaignSchedule{}; }},
        {"an id that names no recipient", [](Campaign &, Recipient &) {}, true},
        {"an empty selection", [](Campaign &, Recipient &) {}, false, true},
        {"no sender for the recipient", [](Campaign &c, Recipient &) { c.senderAddress.clear(); }},
        {"a locked sender that is not active",
         [](Campaign &, Recipient &r) { r.preferredSenderAddress = u"gone@work.example"_s; }},
        {"no closing in the campaign language", [](Campaign &c, Recipient &) { c.languageCode = u"de"_s; }},
        {"a blank closing", [](Campaign &c, Recipient &) { c.senderAddress = u"blank@work.example"_s; }},
        {"an empty subject", [](Campaign &c, Recipient &) { c.subjectTemplate.clear(); }},
    };
    // Added once before the loop, as emptying the campaigns for each case does not touch the
    // suppression list.
    m_store->suppression().add({u"stop@example.se"_s}, SuppressionReason::manual);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        seedCampaigns({});
        Campaign source = finishedCampaign();
        Recipient bo = runRecipient(u"Bo"_s, u"bo@example.se"_s, RecipientStatus::failed);
        Recipient cy = runRecipient(u"Cy"_s, u"cy@example.se"_s, RecipientStatus::sentViaMail);
        // Must come before the recipients are put in the list. The list holds copies, so a later
        // change to bo would never reach the campaign.
        c.arrange(source, bo);
        source.recipients = {cy, bo};
        addCampaign(source);
        // With the source selected, a resend that moved the selection before failing would be
        // caught.
        seedSelection(source.id);
        m_clock.advance(0); // the suppression list's own save
        ASSERT_FALSE(saveRequested());

        // Both real recipients are chosen by default. The unknown id is added to them rather than
        // replacing them, so a single stray id is enough to refuse the whole selection.
        QSet<QUuid> ids{bo.id, cy.id};
        if (c.selectUnknownToo)
            ids.insert(QUuid::createUuid());
        if (c.selectNobody)
            ids.clear();
        expectRefused(source.id, ids);
    }
    // A campaign id that the store does not know is refused in the same way, with the last case's
    // campaign still in place.
    expectRefused(QUuid::createUuid(), {QUuid::createUuid()});
}

// Separates what a resend takes over from what it starts afresh. The message, settings and
// recipient data are carried over; the history of the run, its test dates, schedule and link to a
// recipient list are not.
TEST_F(ResendTest, TheNewCampaignIsAFirstSelectedDraftAtReviewWithPendingRecipients)
{
    Campaign source = finishedCampaign();
    const Recipient skipped = runRecipient(u"Al"_s, u"al@example.se"_s, RecipientStatus::failed);
    const Recipient bo = runRecipient(u"Bo"_s, u"bo@example.se"_s, RecipientStatus::uncertain);
    const Recipient cy = runRecipient(u"Cy"_s, u"cy@example.se"_s, RecipientStatus::sentViaMail);
    // Cy stands before Bo here, and the new campaign must keep that order, with the unchosen
    // recipient between them left out.
    source.recipients = {cy, skipped, bo};
    // A second campaign already in the store shows that the new one goes in front of all others
    // and not merely in front of its source.
    addCampaign(finishedCampaign());
    addCampaign(source);
    const Timestamp now = m_clock.now();

    const QUuid id = resend(source.id, {bo.id, cy.id});

    ASSERT_EQ(m_store->campaigns().size(), 3);
    // The reference is taken after the resend, because inserting a campaign can move the list's
    // elements and leave an earlier reference dangling.
    const Campaign &made = campaign(0);
    EXPECT_EQ(made.id, id);
    EXPECT_NE(id, source.id);
    EXPECT_EQ(m_store->selectedCampaignID(), id);
    EXPECT_TRUE(saveRequested());
    EXPECT_EQ(made.title, u"Omskick: Vårkampanj"_s);
    EXPECT_EQ(made.status, CampaignStatus::draft);
    EXPECT_EQ(made.step, CampaignStep::review);
    EXPECT_EQ(made.createdAt, now);
    EXPECT_EQ(made.updatedAt, now);
    EXPECT_EQ(made.resendSourceCampaignID, source.id);
    EXPECT_EQ(made.isStarterExample, false);
    // The log is optional, and an absent one does not equal an empty list: it must be present with
    // no lines.
    EXPECT_EQ(made.deliveryLog, QList<DeliveryLogEntry>());
    EXPECT_EQ(made.senderTestDates, (QMap<QString, Timestamp>()));
    EXPECT_FALSE(made.testSentAt);
    EXPECT_FALSE(made.schedule);
    EXPECT_FALSE(made.recipientSourceListID);
    EXPECT_FALSE(made.recipientSourceListName);
    EXPECT_FALSE(made.recipientSourceSnapshotAt);
    // Each recipient is spread to the sender its message is locked to, as loading would do.
    EXPECT_EQ(made.recipientSenderAssignments, (SenderAssignments{{uuidText(bo.id), anna}, {uuidText(cy.id), anna}}));
    // The message and settings stay as they were.
    EXPECT_EQ(made.subjectTemplate, source.subjectTemplate);
    EXPECT_EQ(made.bodyRTF, source.bodyRTF);
    EXPECT_EQ(made.additionalVariants, source.additionalVariants);
    EXPECT_EQ(made.settings, source.settings);
    EXPECT_EQ(made.languageCode, source.languageCode);
    EXPECT_EQ(made.customFieldNames, source.customFieldNames);
    EXPECT_EQ(made.requiresTestEmailBeforeSending, source.requiresTestEmailBeforeSending);

    ASSERT_EQ(made.recipients.size(), 2);
    // Pointers to the originals in the expected order, so the loop can compare each copy with the
    // recipient it came from.
    const Recipient *expected[] = {&cy, &bo};
    for (qsizetype i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const Recipient &r = made.recipients.at(i);
        EXPECT_EQ(r.id, expected[i]->id);
        EXPECT_EQ(r.name, expected[i]->name);
        EXPECT_EQ(r.email, expected[i]->email);
        EXPECT_EQ(r.company, expected[i]->company);
        EXPECT_EQ(r.fields, expected[i]->fields);
        EXPECT_EQ(r.status, RecipientStatus::pending);
        EXPECT_FALSE(r.statusMessage);
        EXPECT_FALSE(r.attemptedAt);
        EXPECT_FALSE(r.handedToMailAt);
        EXPECT_EQ(r.preferredSenderAddress, anna);
    }
    // Two recipients with the same sender give one entry in the plan, not two.
    EXPECT_EQ(made.senderPlan, QList<CampaignSender>{CampaignSender{anna}});
    EXPECT_EQ(made.senderAddress, anna);
}

// Bo and Dan get Zed from the campaign, and Cy gets Anna from the kept message. The plan is sorted
// by address and holds each sender once, and its first entry becomes the campaign's own sender,
// which therefore changes from Zed to Anna.
TEST_F(ResendTest, TwoSendersGiveASortedPlanWithEachRecipientLocked)
{
    Campaign source = finishedCampaign();
    const Recipient bo = runRecipient(u"Bo"_s, u"bo@example.se"_s, RecipientStatus::failed);
    const Recipient cy = runRecipient(u"Cy"_s, u"cy@example.se"_s, RecipientStatus::failed);
    const Recipient dan = runRecipient(u"Dan"_s, u"dan@example.se"_s, RecipientStatus::failed);
    source.recipients = {bo, cy, dan};
    source.senderAddress = zed;
    keep(source, cy, keptMessage(anna, u"Ämne"_s));
    addCampaign(source);

    resend(source.id, {bo.id, cy.id, dan.id});

    const Campaign &made = campaign(0);
    EXPECT_EQ(made.senderPlan, (QList<CampaignSender>{CampaignSender{anna}, CampaignSender{zed}}));
    EXPECT_EQ(made.senderAddress, anna);
    EXPECT_EQ(made.recipients.at(0).preferredSenderAddress, zed);
    EXPECT_EQ(made.recipients.at(1).preferredSenderAddress, anna);
    EXPECT_EQ(made.recipients.at(2).preferredSenderAddress, zed);
    EXPECT_EQ(made.resolvedSenderAddress(made.recipients.at(1)), anna);
}

// Two different senders make the assignments differ between recipients, so a load that spread them
// in another way than the resend did would not match.
TEST_F(ResendTest, AResendReadBackFromItsFileEqualsTheOneMade)
{
    Campaign source = finishedCampaign();
    const Recipient bo = runRecipient(u"Bo"_s, u"bo@example.se"_s, RecipientStatus::failed);
    const Recipient cy = runRecipient(u"Cy"_s, u"cy@example.se"_s, RecipientStatus::uncertain);
    source.recipients = {bo, cy};
    source.senderAddress = zed;
    keep(source, cy, keptMessage(anna, u"Ämne"_s));
    addCampaign(source);

    const QUuid id = resend(source.id, {bo.id, cy.id});
    // Both calls are needed before loading: the first starts the save, the second waits until the
    // queued write is done. Without the wait the second store could read the file too early.
    m_store->saveNow();
    m_store->waitForQueuedWrites();
    // A copy, so that the comparison below does not depend on the first store's list.
    const Campaign made = campaign(0);
    ASSERT_EQ(made.id, id);

    const std::unique_ptr<CampaignStore> again = loadStore();
    const QList<Campaign> &loaded = again->campaigns();
    // Looked up by id, so the test says nothing about the order in which campaigns are loaded.
    const auto read = std::find_if(loaded.begin(), loaded.end(), [&](const Campaign &c) { return c.id == id; });
    ASSERT_NE(read, loaded.end());
    EXPECT_EQ(read->recipientSenderAssignments, made.recipientSenderAssignments);
    EXPECT_TRUE(*read == made);
}

// The source is changed only in its log and its time of update. Each chosen recipient gets one
// line, in the order of the source's recipients and after the lines already there.
TEST_F(ResendTest, TheSourceGainsAResendPreparedEntryPerRecipient)
{
    Campaign source = finishedCampaign();
    // A name of only spaces counts as no name, and the log line uses the address in its place; the
    // other name is trimmed, so " Cy " is logged as "Cy".
    const Recipient unnamed = runRecipient(u"  "_s, u"bo@example.se"_s, RecipientStatus::failed);
    const Recipient cy = runRecipient(u" Cy "_s, u"cy@example.se"_s, RecipientStatus::sentViaMail);
    source.recipients = {unnamed, cy};
    const DeliveryLogEntry earlier = logLine(u"cy@example.se"_s, u"Variant B"_s, DeliveryLogStatus::sent);
    source.deliveryLog = QList<DeliveryLogEntry>{earlier};
    keep(source, cy, keptMessage(zed, u"Sparat ämne"_s));
    addCampaign(source);
    m_clock.advance(5);
    const Timestamp now = m_clock.now();
    // What a screen sees on each announcement: the resend campaign first and selected, and the
    // source already naming it, never one without the other.
    QStringList seen;
    QObject::connect(m_store.get(), &CampaignStore::campaignsChanged, [&] {
        const QList<Campaign> &all = m_store->campaigns();
        // The text is built while the signal is being handled, so it records the state a listener
        // would meet at that moment. The source is last in the list, and a true comparison prints
        // as 1.
        seen.append(u"%1 campaigns, first selected %2, source entries %3"_s.arg(all.size())
                        .arg(all.first().id == m_store->selectedCampaignID())
                        .arg(all.last().deliveryLog.value_or(QList<DeliveryLogEntry>()).size()));
    });

    resend(source.id, {cy.id, unnamed.id});

    // The list has a single element, so this also proves that the whole change is announced once.
    // Three entries are the one earlier line and the two new ones.
    EXPECT_EQ(seen, QStringList{u"2 campaigns, first selected 1, source entries 3"_s});
    const Campaign &after = campaign(1);
    EXPECT_EQ(after.id, source.id);
    EXPECT_EQ(after.updatedAt, now);
    EXPECT_EQ(after.recipients, source.recipients);
    ASSERT_EQ(after.deliveryLog->size(), 3);
    EXPECT_EQ(after.deliveryLog->at(0), earlier);
    struct Expected
    {
        QString name, email, sender, variant;
        QUuid id;
    };
    // Bo has no log line and no kept message, so he gets the campaign's sender and the main
    // message. Cy's values come from his snapshot.
    const Expected expected[] = {
        {u"bo@example.se"_s, u"bo@example.se"_s, anna, u"Variant A"_s, unnamed.id},
        {u"Cy"_s, u"cy@example.se"_s, zed, u"Variant B"_s, cy.id},
    };
    for (qsizetype i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // Skips the earlier line at index 0.
        const DeliveryLogEntry &entry = after.deliveryLog->at(i + 1);
        EXPECT_EQ(entry.status, DeliveryLogStatus::resendPrepared);
        EXPECT_EQ(entry.date, now);
        EXPECT_EQ(entry.recipientName, expected[i].name);
        EXPECT_EQ(entry.recipientEmail, expected[i].email);
        EXPECT_EQ(entry.senderAddress, expected[i].sender);
        EXPECT_EQ(entry.variantName, expected[i].variant);
        EXPECT_EQ(entry.recipientID, expected[i].id);
        EXPECT_EQ(entry.message, u"Omskick: Vårkampanj"_s);
        // The logged subject must be that of the message prepared in the new campaign, whether it
        // was rendered or copied.
        EXPECT_EQ(entry.subject, campaign(0).deliveryMessage(expected[i].id)->subject);
    }
    EXPECT_EQ(after.deliveryLog->at(2).subject, u"Sparat ämne"_s);
}

// Files are copied once per stored path, not once per record. Bo's rendered message takes the
// campaign's attachment and Cy's kept message has two, one of them the same file, so three
// references end in two copies.
TEST_F(ResendTest, MessagesSharingAStoredFileShareOneCopy)
{
    const QString shared = storedFile(u"offert.pdf"_s, "%PDF-shared");
    const QString own = storedFile(u"bild.png"_s, "PNG");
    // The last number is the size in bytes of the contents written above: 11 for "%PDF-shared" and
    // 3 for "PNG".
    const AttachmentRecord sharedRecord{QUuid::createUuid(), u"Offert.pdf"_s, shared, 11};
    const AttachmentRecord ownRecord{QUuid::createUuid(), u"Bild.png"_s, own, 3};
    Campaign source = finishedCampaign();
    // The image is left out of the campaign's own attachments and is known only through the kept
    // message, yet the new campaign must list its copy too.
    source.attachments = {sharedRecord};
    const Recipient bo = runRecipient(u"Bo"_s, u"bo@example.se"_s, RecipientStatus::failed);
    const Recipient cy = runRecipient(u"Cy"_s, u"cy@example.se"_s, RecipientStatus::uncertain);
    source.recipients = {bo, cy};
    DeliveryMessageSnapshot kept = keptMessage(anna, u"Ämne"_s);
    // Another record of the same file, as a duplicated campaign would have it.
    kept.attachments = {ownRecord, AttachmentRecord{QUuid::createUuid(), u"Offert.pdf"_s, shared, 11}};
    keep(source, cy, kept);
    addCampaign(source);

    resend(source.id, {bo.id, cy.id});

    const Campaign &made = campaign(0);
    ASSERT_EQ(made.attachments.size(), 2);
    // Two originals and two copies.
    EXPECT_EQ(storedNames().size(), 4);
    const auto rendered = made.deliveryMessage(bo.id);
    const auto copied = made.deliveryMessage(cy.id);
    ASSERT_EQ(rendered->attachments.size(), 1);
    ASSERT_EQ(copied->attachments.size(), 2);
    const AttachmentRecord sharedCopy = rendered->attachments.at(0);
    // Whole records are compared, so both messages must hold the same new id and path and not just
    // equal contents.
    EXPECT_EQ(copied->attachments.at(1), sharedCopy);
    EXPECT_NE(sharedCopy.storedPath, shared);
    EXPECT_NE(sharedCopy.id, sharedRecord.id);
    EXPECT_EQ(sharedCopy.displayName, u"Offert.pdf"_s);
    EXPECT_EQ(readFile(sharedCopy.storedPath), "%PDF-shared");
    EXPECT_EQ(copied->attachments.at(0).displayName, u"Bild.png"_s);
    EXPECT_EQ(readFile(copied->attachments.at(0).storedPath), "PNG");
    // The campaign's own list has to contain the very records its messages use.
    EXPECT_TRUE(made.attachments.contains(sharedCopy));
    EXPECT_TRUE(made.attachments.contains(copied->attachments.at(0)));
    // The source keeps its own files.
    EXPECT_EQ(campaign(1).attachments, QList<AttachmentRecord>{sharedRecord});
    EXPECT_EQ(readFile(shared), "%PDF-shared");
}

// The second record points to a path where no file was written. The one that exists is listed
// first, so a resend that copied files one by one would already have made a copy by the time it
// met the missing one.
TEST_F(ResendTest, AMissingAttachmentFileRefusesAndLeavesNoCopy)
{
    const QString present = storedFile(u"a.pdf"_s, "A");
    Campaign source = finishedCampaign();
    source.attachments = {AttachmentRecord{QUuid::createUuid(), u"a.pdf"_s, present, 1},
                          AttachmentRecord{QUuid::createUuid(), u"b.pdf"_s,
                                           QDir(m_store->paths().attachmentsDirectory).filePath(u"b.pdf"_s), 1}};
    const Recipient bo = runRecipient(u"Bo"_s, u"bo@example.se"_s, RecipientStatus::failed);
    source.recipients = {bo};
    addCampaign(source);

    expectRefused(source.id, {bo.id}, DeliveryRecoveryError::Kind::missingAttachment);
    EXPECT_EQ(storedNames(), QStringList{u"a.pdf"_s});
}

// Adds nothing to the fixture; it only gives the confirmation tests a suite name of their own.
class ManualConfirmationTest : public ResendTest
{};

// Unlike a resend, a confirmation picks out what it can use: recipients in other states and ids
// that name nobody are passed over, and the rest are still confirmed.
TEST_F(ManualConfirmationTest, ConfirmsOnlyFailedAndUncertainRecipients)
{
    Campaign c = finishedCampaign();
    // The token stays in the logged subject when there is no kept message, which shows that a
    // confirmation does not render anything.
    c.subjectTemplate = u"Hej {{Name}}"_s;
    const Recipient sent = runRecipient(u"Al"_s, u"al@example.se"_s, RecipientStatus::sentViaMail);
    const Recipient pending = runRecipient(u"Bo"_s, u"bo@example.se"_s, RecipientStatus::pending);
    const Recipient uncertain = runRecipient(u"Cy"_s, u"cy@example.se"_s, RecipientStatus::uncertain);
    const Recipient failed = runRecipient(u""_s, u"dan@example.se"_s, RecipientStatus::failed);
    const Recipient notChosen = runRecipient(u"Eva"_s, u"eva@example.se"_s, RecipientStatus::failed);
    c.recipients = {sent, pending, uncertain, failed, notChosen};
    keep(c, uncertain, keptMessage(zed, u"Sparat ämne"_s));
    addCampaign(c);
    m_clock.advance(7);
    const Timestamp now = m_clock.now();

    m_store->resend().confirmManualSend(c.id, {sent.id, pending.id, uncertain.id, failed.id, QUuid::createUuid()});

    const Campaign &after = campaign(0);
    EXPECT_TRUE(saveRequested());
    EXPECT_EQ(after.updatedAt, now);
    struct Expected
    {
        const char *name;
        Recipient before;
        bool confirmed;
    };
    // The rows stand in the order of the campaign's recipients, as one index is used for both.
    const Expected rows[] = {{"sent stays", sent, false},
                             {"pending stays", pending, false},
                             {"uncertain is confirmed", uncertain, true},
                             {"failed is confirmed", failed, true},
                             {"unselected stays", notChosen, false}};
    for (qsizetype i = 0; i < 5; ++i) {
        SCOPED_TRACE(rows[i].name);
        // Starts from the recipient as it was and changes three members, so the comparison also
        // proves that the rest, such as the time of the attempt, are left alone.
        Recipient expected = rows[i].before;
        if (rows[i].confirmed) {
            expected.status = RecipientStatus::sentViaMail;
            expected.statusMessage = u"Bekräftat skickat manuellt"_s;
            expected.handedToMailAt = now;
        }
        EXPECT_EQ(after.recipients.at(i), expected);
    }

    // The campaign had no log, so it is created here, with lines for the two confirmed recipients
    // only.
    ASSERT_EQ(after.deliveryLog->size(), 2);
    struct Entry
    {
        QString name, email, sender, subject, variant;
        QUuid id;
    };
    const Entry entries[] = {
        {u"Cy"_s, u"cy@example.se"_s, zed, u"Sparat ämne"_s, u"Variant B"_s, uncertain.id},
        // Without a kept message: the resolved sender and the unrendered subject.
        {u"dan@example.se"_s, u"dan@example.se"_s, anna, u"Hej {{Name}}"_s, QString(), failed.id},
    };
    for (qsizetype i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const DeliveryLogEntry &entry = after.deliveryLog->at(i);
        EXPECT_EQ(entry.status, DeliveryLogStatus::manualSent);
        EXPECT_EQ(entry.date, now);
        EXPECT_EQ(entry.message, u"Bekräftat skickat manuellt"_s);
        EXPECT_EQ(entry.recipientName, entries[i].name);
        EXPECT_EQ(entry.recipientEmail, entries[i].email);
        EXPECT_EQ(entry.senderAddress, entries[i].sender);
        EXPECT_EQ(entry.subject, entries[i].subject);
        EXPECT_EQ(entry.variantName, entries[i].variant);
        EXPECT_EQ(entry.recipientID, entries[i].id);
    }
}

// A missing sender stops a resend but not a confirmation: the message has already gone out, and
// the line is written with an empty sender.
TEST_F(ManualConfirmationTest, ANoSenderConfirmationLogsAnEmptySender)
{
    Campaign c = finishedCampaign();
    c.senderAddress.clear();
    const Recipient failed = runRecipient(u"Bo"_s, u"bo@example.se"_s, RecipientStatus::failed);
    c.recipients = {failed};
    addCampaign(c);

    m_store->resend().confirmManualSend(c.id, {failed.id});

    ASSERT_EQ(campaign(0).deliveryLog->size(), 1);
    EXPECT_EQ(campaign(0).deliveryLog->at(0).senderAddress, QString());
}

// Equality with the campaign as added covers its time of update too: with nobody confirmed nothing
// in it changes, but a save is requested all the same.
TEST_F(ManualConfirmationTest, SavesEvenWhenNobodyCouldBeConfirmed)
{
    Campaign c = finishedCampaign();
    const Recipient pending = runRecipient(u"Bo"_s, u"bo@example.se"_s, RecipientStatus::pending);
    c.recipients = {pending};
    addCampaign(c);

    m_store->resend().confirmManualSend(c.id, {pending.id});

    EXPECT_EQ(campaign(0), c);
    EXPECT_TRUE(saveRequested());
}

// A held campaign is passed over without an exception, where a resend would throw. No save is
// requested either, in contrast to a selection with nobody to confirm in a finished campaign.
TEST_F(ManualConfirmationTest, ARunningPausedOrScheduledCampaignIsLeftAlone)
{
    struct Case
    {
        const char *name;
        std::function<void(Campaign &)> arrange;
    };
    const Case cases[] = {
        {"running", [](Campaign &c) { c.status = CampaignStatus::running; }},
        {"paused", [](Campaign &c) { c.status = CampaignStatus::paused; }},
        {"scheduled", [](Campaign &c) { c.schedule = CampaignSchedule{}; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        seedCampaigns({});
        Campaign held = finishedCampaign();
        const Recipient failed = runRecipient(u"Bo"_s, u"bo@example.se"_s, RecipientStatus::failed);
        held.recipients = {failed};
        // Changes only the campaign's state. The recipient stays failed and would be confirmed
        // otherwise, so it is the state alone that holds the action back.
        c.arrange(held);
        addCampaign(held);

        m_store->resend().confirmManualSend(held.id, {failed.id});

        EXPECT_EQ(campaign(0), held);
        EXPECT_FALSE(saveRequested());
    }
    // An unknown campaign id is ignored just as quietly.
    m_store->resend().confirmManualSend(QUuid::createUuid(), {QUuid::createUuid()});
    EXPECT_FALSE(saveRequested());
}
