/*
 * Drives the compose step's screen in a real, shown window and reads back its geometry,
 * visibility, texts and model state. Each test stores a campaign, builds the view through the
 * fixture's `open()`, then resizes, clicks or calls the model and looks widgets up by object name.
 * The window's width picks between two columns and a single column of disclosure sections, so the
 * size passed to `open()` decides which widgets a test can see. Time-dependent behaviour runs on
 * the fixture's clock, and height animations are moved to their end by hand, so no test sleeps for
 * them.
 */
#include "views/compose/ComposeStepView.h"
#include "ComposeTestSupport.h"
#include "store/CampaignStore.h"
#include "views/components/AccessibilityPreferences.h"
#include "views/components/ElidedLabel.h"
#include "views/components/Motion.h"
#include "views/compose/ComposeCollapsedSenderCard.h"
#include "views/compose/ComposeDisclosureSection.h"
#include "views/compose/ComposeOutline.h"
#include "views/compose/ComposeSectionFrame.h"

#include <QLabel>
#include <QMessageBox>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

// Adds the view to the services, clock and settings inherited from `ComposeFixture`. `view` is
// null until `open()` has run, so `find()` and the tests' own calls must come after it.
class ComposeStepViewTest : public ComposeFixture
{
protected:
    // May be called again in the same test, in which case the new view is built before the
    // assignment destroys the old one. The default width of 1000 gives the two-column arrangement.
    void open(const Campaign &campaign, QSize size = {1000, 700})
    {
        const QUuid id = add(campaign);
        view = std::make_unique<ComposeStepView>(
            ComposeStepView::Inputs{.document = document(id),
                                    .mailService = services->mailService(),
                                    .clock = m_clock,
                                    .editorBus = services->editorBus(),
                                    .announcer = services->announcer(),
                                    .settings = m_settings,
                                    .accessibility = &services->accessibilityPreferences(),
                                    .showContacts = [](const std::optional<QUuid> &) {},
                                    .preferredLanguages = {u"sv-SE"_s}});
        // Sized before it is shown, so the first arrangement on screen is already the one the test
        // asked for.
        view->resize(size);
        view->show();
        // A fatal assertion in a helper leaves only the helper: the test is marked failed, but its
        // body goes on after the call to `open()`.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }
    // A body tall enough to make the screen scroll.
    static QWidget *tallBody(int height)
    {
        // Created without a parent, so the caller must pass it on to `setSectionBody()`, which
        // places it inside the view.
        auto *body = new QWidget;
        body->setMinimumHeight(height);
        return body;
    }
    // Both the type and the object name must match. A miss is recorded as a failure and null is
    // returned, so a lookup that may rightly come up empty calls `findChild` directly, as the
    // placeholder checks do.
    template<typename Widget>
    Widget *find(const QString &name) const
    {
        auto *widget = view->findChild<Widget *>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }

    // As a member of the derived class it is destroyed before the base fixture's services, clock
    // and settings, which the view was given.
    std::unique_ptr<ComposeStepView> view;
};

TEST_F(ComposeStepViewTest, TheArrangementTurnsAtNineHundredFiftySix)
{
    // 956 is the narrowest width that still has two columns, and 955 below is the first with one;
    // testing both pins the turn to the pixel. With the side column at 340 and the gap at 16, 956
    // leaves 600 for the message and the outer padding.
    open(composeCampaign({anna}), {956, 700});
    EXPECT_TRUE(view->isWide());
    EXPECT_EQ(view->messageEditorHeight(), 250);
    EXPECT_TRUE(find<QWidget>(u"compose-wide"_s)->isVisible());
    EXPECT_FALSE(find<QWidget>(u"compose-narrow"_s)->isVisible());
    EXPECT_GE(view->messageColumn()->width(), ComposeStepView::messageMinimumWidth);
    EXPECT_EQ(find<QWidget>(u"compose-side-column"_s)->width(), 340);

    // Resizing a visible widget delivers the resize event at once, so the new arrangement is
    // checked without a turn of the event loop.
    view->resize(955, 700);
    EXPECT_FALSE(view->isWide());
    EXPECT_EQ(view->messageEditorHeight(), 230);
    EXPECT_TRUE(find<QWidget>(u"compose-narrow"_s)->isVisible());
    EXPECT_FALSE(find<QWidget>(u"compose-wide"_s)->isVisible());
    EXPECT_LE(view->columnGeometry().width(), ComposeStepView::narrowMaximumWidth);
    // The cards moved into the sections.
    EXPECT_EQ(find<ComposeDisclosureSection>(u"compose-disclosure-recipients"_s)->card(),
              find<QWidget>(u"compose-card-recipients"_s));
}

TEST_F(ComposeStepViewTest, TheMessageKeepsItsWidthWhenTheScreenScrollsAtTheTurn)
{
    open(composeCampaign({anna}), {956, 500});
    // A 1400-pixel body in a 500-pixel window forces the vertical scroll bar, which may take width
    // from the viewport just where the two columns have least to spare.
    view->setSectionBody(ComposeSection::message, tallBody(1400));
    // Lets posted layout requests run, so the geometry read below is settled.
    QTest::qWait(0);
    // Without a visible bar the width checks would pass without testing anything, hence the fatal
    // assertion.
    ASSERT_TRUE(view->scrollArea()->verticalScrollBar()->isVisible());
    EXPECT_GE(view->messageColumn()->width(), ComposeStepView::messageMinimumWidth);
    const QRect column = view->columnGeometry();
    EXPECT_GE(column.left(), 0);
    EXPECT_LE(column.right(), view->scrollArea()->viewport()->width());
}

TEST_F(ComposeStepViewTest, TheContentIsNeverWiderThanTwelveHundredFortyAndStaysCentred)
{
    open(composeCampaign({anna}), {1700, 700});
    const QRect column = view->columnGeometry();
    // The maximum includes the padding on both sides, while `columnGeometry()` leaves it out.
    EXPECT_EQ(column.width() + 2 * ComposeStepView::padding, ComposeStepView::contentMaximumWidth);
    const int viewport = view->scrollArea()->viewport()->width();
    // `QRect::right()` is the last pixel inside, left + width - 1, so the free space on the right
    // needs the extra - 1. A column at 10 that is 80 wide has right 89, and in a viewport of 100
    // that leaves 100 - 89 - 1 = 10 on each side. One pixel of difference is allowed because an
    // odd remainder can't be halved.
    EXPECT_LE(std::abs(column.left() - (viewport - column.right() - 1)), 1);
    EXPECT_EQ(view->messageColumn()->width(), column.width() - 16 - 340);

    // One column, in a window wider than that arrangement's limit: the column stops at its maximum
    // and is centred.
    view->resize(900, 700);
    QTest::qWait(0);
    const QRect narrow = view->columnGeometry();
    EXPECT_EQ(narrow.width(), ComposeStepView::narrowMaximumWidth);
    EXPECT_EQ(narrow.left(), (view->scrollArea()->viewport()->width() - narrow.width()) / 2);

    // Below that limit the column fills the viewport, less the padding on each side.
    view->resize(600, 700);
    QTest::qWait(0);
    EXPECT_EQ(view->columnGeometry().left(), ComposeStepView::padding);
    EXPECT_EQ(view->columnGeometry().width(), view->scrollArea()->viewport()->width() - 2 * ComposeStepView::padding);
}

TEST_F(ComposeStepViewTest, ABodyReplacesThePlaceholderAndFollowsItsCardAcrossArrangements)
{
    open(composeCampaign({anna}));
    EXPECT_NE(view->findChild<QLabel *>(u"compose-placeholder-attachments"_s), nullptr);
    auto *body = new QLabel(u"bilagorna"_s);
    view->setSectionBody(ComposeSection::attachments, body);
    // Gives posted events a turn, deferred deletions included, before the placeholder is expected
    // to be gone.
    QTest::qWait(0);
    EXPECT_EQ(view->findChild<QLabel *>(u"compose-placeholder-attachments"_s), nullptr);
    EXPECT_TRUE(body->isVisible());

    view->resize(700, 700);
    // In one column a body shows only while its section is open, so the section is opened before
    // visibility is checked.
    view->model().setCompactExpanded(ComposeSection::attachments, true);
    EXPECT_TRUE(body->isVisible());
    EXPECT_TRUE(find<ComposeDisclosureSection>(u"compose-disclosure-attachments"_s)->isAncestorOf(body));
}

TEST_F(ComposeStepViewTest, TheCompleteSenderCardIsCollapsedUntilPressed)
{
    open(composeCampaign({anna}));
    auto *summary = find<ComposeCollapsedSenderCard>(u"compose-sender-summary"_s);
    ASSERT_TRUE(summary->isVisible());
    EXPECT_EQ(summary->accessibleName(), u"Avsändare, anna@example.com. Visa inställningarna"_s);
    EXPECT_EQ(summary->toolTip(), u"Visa och ändra avsändare"_s);
    EXPECT_FALSE(find<QWidget>(u"compose-card-sender"_s)->isVisible());

    // The click goes through the model, which then swaps the summary for the full card.
    QTest::mouseClick(summary, Qt::LeftButton);
    EXPECT_TRUE(view->model().isWideSenderExpanded());
    EXPECT_FALSE(summary->isVisible());
    EXPECT_TRUE(find<QWidget>(u"compose-card-sender"_s)->isVisible());
}

TEST_F(ComposeStepViewTest, AnUnknownSenderShowsTheWholeSection)
{
    open(composeCampaign({unknownSender}));
    EXPECT_FALSE(find<ComposeCollapsedSenderCard>(u"compose-sender-summary"_s)->isVisible());
    EXPECT_TRUE(find<QWidget>(u"compose-card-sender"_s)->isVisible());
}

TEST_F(ComposeStepViewTest, TheSenderTargetOpensScrollsOutlinesAndLetsGoAfterTwoSeconds)
{
    // With motion reduced, the outline is expected at full strength straight away, so 1.0 can be
    // compared without stepping through a fade.
    services->accessibilityPreferences().setReducesMotion(true);
    open(composeCampaign({anna}), {1000, 400});
    // Both bodies are taller than the 400-pixel window, so scrolling to the bottom first means the
    // sender section has to be scrolled back to.
    view->setSectionBody(ComposeSection::recipients, tallBody(900));
    view->setSectionBody(ComposeSection::message, tallBody(1200));
    QTest::qWait(0);
    view->scrollArea()->verticalScrollBar()->setValue(view->scrollArea()->verticalScrollBar()->maximum());
    auto *frame = find<ComposeSectionFrame>(u"compose-section-sender"_s);

    view->setAttentionTarget(ComposeAttentionTarget::sender);
    EXPECT_TRUE(frame->outline().isOn());
    EXPECT_EQ(frame->outline().strength(), 1.0);
    EXPECT_TRUE(find<QWidget>(u"compose-card-sender"_s)->isVisible());

    // No time passes, but work due now gets to run; the scroll position is checked only after
    // this.
    m_clock.advance(0);
    EXPECT_EQ(view->scrollArea()->verticalScrollBar()->value(), view->scrollTarget(ComposeSection::sender));
    EXPECT_EQ(view->scrollTarget(ComposeSection::sender), frame->mapTo(view->scrollArea()->widget(), QPoint()).y());

    m_clock.advance(2);
    EXPECT_EQ(view->model().attentionTarget(), std::nullopt);
    EXPECT_FALSE(frame->outline().isOn());
}

TEST_F(ComposeStepViewTest, InOneColumnTheTargetOpensAndOutlinesItsSection)
{
    services->accessibilityPreferences().setReducesMotion(true);
    open(composeCampaign({anna}), {800, 400});
    view->setSectionBody(ComposeSection::message, tallBody(900));
    auto *recipients = find<ComposeDisclosureSection>(u"compose-disclosure-recipients"_s);
    // The recipients section opens by itself when no list is chosen, so it is closed first to show
    // that the target is what opens it.
    view->model().setCompactExpanded(ComposeSection::recipients, false);
    ASSERT_FALSE(recipients->isExpanded());

    view->setAttentionTarget(ComposeAttentionTarget::recipients);
    EXPECT_TRUE(recipients->isExpanded());
    EXPECT_TRUE(recipients->outline().isOn());
    m_clock.advance(0);
    EXPECT_EQ(view->scrollArea()->verticalScrollBar()->value(), view->scrollTarget(ComposeSection::recipients));
    // Guards the comparison above, which would also hold if both values were 0 and nothing had
    // scrolled.
    EXPECT_GT(view->scrollTarget(ComposeSection::recipients), 0);
}

TEST_F(ComposeStepViewTest, TheSectionHeadersSummariseAndOpenOnAClick)
{
    Campaign campaign = composeCampaign({anna});
    AttachmentRecord record;
    record.displayName = u"prislista.pdf"_s;
    campaign.attachments = {record};
    open(campaign, {800, 700});
    auto *attachments = find<ComposeDisclosureSection>(u"compose-disclosure-attachments"_s);
    EXPECT_EQ(attachments->headerButton()->summaryText(), u"1 bilaga"_s);
    EXPECT_FALSE(attachments->isExpanded());
    // No list chosen: the incomplete recipients section was opened when the screen appeared.
    EXPECT_TRUE(find<ComposeDisclosureSection>(u"compose-disclosure-recipients"_s)->isExpanded());

    QTest::mouseClick(attachments->headerButton(), Qt::LeftButton);
    EXPECT_TRUE(attachments->isExpanded());
    EXPECT_TRUE(view->model().isCompactExpanded(ComposeSection::attachments));
    // The second click closes the section again, showing that the header toggles and that the
    // model follows it both ways.
    QTest::mouseClick(attachments->headerButton(), Qt::LeftButton);
    EXPECT_FALSE(view->model().isCompactExpanded(ComposeSection::attachments));
}

TEST_F(ComposeStepViewTest, TheListAlertAsksBeforeRealRecipientsAreReplaced)
{
    const ContactList customers = addList(u"Kunder"_s, {u"a@kund.se"_s});
    // The campaign starts with two recipients and the list holds one contact, so the stored count
    // tells the outcomes apart: 2 after cancelling, 1 after changing.
    open(composeCampaign({anna}, 2));

    view->model().selectRecipientListID(customers.id);
    // The alert doesn't block: `selectRecipientListID()` has returned while it is open, which is
    // what lets the test press its buttons.
    QMessageBox *alert = view->listAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->windowModality(), Qt::WindowModal);
    EXPECT_EQ(alert->text(), u"Byt mottagarlista?"_s);
    EXPECT_EQ(alert->informativeText(),
              u"Mottagarna uppdateras från “Kunder”. Meddelandet och bilagorna påverkas inte."_s);

