/*
 * Checks when a campaign title being typed reaches the store. The draft takes the stored title on
 * load(), edit() replaces its text and starts the wait for a pause, and a write follows from the
 * pause, from commit() or from destroying the draft. The cases move a manual clock and read the
 * title back from the store, some also counting its change signals.
 */
#include "views/workspace/CampaignTitleDraft.h"
#include "support/DocumentFixture.h"
#include "support/RecordBuilders.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

class CampaignTitleDraftTest : public DocumentFixture
{
protected:
    CampaignTitleDraftTest()
    {
        // Time now moves only through advance(), so the pauses below are exact.
        m_clock.setAutoAdvance(false);
        m_id = addCampaign(titledCampaign(u"Vårbrev"_s));
        draft = std::make_unique<CampaignTitleDraft>(document(m_id), m_clock);
        draft->load();
    }

    // Each key a tenth of a second after the last.
    void type(const QString &text)
    {
        // edit() takes the whole text and not a single key, so the string grows by one character
        // for each call.
        QString typed = draft->text();
        for (const QChar c : text) {
            typed.append(c);
            draft->edit(typed);
            m_clock.advance(0.1);
        }
    }

    QString storedTitle() const { return m_store->boundCampaign(m_id).title; }

    QUuid m_id;
    // Destroying the draft can write to the store, so it matters that this member goes before the
    // inherited store and clock.
    std::unique_ptr<CampaignTitleDraft> draft;
};

TEST_F(CampaignTitleDraftTest, APauseInTypingWritesTheTitleOnce)
{
    QSignalSpy changes(m_store.get(), &CampaignStore::campaignsChanged);
    type(u" i maj"_s);
    EXPECT_EQ(storedTitle(), u"Vårbrev"_s) << "the last key was a tenth of a second ago";

    // Type() already moved 0.1 s past the last key, so this makes 0.22 s in all: enough for the
    // write, while 0.1 s was not.
    m_clock.advance(0.12);
    EXPECT_EQ(storedTitle(), u"Vårbrev i maj"_s);
    EXPECT_EQ(changes.size(), 1);
    m_clock.advance(5);
    EXPECT_EQ(changes.size(), 1);
}

TEST_F(CampaignTitleDraftTest, ContinuousTypingWritesNothingUntilItPauses)
{
    QSignalSpy changes(m_store.get(), &CampaignStore::campaignsChanged);
    // These 28 characters take 2.8 s, far longer than the pause that triggers a write, so each key
    // must restart the wait.
    type(u" – nyhetsbrev för hela våren"_s);
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_TRUE(draft->hasPendingCommit());
}

TEST_F(CampaignTitleDraftTest, ReturnOrLeavingWritesAtOnceAndTheTimerIsGone)
{
    // The destroying round comes last because it leaves no draft to edit. The bool is appended as
    // 0 or 1, giving "Höstbrev0" and "Höstbrev1", so the second check cannot pass on the first
    // round's title.
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "the workspace goes away" : "Return");
        draft->edit(u"Höstbrev"_s + QString::number(destroy));
        if (destroy)
            draft.reset();
        else
            draft->commit();
        EXPECT_EQ(storedTitle(), u"Höstbrev"_s + QString::number(destroy));
        if (draft) {
            EXPECT_FALSE(draft->hasPendingCommit());
        }
    }
}

TEST_F(CampaignTitleDraftTest, AnUnchangedOrUntrimmedDraftIsWrittenAsTyped)
{
    QSignalSpy changes(m_store.get(), &CampaignStore::campaignsChanged);
    draft->edit(u"Vårbrev"_s);
    m_clock.advance(1);
    EXPECT_TRUE(changes.isEmpty()) << "the same title writes nothing";

    draft->edit(u"  Vårbrev "_s);
    draft->commit();
    EXPECT_EQ(storedTitle(), u"  Vårbrev "_s);
}

TEST_F(CampaignTitleDraftTest, ATitleChangedElsewhereReplacesTheDraftOnlyWhileTheFieldIsNotFocused)
{
    m_store->updateCampaign(m_id, [](Campaign &c) { c.title = u"Sommarbrev"_s; });
    // The argument says whether the field has focus, and the result whether the draft's text was
    // replaced.
    EXPECT_FALSE(draft->storedTitleChanged(true));
    EXPECT_EQ(draft->text(), u"Vårbrev"_s) << "the user is typing";

    m_store->updateCampaign(m_id, [](Campaign &c) { c.title = u"Julbrev"_s; });
    EXPECT_TRUE(draft->storedTitleChanged(false));
    EXPECT_EQ(draft->text(), u"Julbrev"_s);
}

TEST_F(CampaignTitleDraftTest, AnotherChangeOfTheCampaignKeepsADraftWaitingForItsPause)
{
    draft->edit(u"Vårbrev 2"_s);
    m_store->updateCampaign(m_id, [](Campaign &c) { c.subjectTemplate = u"Hej"_s; });
    // Without focus the draft could be replaced, but the stored title is still "Vårbrev", so the
    // waiting text is kept and written after its pause.
    EXPECT_FALSE(draft->storedTitleChanged(false));
    EXPECT_EQ(draft->text(), u"Vårbrev 2"_s);
    m_clock.advance(0.22);
    EXPECT_EQ(storedTitle(), u"Vårbrev 2"_s);
}

} // namespace
