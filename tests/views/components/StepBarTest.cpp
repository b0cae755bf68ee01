/*
 * Covers the workflow step bar on two levels. StepBarItemState::make turns a step, the selection
 * and the rules into plain values such as pressable, hint and tool tip, which the first tests
 * check without any widget. The later tests drive a real StepBar: they set its rules and
 * selection, look its items up by object name, send clicks and hover events, and read back the
 * selection, the signal count, the accessible texts or the painted pixels. Rules are bundles of
 * callbacks, and a step's place in the two sets given to rulesFor decides whether it is available,
 * merely pressable or locked.
 */
#include "views/components/StepBar.h"
#include "views/components/StepBarItem.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEnterEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

// Rules that allow the steps in `selectable` and let those in `attemptable` be pressed anyway.
StepBarRules rulesFor(std::set<CampaignStep> selectable, std::set<CampaignStep> attemptable = {})
{
    StepBarRules rules;
    // The sets are captured by value because the rules are used after this function has returned.
    rules.canSelect = [selectable](CampaignStep step) { return selectable.contains(step); };
    rules.canAttemptUnavailableSelection = [attemptable](CampaignStep step) { return attemptable.contains(step); };
    // The reason carries the step's title, so a test can tell that the bar asked about the right
    // step.
    rules.unavailableReason = [](CampaignStep step) -> QString { return u"Inte ännu: "_s + title(step); };
    return rules;
}

// Gives null when the bar has no item for that raw value. A change of rules or selection can
// replace an item's widget, so look it up again after such a change instead of keeping the
// pointer.
QWidget *item(const StepBar &bar, int rawStep)
{
    return bar.findChild<QWidget *>(u"workflow-step-"_s + QString::number(rawStep));
}

// Sends the enter or leave event straight to the widget, so the result is there on return and does
// not depend on where the real pointer is.
void hover(QWidget &widget, bool entering)
{
    if (entering) {
        QEnterEvent event(QPointF(5, 5), QPointF(5, 5), widget.mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(&widget, &event);
    } else {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(&widget, &event);
    }
}

} // namespace

