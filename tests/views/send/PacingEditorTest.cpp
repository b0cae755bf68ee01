/*
 * Checks the limits on pacing settings, first as plain rules and then through the fields of the
 * send step. The rule tests start from the defaults for a new campaign and commit one typed value
 * at a time. The view tests store a campaign, show the step, let its figures finish through a gate
 * and then type into the editor. The gate lets a test hold the figures in their stale state, where
 * the dashboard is disabled, and look at focus and half-typed text before releasing them.
 */
#include "SendStepTestSupport.h"

#include "store/CampaignDocument.h"
#include "support/RecordBuilders.h"
#include "views/send/PacingEditorCard.h"
#include "views/send/PacingRules.h"
#include "views/send/SendStepView.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

using Field = PacingRow::Field;

// A value outside its range is stored as the nearest allowed one. The pointer to member in each
// case names the setting to read back, so a single loop covers several fields.
TEST(PacingRulesTest, TypedValuesAreClampedIntoTheirRowsNeverRefused)
{
    struct Case
    {
        const char *name;
        Field field;
        qint64 typed;
        qint64 SendingSettings::*stored;
        qint64 expected;
    };
    // The two pauses bound each other. With the defaults of 12 and 20, a longest pause of 5 rises
    // to 12 and a shortest pause of 40 falls to 20. The other rows meet fixed limits, for example
    // 0 messages becoming 1 and 2000 per run becoming 1000.
    const QList<Case> cases{
        {"longest pause above 180", Field::maximumDelay, 500, &SendingSettings::maximumDelay, 180},
        {"longest pause below the shortest", Field::maximumDelay, 5, &SendingSettings::maximumDelay, 12},
        {"shortest pause above the longest", Field::minimumDelay, 40, &SendingSettings::minimumDelay, 20},
        {"a longer pause after 0 messages", Field::longPauseEvery, 0, &SendingSettings::longPauseEvery, 1},
        {"a run limit of 2000", Field::maximumPerRun, 2000, &SendingSettings::maximumPerRun, 1000},
        {"a longer pause of 1900 s", Field::longPauseSeconds, 1900, &SendingSettings::longPauseSeconds, 1800},
    };
    const SendingSettings defaults = SendingSettings::newCampaignDefaults();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PacingRules::committed(defaults, c.field, c.typed).*c.stored, c.expected);
    }

    // Zero is a real answer for the wait and is stored as 0, which differs from a setting that was
    // left absent.
    SendingSettings waited = PacingRules::committed(defaults, Field::retryWait, 0);
    EXPECT_EQ(waited.retryDelaySeconds, 0);
    EXPECT_FALSE(waited.maximumRetries.has_value()) << "the other retry field stays absent";
    EXPECT_EQ(PacingRules::committed(defaults, Field::retries, 9).maximumRetries, 5);
}

TEST(PacingRulesTest, RowsAndSummaryReadTheStoredSettings)
{
    const SendingSettings defaults = SendingSettings::newCampaignDefaults();
    const QList<PacingRow> rows = PacingRules::rows(defaults);
    ASSERT_EQ(rows.size(), 7);
    // Rows 5 and 6 are the two retry settings, which the defaults leave absent. The row shows 3
    // and 20 all the same, and committing one of them must not fill in the other.
    EXPECT_EQ(rows[5].shown, 3) << "absent retries show what a run uses";
    EXPECT_EQ(rows[6].shown, 20);
    EXPECT_EQ(rows[4].label, u"Per avsändare och omgång"_s);
    EXPECT_EQ(PacingRules::summary(defaults), u"12–20 sek"_s);

    // Stored settings can be crossed or negative, and the summary must still read sensibly. With
    // 30 and 10 the shortest figure is brought down to the longest, giving 10–10. A longest pause
    // of -5 counts as 0 and pulls the 12 down with it, giving 0–0.
    SendingSettings crossed = defaults;
    crossed.minimumDelay = 30;
    crossed.maximumDelay = 10;
    EXPECT_EQ(PacingRules::summary(crossed), u"10–10 sek"_s);
    SendingSettings negative = defaults;
    negative.maximumDelay = -5;
    EXPECT_EQ(PacingRules::summary(negative), u"0–0 sek"_s);
    EXPECT_EQ(PacingRules::accessibleSummary(negative), u"Kort paus mellan 0 och 0 sekunder"_s);
    // An empty range (a negative longest pause) still bounds a value instead of failing.
    EXPECT_EQ(PacingRules::committed(negative, Field::minimumDelay, 7).minimumDelay, 0);
    // Both pauses are stored above the usual ceiling of 180, so the range for the longest pause is
    // empty. Typing 300 gives 200, the stored shortest pause, and not 180, which would leave the
    // two crossed.
    SendingSettings high = defaults;
    high.minimumDelay = 200;
    high.maximumDelay = 200;
    EXPECT_EQ(PacingRules::committed(high, Field::maximumDelay, 300).maximumDelay, 200);
    // With the bounds the wrong way round the result is the same as for a range from 1 to 10: 5
    // lies between them and stays, while 50 comes down to 10.
    EXPECT_EQ(PacingRules::clampInto(5, 10, 1), 5);
    EXPECT_EQ(PacingRules::clampInto(50, 10, 1), 10);
}

