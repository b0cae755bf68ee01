/*
 * Drives the campaign store through duplicating, deleting and resetting campaigns, then reads back
 * the campaign list, the selection, the files on disc and whether a save was asked for. The
 * position in the list is part of what is checked: added campaigns go to the end, while a
 * duplicate goes to the front, so campaign(0) is the newest copy and the older entries move down
 * by one. Source campaigns are filled with leftovers of earlier sending, because a copy that drops
 * them can be told from one that keeps them only if they were there.
 */
#include "foundation/Localization.h"
#include "foundation/UuidText.h"
#include "model/CampaignLanguage.h"
#include "support/RecordBuilders.h"
#include "support/StoreFixture.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

// The status message expected in a copy when the recipient's address is on the suppression list.
// It is compared word for word, so a changed wording in the store has to be changed here too.
const QString listedText = u"Adressen finns i listan Skicka inte"_s;

class CampaignLifecycleTest : public StoreFixture
{
protected:
    // Keeps the store's order, so one comparison checks both which campaigns exist and where they
    // stand.
    QStringList titles() const
    {
        QStringList list;
        for (const Campaign &c : m_store->campaigns())
            list.append(c.title);
        return list;
    }
    // A file in the attachments folder with a record for it.
    AttachmentRecord storedAttachment(const QString &name)
    {
        const QString folder = m_store->paths().attachmentsDirectory;
        // mkpath() also succeeds when the folder exists already, so several attachments can be
        // stored in one test. The file is really written because the deletion test asks the disc
        // about it.
        QDir().mkpath(folder);
        const QString path = QDir(folder).filePath(name);
        writeFile(path, "data");
        return attachment(path);
    }
};

} // namespace