TEST(StepBarItemStateTest, WorksOutEachItemFromTheSelectionAndTheRules)
{
    struct Case
    {
        const char *name;
        CampaignStep selection;
        StepBarRules rules;
        CampaignStep step;
        bool current;
        bool available;
        bool pressable;
        QString value;
        QString hint;
        QString toolTip;
    };
    StepBarRules withAction = rulesFor({}, {CampaignStep::send});
    withAction.selectionAction = [](CampaignStep) {};
    // The cases follow the order of the decision: being current wins over the rules, then comes
    // being available, then being open to an attempt, and a step with none of these is locked. The
    // tool tip is the plain title for an available step and the reason for an unavailable one.
    const Case cases[] = {
        {"the recipients step makes no item current", CampaignStep::recipients, rulesFor({CampaignStep::compose}),
         CampaignStep::compose, false, true, true, u"Tillgängligt"_s, u"Öppnar steget Skriv"_s, u"Skriv"_s},
        {"the current step is available though the rules say no", CampaignStep::review, rulesFor({}),
         CampaignStep::review, true, true, true, u"Aktuellt steg"_s, u"Öppnar steget Granska"_s, u"Granska"_s},
        {"an unavailable step that may be attempted is a button", CampaignStep::compose,
         rulesFor({}, {CampaignStep::send}), CampaignStep::send, false, false, true, u"Åtgärder krävs"_s,
         u"Inte ännu: Skicka"_s, u"Inte ännu: Skicka"_s},
        {"an unavailable step that may not be attempted is locked", CampaignStep::compose, rulesFor({}),
         CampaignStep::send, false, false, false, u"Låst"_s, u"Inte ännu: Skicka"_s, u"Inte ännu: Skicka"_s},
        {"empty rules lock every other step", CampaignStep::compose, StepBarRules(), CampaignStep::review, false, false,
         false, u"Låst"_s, QString(), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The step and the selection are separate arguments: the item describes the step, and the
        // selection only decides whether it is the current one.
        const StepBarItemState item = StepBarItemState::make(c.step, c.selection, c.rules);
        EXPECT_EQ(item.isCurrent, c.current);
        EXPECT_EQ(item.isAvailable, c.available);
        EXPECT_EQ(item.isPressable, c.pressable);
        EXPECT_EQ(item.accessibleValue, c.value);
        EXPECT_EQ(item.accessibleHint, c.hint);
        EXPECT_EQ(item.toolTip, c.toolTip);
        EXPECT_EQ(item.objectName, u"workflow-step-"_s + QString::number(rawValue(c.step)));
    }
}

TEST(StepBarItemStateTest, FillsAndBordersFollowTheState)
{
    QPalette palette;
    palette.setColor(QPalette::Highlight, QColor(0, 100, 200));
    palette.setColor(QPalette::Mid, QColor(90, 90, 90));
    palette.setColor(QPalette::Base, QColor(250, 250, 250));
    // Expected colours are palette colours with only the alpha changed, so each case names the
    // role and the opacity it stands for.
    const auto tinted = [](QColor color, double opacity) {
        color.setAlphaF(opacity);
        return color;
    };
    struct Case
    {
        const char *name;
        CampaignStep step;
        StepBarRules rules;
        bool hovered;
        QColor fill;
        QColor border;
    };
    // The selection is compose throughout, so only the first case is current. It is hovered too
    // and still keeps 0.16 and 0.42 instead of the hover's 0.08 and 0.24, and the last case shows
    // that a locked step ignores the hover flag.
    const Case cases[] = {
        {"current, hovered or not", CampaignStep::compose, rulesFor({}), true, tinted(QColor(0, 100, 200), 0.16),
         tinted(QColor(0, 100, 200), 0.42)},
        {"hovered", CampaignStep::review, rulesFor({CampaignStep::review}), true, tinted(QColor(0, 100, 200), 0.08),
         tinted(QColor(0, 100, 200), 0.24)},
        {"available", CampaignStep::review, rulesFor({CampaignStep::review}), false,
         tinted(QColor(250, 250, 250), 0.72), tinted(QColor(90, 90, 90), 0.55)},
        {"unavailable", CampaignStep::send, rulesFor({}, {CampaignStep::send}), false,
         tinted(QColor(250, 250, 250), 0.48), tinted(QColor(90, 90, 90), 0.34)},
        {"a locked step shows no hover", CampaignStep::send, rulesFor({}), true, tinted(QColor(250, 250, 250), 0.48),
         tinted(QColor(90, 90, 90), 0.34)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const StepBarItemState item = StepBarItemState::make(c.step, CampaignStep::compose, c.rules);
        const StepBarItemState::Colors colors = item.colors(c.hovered, palette);
        EXPECT_EQ(colors.fill, c.fill);
        EXPECT_EQ(colors.border, c.border);
    }
}

TEST(StepBarTest, ShowsComposeReviewAndSendWhateverIsSelected)
{
    StepBar bar;
    bar.setRules(rulesFor({CampaignStep::compose, CampaignStep::review, CampaignStep::send}));
    bar.setSelection(CampaignStep::recipients);
    // With recipients selected none of the three is current, so all of them must read as available
    // buttons.
    for (const int step : {1, 2, 3}) {
        SCOPED_TRACE(step);
        QWidget *widget = item(bar, step);
        ASSERT_NE(widget, nullptr);
        EXPECT_NE(qobject_cast<QAbstractButton *>(widget), nullptr);
        // The description joins value and hint with ". ", and section 0 is the part before it:
        // "Tillgängligt. Öppnar steget Granska" gives "Tillgängligt".
        EXPECT_EQ(widget->accessibleDescription().section(u". "_s, 0, 0), u"Tillgängligt"_s);
    }
    // The recipients step is selected here, yet it gets no item of its own in the bar.
    EXPECT_EQ(item(bar, 0), nullptr);
    EXPECT_EQ(item(bar, 2)->accessibleName(), u"Granska"_s);
    EXPECT_EQ(item(bar, 2)->accessibleDescription(), u"Tillgängligt. Öppnar steget Granska"_s);
}

TEST(StepBarTest, APressSelectsAnAvailableStepOrRunsTheSelectionAction)
{
    struct Case
    {
        const char *name;
        bool withAction;
        std::set<CampaignStep> selectable;
        CampaignStep pressed;
        CampaignStep selectionAfter;
        // The steps handed to the selection action, in order; empty when the action must not run
        // or is not set.
        QList<CampaignStep> actionRuns;
    };
    const Case cases[] = {
        {"available: selected", false, {CampaignStep::review}, CampaignStep::review, CampaignStep::review, {}},
        {"unavailable without an action: nothing", false, {}, CampaignStep::send, CampaignStep::compose, {}},
        {"unavailable with an action: the action",
         true,
         {},
         CampaignStep::send,
         CampaignStep::compose,
         {CampaignStep::send}},
        {"available with an action: the action instead",
         true,
         {CampaignStep::review},
         CampaignStep::review,
         CampaignStep::compose,
         {CampaignStep::review}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QList<CampaignStep> runs;
        // Send may be attempted in every case, so it is a button even where it is unavailable; as
        // a locked label it would fail the null check before the click.
        StepBarRules rules = rulesFor(c.selectable, {CampaignStep::send});
        // Once set, the action takes over the whole press: the bar's selection stays at compose
        // even for an available step.
        if (c.withAction)
            rules.selectionAction = [&runs](CampaignStep step) { runs.append(step); };
        StepBar bar;
        bar.setRules(rules);
        bar.setSelection(CampaignStep::compose);
        // Created after the selection is set up, so only a change caused by the click is counted.
        QSignalSpy changes(&bar, &StepBar::selectionChanged);
        auto *button = qobject_cast<QAbstractButton *>(item(bar, rawValue(c.pressed)));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(bar.selection(), c.selectionAfter);
        EXPECT_EQ(runs, c.actionRuns);
        // Each case starts at compose, so ending there means no signal and ending at review means
        // exactly one.
        EXPECT_EQ(changes.size(), c.selectionAfter == CampaignStep::compose ? 0 : 1);
    }
}

TEST(StepBarTest, ALockedStepIsNoButtonReadsLockedAndTakesNoHover)
{
    StepBar bar;
    bar.setRules(rulesFor({CampaignStep::review}));
    bar.setSelection(CampaignStep::compose);
    // Send is in neither set of the rules, which makes it locked rather than merely unavailable.
    QWidget *locked = item(bar, 3);
    ASSERT_NE(locked, nullptr);
    EXPECT_EQ(qobject_cast<QAbstractButton *>(locked), nullptr);
    EXPECT_EQ(locked->accessibleName(), u"Skicka"_s);
    EXPECT_EQ(locked->accessibleDescription(), u"Låst. Inte ännu: Skicka"_s);
    EXPECT_EQ(locked->toolTip(), u"Inte ännu: Skicka"_s);
    // The event is delivered to the label all the same, and the bar must not record the step as
    // hovered.
    hover(*locked, true);
    EXPECT_EQ(bar.hoveredStep(), std::nullopt);
}

TEST(StepBarTest, AStepThatBecomesLockedIsReplacedByALabel)
{
    StepBar bar;
    bar.setRules(rulesFor({CampaignStep::review}));
    bar.setSelection(CampaignStep::review);
    ASSERT_NE(qobject_cast<QAbstractButton *>(item(bar, 2)), nullptr);
    // Review is still the selected step at this point and so remains available whatever the rules
    // say. It becomes locked only when the selection moves to compose on the next line.
    bar.setRules(rulesFor({}));
    bar.setSelection(CampaignStep::compose);
    EXPECT_EQ(qobject_cast<QAbstractButton *>(item(bar, 2)), nullptr);
    // The search also finds a widget that is merely waiting to be deleted, so the replaced button
    // must no longer be among the bar's children under this name.
    EXPECT_EQ(bar.findChildren<QWidget *>(u"workflow-step-2"_s).size(), 1);
}

TEST(StepBarTest, HoveringAButtonFillsItWithTheAccentTint)
{
    StepBar bar;
    QPalette palette = bar.palette();
    // A pure blue accent on white surfaces makes the tint measurable as the gap between the blue
    // and red channels.
    palette.setColor(QPalette::Highlight, QColor(0, 0, 255));
    palette.setColor(QPalette::Base, QColor(255, 255, 255));
    palette.setColor(QPalette::Window, QColor(255, 255, 255));
    palette.setColor(QPalette::WindowText, QColor(0, 0, 0));
    bar.setPalette(palette);
    bar.setRules(rulesFor({CampaignStep::review}));
    bar.setSelection(CampaignStep::compose);
    bar.resize(600, 48);
    // Showing the bar runs its layout, so the item's height and the grabbed pixels below come from
    // real sizes.
    bar.show();
    QWidget *review = item(bar, 2);
    ASSERT_NE(review, nullptr);
    // Inside the frame, left of the centred symbol and title.
    const QPoint probe(6, review->height() / 2);

    const QColor before = review->grab().toImage().pixelColor(probe);
    hover(*review, true);
    EXPECT_EQ(bar.hoveredStep(), CampaignStep::review);
    // Blue at 0.08 over white leaves blue at 255 and lowers red to about 235, a gap of about 20,
    // well over the 10 asked for. White and grey fills have equal channels and so a gap near 0.
    const QColor hovered = review->grab().toImage().pixelColor(probe);
    // Accent at 0.08 over the bar's own faint fill over white: bluer than the plain fill.
    EXPECT_GT(hovered.blue() - hovered.red(), 10);
    EXPECT_LT(before.blue() - before.red(), 3);

    hover(*review, false);
    EXPECT_EQ(bar.hoveredStep(), std::nullopt);
    // The very same pixel colour must return, so no trace of the tint may stay after the pointer
    // leaves.
    EXPECT_EQ(review->grab().toImage().pixelColor(probe), before);
}