// Shows the whole send step around the pacing editor, so that the tests cover the path from a
// field to the stored campaign.
class PacingEditorViewTest : public SendStepFixture
{
protected:
    // Returns the step with its first figures in place. The first settle lets the step ask for
    // them, the release lets that work finish and the second settle delivers the result. Without
    // the release the step would still be waiting when the test begins.
    std::unique_ptr<SendStepView> showStep(const QUuid &id)
    {
        auto view = std::make_unique<SendStepView>(SendStepView::Inputs{.model = inputs(id), .accessibility = nullptr});
        view->resize(1000, 700);
        view->show();
        settle();
        m_gate.releaseLatest();
        settle();
        return view;
    }

    // Commits a text without key events or focus. setText clears the modified flag and emits no
    // editingFinished, so both are supplied by hand to make the edit look like one from the user.
    static void type(QLineEdit &edit, const QString &text)
    {
        edit.setText(text);
        edit.setModified(true);
        emit edit.editingFinished();
    }
};

TEST_F(PacingEditorViewTest, CommittedFieldsStoreClampedValuesAndBadTextNothing)
{
    Campaign campaign = sendableCampaign();
    campaign.settings = SendingSettings::newCampaignDefaults();
    // A value outside the limits, put straight into the campaign, shows that opening the editor
    // corrects what is displayed but not what is stored.
    campaign.settings.maximumDelay = -5;
    const QUuid id = addCampaign(campaign);
    const std::unique_ptr<SendStepView> view = showStep(id);
    view->model().setShowsAdvancedSettings(true);
    auto *editor = view->findChild<PacingEditorCard *>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(view->findChild<QLabel *>(u"send-pacing-summary"_s)->text(), u"0–0 sek"_s);
    EXPECT_EQ(stored(id).settings.maximumDelay, -5) << "showing writes nothing";

    type(*editor->field(Field::maximumDelay), u"500"_s);
    settle();
    EXPECT_EQ(stored(id).settings.maximumDelay, 180);
    // Text that is no number leaves the default of 200 in the store, and the field goes back to
    // showing it.
    type(*editor->field(Field::maximumPerRun), u"abc"_s);
    settle();
    EXPECT_EQ(stored(id).settings.maximumPerRun, 200);
    EXPECT_EQ(editor->field(Field::maximumPerRun)->text(), u"200"_s);
}

TEST_F(PacingEditorViewTest, AScheduledCampaignsPacingCanBeReadButNotEdited)
{
    Campaign campaign = sendableCampaign();
    // A start one hour ahead of the test clock makes the campaign scheduled, not due.
    scheduleAt(campaign, m_clock.now().addingSeconds(3600));
    const std::unique_ptr<SendStepView> view = showStep(addCampaign(campaign));
    view->model().setShowsAdvancedSettings(true);
    auto *editor = view->findChild<PacingEditorCard *>();
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->isEnabled());
    EXPECT_FALSE(view->findChild<QLabel *>(u"send-pacing-summary"_s)->text().isEmpty());
}