TEST_F(CampaignLifecycleTest, ADuplicateStartsOverAsADraftWhileTheSourceStaysAsItWas)
{
    // Status, step, test dates, log and schedule get values that a new draft lacks; left at their
    // defaults, the checks for a fresh start below would pass even if the copy carried them over.
    Campaign source = titledCampaign(u"Vår"_s);
    source.status = CampaignStatus::running;
    source.step = CampaignStep::send;
    source.senderAddress = u"a@b.se"_s;
    source.subjectTemplate = u"Hej"_s;
    source.attachments = {AttachmentRecord{QUuid::createUuid(), u"a.pdf"_s, u"/x/a.pdf"_s, 4}};
    source.testSentAt = Timestamp(50);
    source.senderTestDates = QMap<QString, Timestamp>{{u"a@b.se"_s, Timestamp(50)}};
    source.deliveryLog = QList<DeliveryLogEntry>{DeliveryLogEntry()};
    source.schedule = CampaignSchedule();
    // One recipient of the source with its status there and the status and message its counterpart
    // in the copy must have. An empty message means that the old one was cleared.
    struct Row
    {
        const char *name;
        QString email;
        RecipientStatus before;
        RecipientStatus after;
        std::optional<QString> message;
    };
    const Row rows[] = {
        {"sample keeps its status, not its message", u"x@example.com"_s, RecipientStatus::sample,
         RecipientStatus::sample, std::nullopt},
        {"sent", u"sent@c.se"_s, RecipientStatus::sentViaMail, RecipientStatus::pending, std::nullopt},
        {"failed", u"failed@c.se"_s, RecipientStatus::failed, RecipientStatus::pending, std::nullopt},
        {"uncertain", u"uncertain@c.se"_s, RecipientStatus::uncertain, RecipientStatus::pending, std::nullopt},
        // Made pending, these would be handed over broken or mail the first row's person twice.
        {"invalid stays invalid", u"nope"_s, RecipientStatus::invalid, RecipientStatus::invalid,
         u"Kontrollera mejladressen"_s},
        {"blank stays invalid", u" "_s, RecipientStatus::invalid, RecipientStatus::invalid, u"Mejladress saknas"_s},
        {"duplicate stays duplicate", u"sent@c.se"_s, RecipientStatus::duplicate, RecipientStatus::duplicate,
         u"Adressen finns redan i utskicket"_s},
        {"a repeat the source had sent becomes a duplicate", u"Failed@C.se"_s, RecipientStatus::sentViaMail,
         RecipientStatus::duplicate, u"Adressen finns redan i utskicket"_s},
        {"listed now, spelled otherwise", u" Listed@C.se "_s, RecipientStatus::sentViaMail, RecipientStatus::suppressed,
         listedText},
    };
    for (const Row &row : rows)
        source.recipients.append(triedRecipient(row.email, row.before, u"tidigare"_s));
    // Only one of the nine recipients has a sender in the source. The copy is expected to have one
    // for all nine, which shows that the assignments are worked out anew and not just translated
    // to new ids.
    source.recipientSenderAssignments = SenderAssignments{{uuidText(source.recipients[1].id), u"a@b.se"_s}};
    suppress({u"listed@c.se"_s}, {});
    // Stored before the source, so that after duplication the copy is at 0, this one at 1 and the
    // source at 2.
    addCampaign(titledCampaign(u"Annan"_s));
    addCampaign(source);
    // Starts with the source selected, so the check for the copy's id shows that duplicating moves
    // the selection.
    seedSelection(source.id);

    m_store->duplicateCampaign(source.id);

    ASSERT_EQ(m_store->campaigns().size(), 3);
    EXPECT_EQ(campaign(2), source);
    const Campaign &copy = campaign(0);
    EXPECT_EQ(m_store->selectedCampaignID(), copy.id);
    EXPECT_NE(copy.id, source.id);
    EXPECT_EQ(copy.title, u"Vår \u2013 kopia"_s);
    EXPECT_EQ(copy.createdAt, m_clock.now());
    EXPECT_EQ(copy.updatedAt, m_clock.now());
    EXPECT_EQ(copy.status, CampaignStatus::draft);
    EXPECT_EQ(copy.step, CampaignStep::compose);
    EXPECT_FALSE(copy.testSentAt);
    EXPECT_EQ(copy.senderTestDates, (QMap<QString, Timestamp>()));
    EXPECT_EQ(copy.deliveryLog, QList<DeliveryLogEntry>());
    EXPECT_FALSE(copy.schedule);
    EXPECT_FALSE(copy.deliveryMessages);
    // The records are equal down to the stored path: the copy shares the source's files, which is
    // why deletion has to look for other users of a file.
    EXPECT_EQ(copy.attachments, source.attachments);
    EXPECT_EQ(copy.subjectTemplate, source.subjectTemplate);

    // Stops the test on a mismatch, since the loop uses one index for the copy, the source and the
    // rows.
    ASSERT_EQ(copy.recipients.size(), std::size(rows));
    SenderAssignments expectedAssignments;
    for (qsizetype i = 0; i < copy.recipients.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        const Recipient &r = copy.recipients[i];
        // Recipients get new ids, so whatever is keyed by recipient id must be keyed anew in the
        // copy.
        EXPECT_NE(r.id, source.recipients[i].id);
        EXPECT_EQ(r.email, source.recipients[i].email);
        EXPECT_EQ(r.status, rows[i].after);
        EXPECT_EQ(r.statusMessage, rows[i].message);
        EXPECT_FALSE(r.attemptedAt);
        EXPECT_FALSE(r.handedToMailAt);
        expectedAssignments.insert(uuidText(r.id), u"a@b.se"_s);
    }
    // Rebuilt for the new ids; nothing is carried over under the old ones.
    EXPECT_EQ(copy.recipientSenderAssignments, expectedAssignments);
    EXPECT_TRUE(savedAtOnce());
}

