/*
 * Checks when edited text is converted and written, using a virtual clock and a fake text in place
 * of a real editor. Each change restarts a pause, and the write follows when it runs out; an
 * explicit commit writes at once or, under an unfinished composition, holds back unless forced.
 * Loading new data cancels a pending write. Time moves only through clock.advance(), so the
 * results don't depend on real timing.
 */
#include "editor/RichTextCommitSchedule.h"

#include "platform/Clock.h"

#include <QObject>

#include <gtest/gtest.h>

#include <cmath>

using namespace kestrelay;

namespace {

using State = RichTextCommitSchedule::State;

// A text that converts to "converted" and counts its conversions; a composition, once accepted,
// becomes part of the text and modifies it.
class FakeText : public RichTextCommitSource
{
public:
    bool hasComposition() const override { return composing; }
    // Accepting marks the text modified, so a forced commit over a composition alone finds
    // something to convert instead of repeating the loaded bytes.
    void acceptComposition() override
    {
        composing = false;
        modified = true;
        ++accepted;
    }
    bool isModified() const override { return modified; }
    QByteArray takeRtfData() override
    {
        // Taking the data clears the flag, so isModified() tells of changes since the last
        // conversion.
        modified = false;
        ++conversions;
        return "converted";
    }

    bool composing = false;
    bool modified = false;
    int accepted = 0;
    int conversions = 0;
};

class RichTextCommitScheduleTest : public ::testing::Test
{
protected:
    VirtualClock clock;
    QObject context;
    FakeText text;
    QList<QByteArray> writes;
    // Declared last because it is built from the members above and is destroyed before them.
    RichTextCommitSchedule schedule{clock, context, text, "loaded", [this](const QByteArray &d) { writes.append(d); },
                                    0.65};
};

} // namespace

TEST_F(RichTextCommitScheduleTest, WritesOncePauseAfterTheLastChange)
{
    schedule.changed();
    clock.advance(0.2);
    schedule.changed();
    clock.advance(0.2);
    schedule.changed();
    EXPECT_EQ(schedule.state(), State::Pending);
    // The last change came at 0.4 s, so the write is due at 1.05 s. A pause counted from the first
    // change would have ended at 0.65 s, within this step.
    clock.advance(0.649);
    EXPECT_TRUE(writes.isEmpty());
    clock.advance(0.001);
    EXPECT_EQ(writes, QList<QByteArray>{"converted"});
    EXPECT_EQ(schedule.state(), State::Clean);
    EXPECT_EQ(schedule.lastData(), "converted");
    clock.advance(10);
    EXPECT_EQ(writes.size(), 1);
}

TEST_F(RichTextCommitScheduleTest, ADelayThatIsNegativeOrNotANumberIsZero)
{
    // Positive infinity is treated like the others: it becomes 0 rather than a write that never
    // comes.
    for (double delay : {-1.0, std::nan(""), -double(INFINITY), double(INFINITY)}) {
        SCOPED_TRACE(delay);
        schedule.setDelay(delay);
        EXPECT_EQ(schedule.delay(), 0);
        writes.clear();
        schedule.changed();
        EXPECT_TRUE(writes.isEmpty()) << "not before the event loop's next turn";
        // Even with no delay, changed() only sets an alarm; advancing by nothing runs the alarms
        // already due.
        clock.advance(0);
        EXPECT_EQ(writes.size(), 1);
    }
}

TEST_F(RichTextCommitScheduleTest, DecidesWhatACommitWrites)
{
    struct Case
    {
        const char *name;
        bool pending, modified, composing, force;
        std::optional<QByteArray> written;
        State after;
        int accepted;
    };
    // Without force, only a pending change is written. With force something is always written: the
    // loaded bytes untouched if nothing was modified, otherwise a fresh conversion, after
    // accepting any composition.
    const Case cases[] = {
        {"nothing pending, unforced: nothing", false, false, false, false, std::nullopt, State::Clean, 0},
        {"nothing pending, forced, unmodified: the loaded bytes as they were", false, false, false, true, "loaded",
         State::Clean, 0},
        {"nothing pending, forced, a format changed: converted", false, true, false, true, "converted", State::Clean,
         0},
        {"pending, unforced: converted", true, true, false, false, "converted", State::Clean, 0},
        {"pending, but the change was undone: still converted", true, false, false, false, "converted", State::Clean,
         0},
        {"pending under a composition, unforced: stays pending", true, true, true, false, std::nullopt, State::Blocked,
         0},
        {"pending under a composition, forced: accepted and written", true, true, true, true, "converted", State::Clean,
         1},
        {"a composition alone, forced: accepted and written", false, false, true, true, "converted", State::Clean, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // These locals hide the fixture's members of the same names, so each case starts with its
        // own text, an empty list and a Clean schedule.
        FakeText text;
        QList<QByteArray> writes;
        RichTextCommitSchedule schedule(
            clock, context, text, "loaded", [&](const QByteArray &d) { writes.append(d); }, 0.65);
        text.modified = c.modified;
        text.composing = c.composing;
        if (c.pending)
            schedule.changed();

        EXPECT_EQ(schedule.commit(c.force), c.written.has_value());
        EXPECT_EQ(writes, c.written ? QList<QByteArray>{*c.written} : QList<QByteArray>{});
        EXPECT_EQ(schedule.state(), c.after) << RichTextCommitSchedule::toString(schedule.state()).toStdString();
        EXPECT_EQ(text.accepted, c.accepted);
        // A commit, written or not, leaves no alarm behind.
        clock.advance(10);
        // Holds for the Blocked case too: it keeps its change but sets no new alarm, so time alone
        // does not write it.
        EXPECT_EQ(writes.size(), c.written ? 1 : 0);
    }
}

TEST_F(RichTextCommitScheduleTest, AValueFromTheScreenReplacesTheTextOnlyWhileNothingIsPending)
{
    // Bytes equal to the last data bring nothing new, so taking them would only replace the text
    // for no gain.
    EXPECT_FALSE(schedule.acceptsValue("loaded")) << "its own bytes";
    EXPECT_TRUE(schedule.acceptsValue("other"));
    schedule.changed();
    EXPECT_FALSE(schedule.acceptsValue("other")) << "an edit is pending";

    schedule.loaded("other");
    EXPECT_EQ(schedule.state(), State::Clean);
    EXPECT_EQ(schedule.lastData(), "other");
    // Well past the 0.65 s pause, so the alarm from the earlier change would have fired by now had
    // the load left it running.
    clock.advance(10);
    EXPECT_TRUE(writes.isEmpty()) << "a load cancels the pending write";
}
