/*
 * Checks how the store handles attachment files: copying them in, removing them, copying them
 * again for a resend and staying inside its own folder. The tests place user files and stored
 * files in separate folders under one temporary directory, call the store, then compare the
 * campaign's records with what is on disk. Two rules recur: a failed operation leaves no new file
 * behind, and a file goes only when no other record refers to its path. Tests that loop over cases
 * make a new store for each, so campaign(0) is the campaign of the current case.
 */
#include "model/DeliveryRecovery.h"
#include "store/AttachmentFileError.h"
#include "store/AttachmentFolder.h"
#include "support/RecordBuilders.h"
#include "support/StoreFixture.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

// Adds file helpers to StoreFixture: one folder plays the user's own files, the other is the
// store's attachments folder.
class AttachmentsTest : public StoreFixture
{
protected:
    QString attachmentsDir() const { return m_store->paths().attachmentsDirectory; }
    // A file outside the store, the user's original.
    QString userFile(const QString &name, const QByteArray &bytes)
    {
        QDir(m_dir.path()).mkpath(u"user"_s);
        const QString path = m_dir.filePath(u"user/"_s + name);
        writeFile(path, bytes);
        return path;
    }
    // A file already in the attachments folder.
    QString storedFile(const QString &name, const QByteArray &bytes = "data")
    {
        QDir().mkpath(attachmentsDir());
        const QString path = QDir(attachmentsDir()).filePath(name);
        writeFile(path, bytes);
        return path;
    }
    // System is included so that broken links and other special entries are listed too; a leftover
    // of that kind would otherwise go unseen.
    QStringList storedNames() const { return QDir(attachmentsDir()).entryList(QDir::Files | QDir::System); }
    // Works on a copy of the campaign and replaces its deliveryMessages with a single message,
    // under the key "A", that holds the record. The campaign's own attachments are left as they
    // are.
    static Campaign withSnapshot(Campaign campaign, const AttachmentRecord &record)
    {
        DeliveryMessageSnapshot snapshot;
        snapshot.attachments = {record};
        campaign.deliveryMessages = QMap<QString, DeliveryMessageSnapshot>{{u"A"_s, snapshot}};
        return campaign;
    }
};

// Upper-case hexadecimal only, then optionally a dot and whatever follows. A name that ends in the
// bare dot matches too, which the resend copies rely on.
const QRegularExpression uuidName(u"^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}(\\..*)?$"_s);

} // namespace

TEST_F(AttachmentsTest, AddingCopiesEachFileUnderANewNameAndResetsTheCampaign)
{
    Campaign draft;
    // Ready, tested and scheduled: the state that adding a file has to undo, since what was tested
    // and scheduled is no longer what would be sent.
    draft.status = CampaignStatus::ready;
    draft.testSentAt = Timestamp(5);
    draft.schedule = CampaignSchedule{};
    const QUuid id = addCampaign(draft);
    const QString withExtension = userFile(u"Offert 2024.pdf"_s, "%PDF-123");
    const QString bare = userFile(u"README"_s, "hi");

    m_store->addAttachments(id, {withExtension, bare});

    const QList<AttachmentRecord> &added = campaign(0).attachments;
    ASSERT_EQ(added.size(), 2);
    struct Expected
    {
        QString displayName;
        QString suffix;
        qint64 byteCount;
        QByteArray bytes;
    };
    // Byte counts are those of the contents written above: "%PDF-123" has 8 bytes and "hi" has 2.
    const Expected expected[] = {{u"Offert 2024.pdf"_s, u".pdf"_s, 8, "%PDF-123"}, {u"README"_s, QString(), 2, "hi"}};
    for (qsizetype i = 0; i < added.size(); ++i) {
        SCOPED_TRACE(i);
        const QFileInfo stored(added[i].storedPath);
        EXPECT_EQ(added[i].displayName, expected[i].displayName);
        EXPECT_EQ(added[i].byteCount, expected[i].byteCount);
        EXPECT_EQ(stored.absolutePath(), QFileInfo(attachmentsDir()).absoluteFilePath());
        EXPECT_TRUE(uuidName.match(stored.fileName()).hasMatch()) << stored.fileName().toStdString();
        EXPECT_EQ(stored.fileName().endsWith(expected[i].suffix), true);
        // Needed beside the check above, because any name ends with an empty suffix: this one
        // makes sure that the copy of README has no dot at all.
        EXPECT_EQ(stored.fileName().contains(u'.'), !expected[i].suffix.isEmpty());
        EXPECT_EQ(readFile(added[i].storedPath), expected[i].bytes);
    }
    EXPECT_EQ(campaign(0).status, CampaignStatus::draft);
    EXPECT_FALSE(campaign(0).testSentAt);
    EXPECT_EQ(campaign(0).senderTestDates, (QMap<QString, Timestamp>()));
    // The schedule is kept but marked as needing attention, not dropped.
    EXPECT_EQ(campaign(0).schedule->state, CampaignScheduleState::needsAttention);
    EXPECT_EQ(campaign(0).updatedAt, m_clock.now());
    EXPECT_TRUE(QFile::exists(withExtension)); // copied, not moved
    EXPECT_TRUE(saveRequested());
}