TEST_F(CampaignLifecycleTest, DuplicatingAResendReKeysItsSnapshotsToTheNewRecipients)
{
    Campaign resend = titledCampaign(u"Omskick"_s);
    resend.resendSourceCampaignID = QUuid::createUuid();
    resend.recipients = {triedRecipient(u"a@c.se"_s, RecipientStatus::failed, u"tidigare"_s),
                         triedRecipient(u"b@c.se"_s, RecipientStatus::pending, u"tidigare"_s)};
    DeliveryMessageSnapshot snapshot;
    snapshot.subject = u"Till A"_s;
    // Only the first recipient has a snapshot; a stray key of nobody is not carried over.
    resend.deliveryMessages = QMap<QString, DeliveryMessageSnapshot>{{uuidText(resend.recipients[0].id), snapshot},
                                                                     {uuidText(QUuid::createUuid()), snapshot}};
    Campaign normal = titledCampaign(u"Vanlig"_s);
    // Same recipients and same snapshots as the resend, but no resendSourceCampaignID, so it is
    // that id which decides whether a copy keeps snapshots.
    normal.recipients = resend.recipients;
    normal.deliveryMessages = resend.deliveryMessages;
    addCampaign(resend);
    addCampaign(normal);

    m_store->duplicateCampaign(resend.id);
    m_store->duplicateCampaign(normal.id);

    // Each duplicate goes to the front: the normal campaign's copy, made last, is at 0 and the
    // resend's copy at 1.
    const Campaign &resendCopy = campaign(1);
    EXPECT_EQ(resendCopy.resendSourceCampaignID, resend.resendSourceCampaignID);
    // Comparing the whole map also shows that the second recipient got no entry and that the stray
    // key is gone.
    EXPECT_EQ(resendCopy.deliveryMessages,
              (QMap<QString, DeliveryMessageSnapshot>{{uuidText(resendCopy.recipients[0].id), snapshot}}));
    EXPECT_EQ(resendCopy.deliveryMessage(resendCopy.recipients[0].id), snapshot);
    EXPECT_FALSE(campaign(0).deliveryMessages) << "a normal campaign's copy renders from its message";
}

TEST_F(CampaignLifecycleTest, ADuplicatesDuplicateCarriesTheSuffixTwiceAndAnUnknownIdDoesNothing)
{
    const QUuid id = addCampaign(titledCampaign(u"Vår"_s));
    m_store->duplicateCampaign(id);
    m_store->duplicateCampaign(campaign(0).id);
    EXPECT_EQ(titles(), (QStringList{u"Vår \u2013 kopia \u2013 kopia"_s, u"Vår \u2013 kopia"_s, u"Vår"_s}));

    // The two duplications above asked for saves. The clock is run before the unknown id is tried
    // so that the check below speaks of that call alone.
    m_clock.advance(0);
    m_store->duplicateCampaign(QUuid::createUuid());
    EXPECT_EQ(m_store->campaigns().size(), 3);
    EXPECT_FALSE(saveRequested());
}