    find<QPushButton>(u"compose-list-alert-cancel"_s)->click();
    EXPECT_EQ(view->model().pendingRecipientList(), std::nullopt);
    EXPECT_EQ(stored(view->model().campaignID()).recipients.size(), 2);

    // Choosing the same list again must ask again, since cancelling cleared the pending choice.
    view->model().selectRecipientListID(customers.id);
    ASSERT_NE(view->listAlert(), nullptr);
    find<QPushButton>(u"compose-list-alert-change"_s)->click();
    EXPECT_EQ(stored(view->model().campaignID()).recipients.size(), 1);
    EXPECT_EQ(view->model().recipientsSummaryText(), u"1 · Kunder"_s);
}

TEST_F(ComposeStepViewTest, AFileThatCannotBeAddedIsExplained)
{
    open(composeCampaign({anna}));
    // The test never creates this file, so the import fails and the alert names it.
    view->model().importAttachments({QDir(m_dir.path()).filePath(u"saknas.pdf"_s)});
    QMessageBox *alert = view->attachmentAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->text(), u"Bilagan kunde inte läggas till"_s);
    EXPECT_TRUE(alert->informativeText().contains(u"saknas.pdf"_s));

    // Dismissing the alert also clears the error in the model.
    find<QPushButton>(u"compose-attachment-alert-ok"_s)->click();
    EXPECT_EQ(view->model().attachmentError(), std::nullopt);
}

} // namespace