TEST_F(AttachmentsTest, AddingIsAllOrNothingWhenAnyFileIsNotAReadableRegularFileOfAnAttachmentsSize)
{
    using Kind = AttachmentFileError::Kind;
    struct Case
    {
        const char *name;
        QString failing;
        Kind kind;
    };
    // The folder and the device both exist, so checking for existence would not be enough to
    // refuse them.
    QDir(m_dir.path()).mkpath(u"folder"_s);
    // Sparse: refused by its size before a byte of it is read.
    const QString large = userFile(u"film.mov"_s, "x");
    // One byte over the limit, the smallest size that must be refused.
    ASSERT_TRUE(QFile::resize(large, maxAttachmentBytes + 1));
    const Case cases[] = {
        {"missing", m_dir.filePath(u"nowhere.txt"_s), Kind::unreadable},
        {"folder", m_dir.filePath(u"folder"_s), Kind::unreadable},
        {"device", u"/dev/null"_s, Kind::unreadable},
        {"larger than mail servers take", large, Kind::tooLarge},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new store over the same directory, so the campaign added below is again at index 0.
        m_store = makeStore();
        Campaign before;
        before.attachments = {attachment(storedFile(u"kept.txt"_s))};
        const QUuid id = addCampaign(before);
        // The failing file stands in the middle: the first one is good and may already have been
        // copied when the error comes, and that copy must be gone afterwards.
        const QStringList files{userFile(u"first.txt"_s, "1"), c.failing, userFile(u"third.txt"_s, "3")};

        try {
            m_store->addAttachments(id, files);
            ADD_FAILURE() << "no error";
        } catch (const AttachmentFileError &error) {
            EXPECT_EQ(error.kind(), c.kind);
            // The error carries the bare name of the user's file, so "/dev/null" is reported as
            // "null".
            EXPECT_EQ(error.fileName(), QFileInfo(c.failing).fileName());
        }
        EXPECT_EQ(campaign(0), before);
        // The file the campaign had before must survive the cleanup, and neither first.txt nor
        // third.txt may leave a copy.
        EXPECT_EQ(storedNames(), QStringList{u"kept.txt"_s});
        EXPECT_FALSE(saveRequested());
    }
    EXPECT_EQ(AttachmentFileError(Kind::tooLarge, u"film.mov"_s).description(),
              u"Filen film.mov är större än 25 MB och kan inte bifogas."_s);
}

