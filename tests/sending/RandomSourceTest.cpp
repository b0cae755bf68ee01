#include "sending/RandomSource.h"

#include <gtest/gtest.h>

#include <limits>

using namespace kestrelay;

TEST(RandomSourceTest, DrawsBothBoundsIncluded)
{
    bool sawLower = false;
    bool sawUpper = false;
    // Each bound turns up with probability 1/2 per draw; missing one in 200 draws is 2^-200.
    for (int draw = 0; draw < 200; ++draw) {
        const qint64 value = systemRandomInRange(-1, 0);
        ASSERT_TRUE(value == -1 || value == 0) << value;
        sawLower = sawLower || value == -1;
        sawUpper = sawUpper || value == 0;
    }
    EXPECT_TRUE(sawLower);
    EXPECT_TRUE(sawUpper);
}

TEST(RandomSourceTest, DegenerateAndWideRanges)
{
    EXPECT_EQ(systemRandomInRange(10, 10), 10);
    EXPECT_EQ(systemRandomInRange(30, 10), 30);
    constexpr qint64 highest = std::numeric_limits<qint64>::max();
    // The span of the first overflows qint64; the draw must still land inside.
    for (int draw = 0; draw < 50; ++draw) {
        const qint64 upperHalf = systemRandomInRange(-1, highest);
        EXPECT_GE(upperHalf, -1);
        const qint64 top = systemRandomInRange(highest - 1, highest);
        EXPECT_GE(top, highest - 1);
        // Spans past 2^63 and the whole range.
        const qint64 wide = systemRandomInRange(std::numeric_limits<qint64>::min() + 1, highest - 1);
        EXPECT_GT(wide, std::numeric_limits<qint64>::min());
        EXPECT_LT(wide, highest);
        (void)systemRandomInRange(std::numeric_limits<qint64>::min(), highest);
    }
}
