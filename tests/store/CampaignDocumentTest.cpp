/*
 * Checks how a CampaignDocument follows one campaign in the store and writes edits back to it.
 * Store operations run first, and the parts named by the document's changed signal are then
 * compared with what the operation touched. In the other direction, holders register callbacks for
 * edits not yet handed over, and commit asks them and gathers their edits into a single store
 * write. Several tests run more than one operation, clearing the recorded announcements in between
 * where each step is judged alone.
 */
#include "store/CampaignDocument.h"
#include "support/DocumentFixture.h"
#include "support/RecordBuilders.h"

#include <QSignalSpy>

#include <functional>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

// Two campaigns in a store; the document is the first one's. Every signal the document emits is
// kept, as the parts it named.
class CampaignDocumentTest : public DocumentFixture
{
protected:
    // Both campaigns are added before the signal is connected, so m_announced starts empty. The
    // tests depend on document(m_id) giving the same document at each call, since the connection
    // is made to that one.
    CampaignDocumentTest()
    {
        Campaign shown = titledCampaign(u"Vår"_s);
        shown.subjectTemplate = u"Hej"_s;
        shown.recipients = {recipient(u"ada@kund.example"_s)};
        m_id = addCampaign(shown);
        m_other = addCampaign(titledCampaign(u"Höst"_s));
        QObject::connect(&document(m_id), &CampaignDocument::changed, &document(m_id),
                         [this](CampaignParts parts) { m_announced.append(parts); });
    }

    CampaignDocument &shown() { return document(m_id); }
    // Reads from the store and not through the document, so a check on it shows what was really
    // written.
    Campaign stored() const { return m_store->boundCampaign(m_id); }

    QUuid m_id;
    QUuid m_other;
    QList<CampaignParts> m_announced;
};