// Each case changes something the figures depend on and says where the focus should end up. The
// dashboard is disabled while the figures are stale, and the focus must be on that control once it
// is enabled again.
TEST_F(PacingEditorViewTest, TheFocusComesBackToTheControlTheUserMovedToOnceTheFiguresAreCurrent)
{
    struct Case
    {
        const char *name;
        // Moves the focus and changes what the figures were made from; answers where the user is.
        std::function<QWidget *(PacingEditorCard &)> act;
    };
    const QList<Case> cases{
        {"a pacing field committed by Tab",
         [](PacingEditorCard &editor) -> QWidget * {
             QLineEdit *longest = editor.field(Field::maximumDelay);
             longest->setFocus();
             QTest::keyClicks(longest, u"30"_s);
             QTest::keyClick(longest, Qt::Key_Tab);
             // Tab both commits the field and moves on, so the place to return to is the next
             // field and not the one that was edited.
             return editor.field(Field::longPauseEvery);
         }},
        {"a pacing field committed by Return",
         [](PacingEditorCard &editor) -> QWidget * {
             QLineEdit *limit = editor.field(Field::maximumPerRun);
             limit->setFocus();
             limit->selectAll();
             QTest::keyClicks(limit, u"150"_s);
             QTest::keyClick(limit, Qt::Key_Return);
             // Return commits but leaves the user in the same field.
             return limit;
         }},
        {"another campaign saved while the toggle has the focus",
         [this](PacingEditorCard &editor) -> QWidget * {
             auto *toggle = editor.findChild<QToolButton *>(u"send-pacing-toggle"_s);
             toggle->setFocus();
             // Changing a different campaign is enough to make this one's figures stale, so the
             // focus must survive changes the user didn't make here.
             document(addCampaign(titledCampaign(u"Höst"_s))).update([](Campaign &c) { c.title = u"Höst i år"_s; });
             return toggle;
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<SendStepView> view = showStep(addCampaign(sendableCampaign()));
        // QApplication::focusWidget answers for the active window only, so the view has to be
        // active before focus can be compared.
        QApplication::setActiveWindow(view.get());
        view->model().setShowsAdvancedSettings(true);
        auto *editor = view->findChild<PacingEditorCard *>();
        ASSERT_NE(editor, nullptr);

        QWidget *movedTo = c.act(*editor);
        settle();
        // The release must wait until this point. If the figures were never stale, the focus check
        // below would pass without having tested anything.
        ASSERT_FALSE(view->dashboard()->isEnabled()) << "the figures went stale";
        m_gate.releaseLatest();
        settle();

        ASSERT_TRUE(view->dashboard()->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), movedTo);
    }
}

TEST_F(PacingEditorViewTest, TypingUnderWayWhenTheFiguresGoStaleIsNeitherCommittedNorLost)
{
    const QUuid id = addCampaign(sendableCampaign());
    const std::unique_ptr<SendStepView> view = showStep(id);
    QApplication::setActiveWindow(view.get());
    view->model().setShowsAdvancedSettings(true);
    QLineEdit *limit = view->findChild<PacingEditorCard *>()->field(Field::maximumPerRun);
    limit->setFocus();
    // Selecting the old number makes the first key replace it, so the field holds 4 and not 2004.
    limit->selectAll();
    QTest::keyClicks(limit, u"4"_s);

    // Another campaign's run records a result.
    document(addCampaign(titledCampaign(u"Höst"_s))).update([](Campaign &c) { c.title = u"Höst i år"_s; });
    settle();
    ASSERT_FALSE(view->dashboard()->isEnabled());
    EXPECT_EQ(stored(id).settings.maximumPerRun, 200) << "half a number is not committed";
    m_gate.releaseLatest();
    settle();

    EXPECT_EQ(QApplication::focusWidget(), limit);
    // The second digit must land after the first. The result 45 shows that the 4 was kept and that
    // getting the focus back did not select it, since then the 5 would have replaced it.
    QTest::keyClicks(limit, u"5"_s);
    QTest::keyClick(limit, Qt::Key_Return);
    EXPECT_EQ(stored(id).settings.maximumPerRun, 45);
}

} // namespace