TEST_F(ComposeStepViewTest, ALongListNameIsCutInItsSummaryInsteadOfWideningTheColumn)
{
    const QString name = u"Kunder i Norrland och Västerbotten som köpte vinterdäck hos oss under förra säsongen"_s;
    Campaign campaign = composeCampaign({anna}, 0);
    // The list is set on the campaign before it is stored, not chosen through the model, so the
    // summary reads 0 recipients followed by the list's name.
    campaign.recipientSourceListID = addList(name, {u"a@kund.se"_s}).id;
    open(campaign, {600, 700});
    QTest::qWait(0);
    auto *recipients = find<ComposeDisclosureSection>(u"compose-disclosure-recipients"_s);
    // `summaryText()` keeps the whole text; only what the label paints is cut.
    EXPECT_EQ(recipients->headerButton()->summaryText(), u"0 · "_s + name);
    EXPECT_EQ(view->columnGeometry().width(), view->scrollArea()->viewport()->width() - 2 * ComposeStepView::padding);
    auto *summary = recipients->headerButton()->findChild<ElidedLabel *>(u"summary"_s);
    ASSERT_NE(summary, nullptr);
    // Cut before the end of the isolate the summary is shown in.
    EXPECT_TRUE(summary->shownText().endsWith(u"…\u2069"_s)) << summary->shownText().toStdString();
    EXPECT_LE(recipients->headerButton()->geometry().right(), recipients->rect().right());
}

