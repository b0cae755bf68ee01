/*
 * Feeds sequences of measured heights to a report object and checks which ones it passes on. A
 * height is rounded up and raised to the minimum, then reported only if it differs from the last
 * reported one, so small layout changes cause no update.
 */
#include "editor/ContentHeightReport.h"

#include "editor/RichTextEditor.h"
#include "editor/RichTextPreview.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace kestrelay;

TEST(ContentHeightReportTest, ReportsRoundedUpHeightsThatMoveAPointOrMore)
{
    struct Step
    {
        double measured;
        // Empty means the measurement is swallowed: after 60.2 gives 61, 60.9 also rounds to 61
        // and yields nothing.
        std::optional<int> reported;
    };
    struct Case
    {
        const char *name;
        int minimum;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"an empty editor reports its minimum", RichTextEditor::minimumContentHeight, {{38.4, 44}, {43.9, {}}}},
        {"60.2 and 60.9 both round up to 61",
         RichTextEditor::minimumContentHeight,
         {{60.2, 61}, {60.9, {}}, {61.1, 62}}},
        {"a shrinking text is reported too", RichTextEditor::minimumContentHeight, {{80, 80}, {70.5, 71}, {30, 44}}},
        {"a growth of half a point is not reported, the next half is",
         RichTextPreview::minimumContentHeight,
         {{40.2, 41}, {40.7, {}}, {41.2, 42}}},
        {"the first height is reported however small", RichTextPreview::minimumContentHeight, {{0, 1}, {0.4, {}}}},
        {"a height that is not a number counts as none",
         RichTextPreview::minimumContentHeight,
         {{20, 20}, {std::numeric_limits<double>::quiet_NaN(), 1}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ContentHeightReport report(c.minimum);
        // Carries the expected height across silent steps, since a swallowed measurement must
        // leave lastReportedHeight() as it was.
        int last = 0;
        for (const Step &step : c.steps) {
            EXPECT_EQ(report.measured(step.measured), step.reported) << step.measured;
            last = step.reported.value_or(last);
            EXPECT_EQ(report.lastReportedHeight(), last);
        }
    }
}