TEST_F(AttachmentsTest, RemovingDeletesTheFileOnlyWhenNothingElseRefersToIt)
{
    // Where a second reference to the file may sit: in another campaign's attachments, in a
    // message snapshot of this or another campaign, or in a second record of the same campaign.
    enum class Other { none, duplicatedCampaign, ownSnapshot, otherSnapshot, ownSecondRecord };
    struct Case
    {
        const char *name;
        Other other;
        bool fileRemains;
    };
    const Case cases[] = {
        {"unused", Other::none, false},
        {"shared with a duplicated campaign", Other::duplicatedCampaign, true},
        {"in this campaign's message snapshot", Other::ownSnapshot, true},
        {"in another campaign's resend snapshot", Other::otherSnapshot, true},
        {"in a second record of this campaign", Other::ownSecondRecord, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_store = makeStore();
        // Written anew for each case, since the first case ends with this file deleted.
        const QString path = storedFile(u"11111111-1111-1111-1111-111111111111.pdf"_s);
        const AttachmentRecord removed = attachment(path);
        Campaign campaign;
        // The second attachment is a bystander: its record and its file must be there after the
        // removal.
        campaign.attachments = {removed, attachment(storedFile(u"other.txt"_s))};
        if (c.other == Other::ownSnapshot)
            campaign = withSnapshot(campaign, removed);
        // Same path but a record of its own, so removing by id takes the first record and leaves
        // this one, which keeps the file in use.
        if (c.other == Other::ownSecondRecord)
            campaign.attachments.append(attachment(path));
        const QUuid id = addCampaign(campaign);
        Campaign other;
        if (c.other == Other::duplicatedCampaign)
            other.attachments = {removed};
        if (c.other == Other::otherSnapshot)
            other = withSnapshot(other, attachment(path));
        // Added in each case, empty when it plays no part, and after the campaign under test,
        // which therefore stays at index 0.
        addCampaign(other);

        m_store->removeAttachment(removed.id, id);

        EXPECT_EQ(QFile::exists(path), c.fileRemains);
        EXPECT_FALSE(std::any_of(this->campaign(0).attachments.cbegin(), this->campaign(0).attachments.cend(),
                                 [&](const AttachmentRecord &r) { return r.id == removed.id; }));
        EXPECT_EQ(this->campaign(0).attachments.first().displayName, u"other.txt"_s);
        EXPECT_TRUE(QFile::exists(QDir(attachmentsDir()).filePath(u"other.txt"_s)));
        // A save is due whether or not the file was deleted, because the record is gone in either
        // case.
        EXPECT_TRUE(saveRequested());
    }
}

TEST_F(AttachmentsTest, RemovingAnUnknownAttachmentOrCampaignChangesAndSavesNothing)
{
    Campaign campaign;
    campaign.status = CampaignStatus::ready;
    campaign.attachments = {attachment(storedFile(u"a.txt"_s))};
    const QUuid id = addCampaign(campaign);

    // Two ways to miss: an unknown attachment in a known campaign, then a known attachment under
    // an unknown campaign. In the second the file must stay although its record's id is right.
    m_store->removeAttachment(QUuid::createUuid(), id);
    m_store->removeAttachment(campaign.attachments.first().id, QUuid::createUuid());

    EXPECT_EQ(this->campaign(0), campaign);
    EXPECT_FALSE(saveRequested());
    EXPECT_TRUE(QFile::exists(campaign.attachments.first().storedPath));
}

TEST_F(AttachmentsTest, AStoredPathOutsideTheFolderIsNeverReadNorDeleted)
{
    // The data file can be edited by hand: its paths are not trusted.
    const QString outside = userFile(u"secret.txt"_s, "secret");
    QDir().mkpath(attachmentsDir());
    // The link itself lies inside the folder, so looking at its path alone would not show that it
    // leads out.
    const QString link = QDir(attachmentsDir()).filePath(u"link.txt"_s);
    ASSERT_TRUE(QFile::link(outside, link));
    struct Case
    {
        const char *name;
        QString storedPath;
    };
    // The dot-dot path begins with the folder's own path, so comparing beginnings would take it
    // for a file inside.
    const Case cases[] = {
        {"absolute path outside", outside},
        {"dot-dot out of the folder", attachmentsDir() + u"/../user/secret.txt"_s},
        {"symbolic link inside pointing out", link},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_store = makeStore();
        Campaign campaign;
        campaign.attachments = {attachment(c.storedPath)};
        const QUuid id = addCampaign(campaign);

        // Tries the three ways a stored path reaches the disk: reading it for a copy, deleting it
        // directly and deleting it along with its record. The last goes at the end because it
        // takes the record away.
        EXPECT_THROW(m_store->copyAttachmentsForResend(campaign.attachments), DeliveryRecoveryError);
        m_store->removeAttachmentFileIfUnused(c.storedPath);
        m_store->removeAttachment(campaign.attachments.first().id, id);

        // The record can still be removed; it is only the file behind it that is left alone.
        EXPECT_TRUE(this->campaign(0).attachments.isEmpty());
        EXPECT_EQ(readFile(outside), "secret");
        // The link stays as well: neither it nor its target is deleted.
        EXPECT_EQ(storedNames(), QStringList{u"link.txt"_s});
    }
}

TEST_F(AttachmentsTest, CopyingForAResendMakesNewFilesKeyedByTheOldPath)
{
    const QString pdf = storedFile(u"AAAAAAAA-AAAA-AAAA-AAAA-AAAAAAAAAAAA.pdf"_s, "pdf");
    const QString bare = storedFile(u"BBBBBBBB-BBBB-BBBB-BBBB-BBBBBBBBBBBB"_s, "bare");
    const QList<AttachmentRecord> records{attachment(pdf), attachment(bare)};

    const QMap<QString, AttachmentRecord> copies = m_store->copyAttachmentsForResend(records);

    // QMap returns its keys sorted. The names starting with A and B keep that order the same as
    // that of the records, so the list can be compared directly.
    ASSERT_EQ(copies.keys(), (QStringList{pdf, bare}));
    struct Expected
    {
        QString old;
        QString suffix;
        QByteArray bytes;
    };
    // A resend copy of a file without an extension ends in a bare dot, unlike a copy made by
    // addAttachments, which has no dot.
    const Expected expected[] = {{pdf, u".pdf"_s, "pdf"}, {bare, u"."_s, "bare"}};
    for (qsizetype i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const AttachmentRecord &copy = copies[expected[i].old];
        // The copy is a record of its own, with a new id and path, so it can be removed without
        // touching the original. The name shown and the size carry over.
        EXPECT_NE(copy.id, records[i].id);
        EXPECT_EQ(copy.displayName, records[i].displayName);
        EXPECT_EQ(copy.byteCount, records[i].byteCount);
        EXPECT_NE(copy.storedPath, expected[i].old);
        EXPECT_TRUE(copy.storedPath.endsWith(expected[i].suffix));
        EXPECT_TRUE(uuidName.match(QFileInfo(copy.storedPath).fileName()).hasMatch());
        EXPECT_EQ(readFile(copy.storedPath), expected[i].bytes);
    }
}

TEST_F(AttachmentsTest, CopyingForAResendWithAMissingFileThrowsAndLeavesNoNewFile)
{
    // The first record can be copied and the second cannot, so a copy already made has to be taken
    // back.
    const QString present = storedFile(u"present.txt"_s);
    const QList<AttachmentRecord> records{attachment(present),
                                          attachment(QDir(attachmentsDir()).filePath(u"gone.txt"_s))};

    try {
        m_store->copyAttachmentsForResend(records);
        ADD_FAILURE() << "no error";
    } catch (const DeliveryRecoveryError &error) {
        EXPECT_EQ(error.kind(), DeliveryRecoveryError::Kind::missingAttachment);
    }
    // Only the original is left, which shows both that no copy remains and that the cleanup did
    // not take the source.
    EXPECT_EQ(storedNames(), QStringList{u"present.txt"_s});
}

// Uses TEST and not the fixture, because allAttachmentRecords works on the campaign alone; the
// paths need not exist on disk.
TEST(AttachmentRecordsTest, ACampaignsRecordsAreItsOwnThenItsSnapshotsWithoutRepeatedPaths)
{
    const AttachmentRecord own{QUuid::createUuid(), u"a"_s, u"/x/a"_s, 1};
    // Differs from own in id and name but shares its path. As the path decides, this one is
    // dropped and the campaign's own record is kept.
    const AttachmentRecord sameAsOwn{QUuid::createUuid(), u"a2"_s, u"/x/a"_s, 1};
    const AttachmentRecord snapshotOnly{QUuid::createUuid(), u"b"_s, u"/x/b"_s, 1};
    Campaign campaign;
    campaign.attachments = {own};
    DeliveryMessageSnapshot snapshot;
    snapshot.attachments = {sameAsOwn, snapshotOnly};
    campaign.deliveryMessages = QMap<QString, DeliveryMessageSnapshot>{{u"R"_s, snapshot}};

    // Three records go in and two come out: "/x/a" once, from the campaign itself, then "/x/b"
    // from the snapshot.
    EXPECT_EQ(allAttachmentRecords(campaign), (QList<AttachmentRecord>{own, snapshotOnly}));
}
