/*
 * Checks that ReviewPreviewRefresher brings the preview model up to date when the campaign
 * document or the mail service reports a change. Changes have no effect until a first computation
 * was asked for, through the model's refreshPreview() or through prepare(). A small campaign is
 * computed within the changing call, so results can be checked right after it; a large one is
 * worked out on another thread and arrives with previewRecomputed.
 */
#include "ReviewTestSupport.h"

#include "foundation/Localization.h"
#include "foundation/SettingsStore.h"
#include "platform/Announcer.h"
#include "platform/Clock.h"
#include "store/CampaignDocument.h"
#include "store/CampaignStore.h"
#include "views/review/ReviewPreviewRefresher.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

// The preview over a campaign of a real store, refreshed by its document's and the service's
// change signals.
class ReviewPreviewRefresherTest : public ::testing::Test
{
protected:
    ReviewPreviewRefresherTest()
        : store(folder.path(), SettingsStore::inMemory(), clock, LocalizationBundle::main())
        , mail(mailClient.seams(), SettingsStore::inMemory(), closingsOnly())
    {}

    // A campaign sending from Anna to Ada, made first in the store.
    static QUuid addCampaign(CampaignStore &store)
    {
        store.createCampaign();
        const QUuid id = store.campaigns().constFirst().id;
        store.updateCampaign(id, [](Campaign &c) {
            // Copied field by field, so the campaign keeps the id the store gave it, which the
            // document uses to find it.
            const Campaign filled = campaignWith({anna}, {recipient(u"Ada"_s, u"a@k.example"_s)});
            c.languageCode = filled.languageCode;
            c.subjectTemplate = filled.subjectTemplate;
            c.senderPlan = filled.senderPlan;
            c.recipients = filled.recipients;
        });
        return id;
    }

    // Needs a rendered message, so call it only after a computation that found a recipient.
    QString shownSubject() const { return model.previewState().renderedMessage->subject; }

    // The order of these members matters. Each is built from ones above it, such as the refresher
    // from model, document and mail, and they are destroyed in reverse, so the refresher goes
    // before what it refers to.
    QTemporaryDir folder;
    VirtualClock clock;
    CampaignStore store;
    AbsentMailClient mailClient;
    MailService mail;
    Announcer announcer;
    QUuid id = addCampaign(store);
    CampaignDocument document{store, id};
    ReviewPreviewModel model{[this] { return document.campaign(); }, mail, announcer};
    ReviewPreviewRefresher refresher{model, document, mail};
    QSignalSpy recomputed{&refresher, &ReviewPreviewRefresher::previewRecomputed};
};

TEST_F(ReviewPreviewRefresherTest, LeavesTheFirstComputationToTheScreen)
{
    store.updateCampaign(id, [](Campaign &c) { c.recipients[0].name = u"Adam"_s; });
    EXPECT_FALSE(model.previewState().isPrepared);
    EXPECT_EQ(recomputed.count(), 0);
}

TEST_F(ReviewPreviewRefresherTest, ComputesAgainWhenTheCampaignChanges)
{
    model.refreshPreview();
    store.updateCampaign(id, [](Campaign &c) { c.recipients[0].name = u"Adam"_s; });
    EXPECT_EQ(recomputed.count(), 1);
    EXPECT_EQ(shownSubject(), u"Hej Adam"_s);

    store.updateCampaign(id, [](Campaign &c) { c.title = u"Bara titeln"_s; });
    EXPECT_EQ(recomputed.count(), 1) << "the title is not part of the preview";
}

TEST_F(ReviewPreviewRefresherTest, ComputesAgainWhenAnActiveSendersClosingChanges)
{
    model.refreshPreview();
    // The campaign is in Swedish, so the English closing leaves the input equal and nothing is
    // reported.
    mail.saveClosing(rtf(u"Regards"_s), anna, u"en"_s);
    EXPECT_EQ(recomputed.count(), 0);
    mail.saveClosing(rtf(u"Hälsningar"_s), anna, u"sv"_s);
    EXPECT_EQ(recomputed.count(), 1);
    EXPECT_TRUE(model.previewState().renderedMessage->body.text().endsWith(u"Hälsningar"_s));
}

} // namespace

TEST_F(ReviewPreviewRefresherTest, WorksOutALargeCampaignOnAnotherThreadAndDropsAResultThatIsNoLongerCurrent)
{
    store.updateCampaign(id, [](Campaign &c) {
        // Counts from the recipients already there, so the total is exactly
        // backgroundRecipientCount, which is enough for background work.
        for (qsizetype i = c.recipients.size(); i < ReviewPreviewModel::backgroundRecipientCount; ++i)
            c.recipients.append(recipient(u"Extra"_s, u"extra"_s + QString::number(i) + u"@k.example"_s));
    });
    refresher.prepare();
    EXPECT_TRUE(refresher.isComputing());
    EXPECT_FALSE(model.previewState().isPrepared) << "the screen shows its progress indicator meanwhile";

    // Changed while the work is under way: what was worked out before is never shown.
    store.updateCampaign(id, [](Campaign &c) { c.recipients[0].name = u"Adam"_s; });
    // Waiting runs the event loop, which the background result needs to get back to this thread.
    // One report, already with the name Adam, shows that the outdated result was dropped without a
    // signal.
    ASSERT_TRUE(recomputed.wait(30'000));
    EXPECT_EQ(recomputed.count(), 1);
    EXPECT_EQ(shownSubject(), u"Hej Adam"_s);
    EXPECT_FALSE(refresher.isComputing());

    // Later changes are worked out in the background too, and the state stays until they are in.
    store.updateCampaign(id, [](Campaign &c) { c.recipients[0].name = u"Ada"_s; });
    EXPECT_TRUE(refresher.isComputing());
    EXPECT_EQ(shownSubject(), u"Hej Adam"_s);
    // Waits for a further emission; the one recorded above does not satisfy it.
    ASSERT_TRUE(recomputed.wait(30'000));
    EXPECT_EQ(shownSubject(), u"Hej Ada"_s);
}