// Opening and closing a section in one column, and opening the collapsed sender card beside the
// message, move what lies below ease-in-out over 0.16 s; with reduced motion they jump. The
// motions are read and finished at once, never waited for.
TEST_F(ComposeStepViewTest, SectionsAndTheSenderCardOpenInTheSectionMotionUnlessMotionIsReduced)
{
    // Checks a height animation that has been started but not finished. Closing must end at
    // exactly 0, while the end of an opening depends on the content and is only required to exceed
    // `from`.
    const auto expectMotion = [](const QPropertyAnimation *motion, int from, bool towardsNothing) {
        ASSERT_NE(motion, nullptr);
        EXPECT_EQ(motion->duration(), 160);
        EXPECT_EQ(motion->easingCurve().type(), QEasingCurve::InOutQuad);
        EXPECT_EQ(motion->startValue().toInt(), from);
        if (towardsNothing)
            EXPECT_EQ(motion->endValue().toInt(), 0);
        else
            EXPECT_GT(motion->endValue().toInt(), from);
    };
    for (const bool reduce : {false, true}) {
        SCOPED_TRACE(reduce ? "reduced motion" : "motion");
        services->accessibilityPreferences().setReducesMotion(reduce);
        open(composeCampaign({anna}), {800, 700});
        auto *attachments = find<ComposeDisclosureSection>(u"compose-disclosure-attachments"_s);
        QWidget *content = attachments->content();
        ASSERT_FALSE(attachments->isExpanded());

        QTest::mouseClick(attachments->headerButton(), Qt::LeftButton);
        EXPECT_TRUE(content->isVisible());
        if (reduce) {
            EXPECT_EQ(Motion::heightMotionOf(*content), nullptr);
        } else {
            QPropertyAnimation *opening = Motion::heightMotionOf(*content);
            expectMotion(opening, 0, false);
            // Moving the animation to its end finishes it at once. The height limit must then be
            // lifted, so the open content can grow later.
            opening->setCurrentTime(opening->duration());
            EXPECT_EQ(content->maximumHeight(), QWIDGETSIZE_MAX);
        }
        // Read after the opening has finished, because the closing animation has to start from
        // this height.
        const int openHeight = content->height();

        QTest::mouseClick(attachments->headerButton(), Qt::LeftButton);
        if (reduce) {
            EXPECT_EQ(Motion::heightMotionOf(*content), nullptr);
        } else {
            QPropertyAnimation *closing = Motion::heightMotionOf(*content);
            expectMotion(closing, openHeight, true);
            // The content is hidden only once the closing has run its course, so it is finished
            // before visibility is checked.
            closing->setCurrentTime(closing->duration());
        }
        EXPECT_FALSE(content->isVisible());

        // A tall body makes the open card higher than its collapsed summary, which the check on
        // the end value relies on.
        view->setSectionBody(ComposeSection::sender, tallBody(300));
        view->resize(1000, 700);
        ASSERT_TRUE(view->isWide());
        auto *summary = find<ComposeCollapsedSenderCard>(u"compose-sender-summary"_s);
        ASSERT_TRUE(summary->isVisible());
        // Measured before the click hides the summary: the card grows from the summary's height,
        // not from 0, so what lies below doesn't jump.
        const int collapsedHeight = summary->height();
        QTest::mouseClick(summary, Qt::LeftButton);
        auto *card = find<QWidget>(u"compose-card-sender"_s);
        EXPECT_TRUE(card->isVisible());
        if (reduce)
            EXPECT_EQ(Motion::heightMotionOf(*card), nullptr);
        else
            expectMotion(Motion::heightMotionOf(*card), collapsedHeight, false);
        // Destroys the view before the next round changes the motion preference and opens a new
        // one.
        view.reset();
    }
}
