#include <gtest/gtest.h>

#include <set>

#include "engine/time/Random.h"
#include "engine/time/WallClock.h"

using namespace kestrel::engine;

TEST(RandomTest, RangesKeepTheirBoundsAndReplayFromASeed) {
    RandomGenerator a(7), b(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = a.Range(0, 5);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 5);
        seen.insert(v);
        ASSERT_EQ(v, b.Range(0, 5));
        float f = a.Range(-2.f, 3.f);
        b.Range(-2.f, 3.f);
        ASSERT_GE(f, -2.f);
        ASSERT_LE(f, 3.f);
        ASSERT_LE(math::Magnitude(a.InsideUnitSphere()), 1.f);
        b.InsideUnitSphere();
    }
    EXPECT_EQ(seen.size(), 5u) << "every value of the range is drawn";
    EXPECT_EQ(a.Range(3, 3), 3);
    RandomGenerator c(8);
    EXPECT_NE(RandomGenerator(7).NextUInt(), c.NextUInt());
}

TEST(WallClockTest, FormatsAndParsesTheStoredDateFormat) {
    DateTime t{2026, 2, 9, 7, 5, 3};
    EXPECT_EQ(WallClock::Format(t, "yyyy_MM_dd_HH_mm_ss"), "2026_02_09_07_05_03");
    EXPECT_EQ(WallClock::Format(t, "ddd MM.dd.yyyy"), "Mon 02.09.2026");
    EXPECT_EQ(WallClock::ParseExact("2026_02_09_07_05_03", "yyyy_MM_dd_HH_mm_ss"), t);
    for (const char* bad : {"2026_02_30_07_05_03", "2026-02-09_07_05_03", "2026_02_09_07_05", "2026_02_09_07_05_03x"})
        EXPECT_FALSE(WallClock::ParseExact(bad, "yyyy_MM_dd_HH_mm_ss")) << bad;
    EXPECT_EQ(WallClock::DaysBetween({2026, 12, 31, 23}, {2027, 1, 1, 0}), 1);
    EXPECT_EQ(WallClock::SecondsToNextLocalMidnight({2026, 1, 1, 23, 59, 30}), 30);
    EXPECT_EQ((DateTime{2026, 12, 31}.AddDays(1)), (DateTime{2027, 1, 1}));
}