// The cases share one store and build on each other. Each expects only the difference from the
// state the previous case left, and none of them starts from a fresh campaign.
TEST_F(CampaignDocumentTest, AStoreOperationOnItsCampaignIsAnnouncedOnceWithThePartsItChanged)
{
    struct Case
    {
        const char *name;
        std::function<void(CampaignStore &, const QUuid &)> operation;
        CampaignParts expected;
    };
    // Turns a plain mutation into a store operation that goes through updateCampaign. The mutation
    // is captured by copy because the returned lambda outlives the parameter.
    const auto edit = [](std::function<void(Campaign &)> mutation) {
        return [mutation](CampaignStore &store, const QUuid &id) { store.updateCampaign(id, mutation); };
    };
    const QList<Case> cases{
        {"title", edit([](Campaign &c) { c.title = u"Vår i maj"_s; }), CampaignPart::title},
        // New content withdraws the senders' test mails.
        {"typed subject", [](CampaignStore &s, const QUuid &id) { s.updateSubject(u"Hej då"_s, id, id); },
         CampaignParts(CampaignPart::message) | CampaignPart::senders},
        {"step", edit([](Campaign &c) { c.step = CampaignStep::review; }), CampaignPart::step},
        {"a run's recipient", edit([](Campaign &c) { c.recipients[0].status = RecipientStatus::preparing; }),
         CampaignPart::recipients},
        {"sender plan", [](CampaignStore &s, const QUuid &id) { s.setSingleSender(id, u"anna@work.example"_s); },
         CampaignPart::senders},
        {"attachment", edit([](Campaign &c) { c.attachments.append(attachment(u"/a.pdf"_s)); }),
         CampaignPart::attachments},
        {"delivery log", edit([](Campaign &c) { c.deliveryLog = QList<DeliveryLogEntry>{DeliveryLogEntry()}; }),
         CampaignPart::run},
        {"status and schedule", edit([](Campaign &c) {
             c.status = CampaignStatus::scheduled;
             c.schedule = CampaignSchedule();
         }),
         CampaignParts(CampaignPart::status) | CampaignPart::schedule},
        {"the edit stamp alone", edit([](Campaign &c) { c.updatedAt = Timestamp(5); }), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_announced.clear();
        c.operation(*m_store, m_id);
        // An empty set of parts is false here and means that no signal may come at all, which is
        // not the same as one signal naming nothing.
        if (c.expected)
            EXPECT_EQ(m_announced, QList<CampaignParts>{c.expected});
        else
            EXPECT_TRUE(m_announced.isEmpty());
    }
}

// A run's outcome is announced as the store says it, without comparing the campaigns; what the
// document let go of for it counts as changed at the next comparison, never as unchanged.
TEST_F(CampaignDocumentTest, ARecipientsOutcomeIsAnnouncedAsItsRecipientsAndRunAndForgottenAfter)
{
    const QUuid ada = stored().recipients.at(0).id;
    m_store->updateRecipientOutcome(m_id, ada, [](Campaign &c) {
        c.recipients[0].status = RecipientStatus::sentViaMail;
        return true;
    });
    // Both parts are named although the mutation touched only the recipient's status, as the
    // announcement does not come from a comparison.
    EXPECT_EQ(m_announced, QList<CampaignParts>{CampaignParts(CampaignPart::recipients) | CampaignPart::run});

    m_announced.clear();
    // Only the title changes here, but the document has nothing to compare recipients and run
    // with, so it names them once more.
    m_store->updateCampaign(m_id, [](Campaign &c) { c.title = u"Vår i maj"_s; });
    EXPECT_EQ(m_announced,
              QList<CampaignParts>{CampaignParts(CampaignPart::title) | CampaignPart::recipients | CampaignPart::run});

    m_announced.clear();
    // The previous comparison gave the document a full state again, so this title change is
    // announced alone.
    m_store->updateCampaign(m_id, [](Campaign &c) { c.title = u"Vår i juni"_s; });
    EXPECT_EQ(m_announced, QList<CampaignParts>{CampaignPart::title});
}

TEST_F(CampaignDocumentTest, AnotherCampaignChangingAnnouncesOnlyThatAndTheSelectionNothing)
{
    // The selection is not part of what a document follows, even when it moves to another
    // campaign.
    m_store->setSelectedCampaignID(m_other);
    EXPECT_TRUE(m_announced.isEmpty());

    m_store->updateCampaign(m_other, [](Campaign &c) { c.recipients.append(recipient(u"bo@kund.example"_s)); });
    m_store->updateSubject(u"Annat"_s, m_other, m_other);
    m_store->duplicateCampaign(m_other);
    // Without this the loop below would pass on an empty list and prove nothing.
    ASSERT_FALSE(m_announced.isEmpty());
    for (const CampaignParts parts : m_announced)
        EXPECT_EQ(parts, CampaignParts(CampaignPart::otherCampaigns));
    // The document's list of campaigns takes in the copy: the two from the setup plus one.
    EXPECT_EQ(shown().campaigns().size(), 3);
}

TEST_F(CampaignDocumentTest, TheSharedListsAndTheCampaignLeavingAreAnnouncedToo)
{
    m_store->contactRegister().createContactList(u"Kunder"_s);
    m_store->suppression().add({u"ada@kund.example"_s}, SuppressionReason::manual);
    m_store->deleteCampaign(m_id);
    // A lower bound, since an operation may announce more than once. For the same reason the first
    // two entries are only tested for containing their part, while the last must be exactly the
    // removal.
    ASSERT_GE(m_announced.size(), 3);
    EXPECT_TRUE(m_announced[0] & CampaignPart::contactLists);
    EXPECT_TRUE(m_announced[1] & CampaignPart::suppressionList);
    EXPECT_EQ(m_announced.last(), CampaignParts(CampaignPart::removed));
    EXPECT_FALSE(shown().exists());
}

TEST_F(CampaignDocumentTest, ACommitGathersEveryPendingEditIntoOneWrite)
{
    // Plain objects that serve as the holders of pending edits. They live until the test ends, so
    // all three are still there when commit asks.
    QObject subjectField;
    QObject titleField;
    QObject bodyEditor;
    shown().addPendingEdits(&subjectField, [this] { shown().setSubject(m_id, u"Hej {{Förnamn}}"_s); });
    shown().addPendingEdits(&titleField, [this] { shown().setTitle(u"Vår i maj"_s); });
    shown().addPendingEdits(&bodyEditor, [this] { shown().setBody(m_id, "{\\rtf1 Text}"); });
    QSignalSpy writes(m_store.get(), &CampaignStore::changed);

    shown().commit();

    // Three edits, one store signal. Written one by one they would have given three, each with its
    // own announcement.
    EXPECT_EQ(writes.size(), 1);
    EXPECT_EQ(stored().subjectTemplate, u"Hej {{Förnamn}}"_s);
    EXPECT_EQ(stored().title, u"Vår i maj"_s);
    EXPECT_EQ(stored().bodyRTF, QByteArray("{\\rtf1 Text}"));
    // Committed edits count as typing, so their save waits for the pause.
    EXPECT_EQ(takeSaveRequest(), Saving::afterTypingPause);
    // Subject and body both fall under message. The senders part comes along because new content
    // withdraws their test mails.
    EXPECT_EQ(m_announced,
              QList<CampaignParts>{CampaignParts(CampaignPart::title) | CampaignPart::message | CampaignPart::senders});
}

TEST_F(CampaignDocumentTest, ACommitWithNothingPendingWritesNothing)
{
    QObject field;
    // Counts how often the holder is asked. Two commits give 2, so a commit does not use up the
    // registration.
    int asked = 0;
    // A field hands over what it holds even when it is what is stored already.
    shown().addPendingEdits(&field, [&] {
        ++asked;
        // "Hej" here and "Vår" below are the values the fixture stored, so handing them over
        // changes nothing and neither a signal nor a save may follow.
        shown().setSubject(m_id, u"Hej"_s);
        shown().setTitle(u"Vår"_s);
    });
    QSignalSpy writes(m_store.get(), &CampaignStore::changed);

    shown().commit();
    shown().commit();

    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(writes.isEmpty());
    EXPECT_EQ(takeSaveRequest(), Saving::none);
}

TEST_F(CampaignDocumentTest, AHolderThatWentAwayIsNoLongerAskedAndEditsOutsideACommitWriteAtOnce)
{
    int asked = 0;
    {
        // Destroyed at the end of this inner block, and its registration has to end with it. A
        // callback kept longer could reach into an object that no longer exists.
        QObject field;
        shown().addPendingEdits(&field, [&] { ++asked; });
    }
    shown().commit();
    EXPECT_EQ(asked, 0);

    // No commit is under way, so the edit goes straight to the store without waiting to be
    // gathered.
    shown().setSubject(m_id, u"Direkt"_s);
    EXPECT_EQ(stored().subjectTemplate, u"Direkt"_s);
    EXPECT_EQ(m_announced, QList<CampaignParts>{CampaignParts(CampaignPart::message) | CampaignPart::senders});
}

TEST_F(CampaignDocumentTest, WritesToACampaignThatLeftTheStoreAreDropped)
{
    QObject field;
    shown().addPendingEdits(&field, [this] { shown().setTitle(u"Borta"_s); });
    m_store->deleteCampaign(m_id);
    // Counted after the deletion, so a write that put the campaign back would show as one too
    // many.
    const qsizetype campaigns = m_store->campaigns().size();

    // Covers both ways in: an edit a holder still had pending, and below it a direct write.
    shown().commit();
    shown().setSubject(m_id, u"Borta"_s);

    EXPECT_EQ(m_store->campaigns().size(), campaigns);
    for (const Campaign &campaign : m_store->campaigns())
        EXPECT_NE(campaign.title, u"Borta"_s);
}

} // namespace