TEST_F(CampaignLifecycleTest, DeletingMovesTheSelectionOnlyWhenTheSelectedCampaignGoes)
{
    // Positions refer to the three campaigns Ett, Två, Tre as seeded, before the deletion.
    struct Case
    {
        const char *name;
        int deleted;
        std::optional<int> selectedBefore;
        std::optional<QString> selectedAfter; // title
    };
    // Deleting the selected campaign selects the one before it: with Två at 1 gone, Ett at 0
    // follows. The first has none before it, so the next one, Två, takes over. Without a
    // selection, none is made.
    const Case cases[] = {
        {"selected, in the middle", 1, 1, u"Ett"_s},
        {"selected, first", 0, 0, u"Två"_s},
        {"another one selected", 2, 1, u"Två"_s},
        {"nothing selected", 0, std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        seedCampaigns({titledCampaign(u"Ett"_s), titledCampaign(u"Två"_s), titledCampaign(u"Tre"_s)});
        seedSelection(c.selectedBefore ? std::optional<QUuid>(campaign(*c.selectedBefore).id) : std::nullopt);

        m_store->deleteCampaign(campaign(c.deleted).id);

        EXPECT_EQ(m_store->campaigns().size(), 2);
        const auto selected = m_store->selectedCampaign();
        EXPECT_EQ(selected ? std::optional<QString>(selected->title) : std::nullopt, c.selectedAfter);
        EXPECT_TRUE(savedAtOnce());
        // Lets the save of this case go by, so the next case has to ask for its own.
        m_clock.advance(0);
    }
}

TEST_F(CampaignLifecycleTest, DeletingTheOnlyCampaignLeavesANewSelectedDraft)
{
    // The list is never left empty by this deletion: a numbered draft takes the place of the last
    // campaign and is selected.
    const QUuid id = addCampaign(titledCampaign(u"Ensam"_s));
    m_store->deleteCampaign(id);

    ASSERT_EQ(m_store->campaigns().size(), 1);
    EXPECT_EQ(campaign(0).title, u"Nytt utskick 1"_s);
    EXPECT_EQ(campaign(0).status, CampaignStatus::draft);
    EXPECT_EQ(m_store->selectedCampaignID(), campaign(0).id);
    EXPECT_TRUE(savedAtOnce());
}

TEST_F(CampaignLifecycleTest, AttachmentFilesSharedWithADuplicateGoOnlyWithTheLastCampaign)
{
    Campaign source = titledCampaign(u"Vår"_s);
    const AttachmentRecord own = storedAttachment(u"own.pdf"_s);
    source.attachments = {own};
    const QUuid sourceID = addCampaign(source);
    // A third campaign without the file. It keeps the list from running empty, which would add a
    // new draft and upset the comparison of titles at the end.
    addCampaign(titledCampaign(u"Annan"_s));
    m_store->duplicateCampaign(sourceID);
    const QUuid copyID = campaign(0).id;

    // The copy still refers to the same path, so the file must outlive its first owner.
    m_store->deleteCampaign(sourceID);
    EXPECT_TRUE(QFile::exists(own.storedPath));

    m_store->deleteCampaign(copyID);
    EXPECT_FALSE(QFile::exists(own.storedPath));
    EXPECT_EQ(titles(), QStringList{u"Annan"_s});
}

TEST_F(CampaignLifecycleTest, ResettingTheStarterExampleRestoresItsContentUnderItsOwnIdAndSaves)
{
    // Built from default language, default style and the same clock as the store, so its content
    // can be compared with what the reset produces.
    const Campaign pristine = Campaign::makeStarterExample(
        CampaignLanguage::defaultCode(CampaignLanguage::preferredLanguages()),
        MailTextStyle::defaultStyle(*SettingsStore::inMemory()), m_clock.now(), LocalizationBundle::main());
    Campaign edited = pristine;
    // Differs from the clock's time, so a reset that made a wholly new campaign would show up in
    // createdAt.
    edited.createdAt = Timestamp(100);
    edited.subjectTemplate = u"Ändrad"_s;
    edited.recipients = {triedRecipient(u"real@c.se"_s, RecipientStatus::sentViaMail, u"tidigare"_s)};
    addCampaign(titledCampaign(u"Annan"_s));
    const QUuid id = addCampaign(edited);

    m_store->resetStarterCampaign(id);

    const Campaign &reset = campaign(1);
    EXPECT_EQ(reset.id, id);
    EXPECT_EQ(reset.createdAt, Timestamp(100));
    EXPECT_EQ(reset.updatedAt, m_clock.now());
    EXPECT_EQ(reset.subjectTemplate, pristine.subjectTemplate);
    EXPECT_EQ(reset.bodyRTF, pristine.bodyRTF);
    ASSERT_EQ(reset.recipients.size(), pristine.recipients.size());
    // The real, already mailed recipient is gone and the example's sample is back.
    EXPECT_EQ(reset.recipients[0].status, RecipientStatus::sample);
    EXPECT_EQ(reset.isStarterExample, std::optional<bool>(true));
    EXPECT_EQ(m_store->selectedCampaignID(), id);
    EXPECT_TRUE(savedAtOnce());

    m_clock.advance(0);
    m_store->resetStarterCampaign(id);
    EXPECT_TRUE(savedAtOnce()) << "saved again though nothing was edited";
}

TEST_F(CampaignLifecycleTest, ASlotSeesTheSelectionAlreadyMovedWhenADeletionIsAnnounced)
{
    const QUuid first = addCampaign(titledCampaign(u"Ett"_s));
    const QUuid second = addCampaign(titledCampaign(u"Två"_s));
    seedSelection(first);
    std::optional<QString> seen;
    // Declared after the variable the slot writes to and so destroyed before it, which ends the
    // connection while that variable still exists.
    QObject context;
    QObject::connect(m_store.get(), &CampaignStore::campaignsChanged, &context, [&] {
        const auto selected = m_store->selectedCampaign();
        // The dash tells a slot that ran without finding a selection from one that never ran,
        // which leaves the optional empty.
        seen = selected ? selected->title : u"-"_s;
    });

    m_store->deleteCampaign(first);

    EXPECT_EQ(seen, u"Två"_s);
    EXPECT_EQ(m_store->selectedCampaignID(), second);
}
