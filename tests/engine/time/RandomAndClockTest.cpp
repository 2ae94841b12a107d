/*
 * Checks seeded random draws and calendar arithmetic against fixed values. The random test walks
 * two generators with the same seed in lockstep, while the clock tests pass explicit DateTime
 * values to static WallClock calls. One test replaces the current time through an override, which
 * is shared static state and has to be cleared again. Day boundaries get the closest attention:
 * month and year ends, a leap day, and milliseconds on either side of UTC midnight.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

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
        // Each draw from a is repeated on b even where the result is ignored. Skipping one would
        // put the generators out of step and break the equality check in the next pass.
        b.Range(-2.f, 3.f);
        ASSERT_GE(f, -2.f);
        // The float range may return its upper bound, unlike the integer range above, where 5 is
        // excluded.
        ASSERT_LE(f, 3.f);
        ASSERT_LE(math::Magnitude(a.InsideUnitSphere()), 1.f);
        b.InsideUnitSphere();
    }
    EXPECT_EQ(seen.size(), 5u) << "every value of the range is drawn";
    // An empty integer range yields its lower bound.
    EXPECT_EQ(a.Range(3, 3), 3);
    RandomGenerator c(8);
    EXPECT_NE(RandomGenerator(7).NextUInt(), c.NextUInt());
}

TEST(WallClockTest, FormatsAndParsesTheStoredDateFormat) {
    DateTime t{2026, 2, 9, 7, 5, 3};
    EXPECT_EQ(WallClock::Format(t, "yyyy_MM_dd_HH_mm_ss"), "2026_02_09_07_05_03");
    EXPECT_EQ(WallClock::Format(t, "ddd MM.dd.yyyy"), "Mon 02.09.2026");
    EXPECT_EQ(WallClock::ParseExact("2026_02_09_07_05_03", "yyyy_MM_dd_HH_mm_ss"), t);
    // Parsing is strict: these fail for a day February lacks, a wrong separator, missing seconds
    // and a trailing character.
    for (const char* bad : {"2026_02_30_07_05_03", "2026-02-09_07_05_03", "2026_02_09_07_05", "2026_02_09_07_05_03x"})
        EXPECT_FALSE(WallClock::ParseExact(bad, "yyyy_MM_dd_HH_mm_ss")) << bad;
    // The times are one hour apart, but the count is of calendar dates crossed, so the answer is
    // 1.
    EXPECT_EQ(WallClock::DaysBetween({2026, 12, 31, 23}, {2027, 1, 1, 0}), 1);
    EXPECT_EQ(WallClock::SecondsToNextLocalMidnight({2026, 1, 1, 23, 59, 30}), 30);
    EXPECT_EQ((DateTime{2026, 12, 31}.AddDays(1)), (DateTime{2027, 1, 1}));
}

TEST(WallClockTest, ShortDateNamesEachLocalDayOnce) {
    struct Case {
        DateTime before, after;
        const char* pattern;
        const char* beforeText;
        const char* afterText;
    };
    // A month end, a year end and a leap day, in the padded and the unpadded patterns.
    const Case cases[] = {
        {{2026, 1, 31, 23, 59, 59}, {2026, 2, 1, 0, 0, 0}, "M/d/yyyy", "1/31/2026", "2/1/2026"},
        {{2026, 12, 31, 23, 59, 59}, {2027, 1, 1, 0, 0, 0}, "dd.MM.yyyy", "31.12.2026", "01.01.2027"},
        {{2028, 2, 28, 12}, {2028, 2, 29, 0, 0, 1}, "MM/dd/yyyy", "02/28/2028", "02/29/2028"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WallClock::ShortDate(c.before, c.pattern), c.beforeText);
        EXPECT_EQ(WallClock::ShortDate(c.after, c.pattern), c.afterText);
        // The text depends on the date alone, so dropping the time of day must not change it, nor
        // may stepping back a day from the later date.
        EXPECT_EQ(WallClock::ShortDate(c.before.Date(), c.pattern), c.beforeText);
        EXPECT_EQ(WallClock::ShortDate(c.after.AddDays(-1), c.pattern), c.beforeText);
    }
}

TEST(WallClockTest, ClockSetBackwardsGivesTheEarlierDay) {
    WallClock::SetOverride(DateTime{2027, 1, 1, 0, 0, 5});
    const std::string newYear = WallClock::ShortDate(WallClock::LocalNow(), "M/d/yyyy");
    WallClock::SetOverride(DateTime{2026, 12, 31, 23, 59, 0});
    const std::string setBack = WallClock::ShortDate(WallClock::LocalNow(), "M/d/yyyy");
    // Clearing the override before the checks keeps the fixed time from leaking into later tests
    // in the same process.
    WallClock::SetOverride(std::nullopt);
    EXPECT_EQ(newYear, "1/1/2027");
    EXPECT_EQ(setBack, "12/31/2026");
    EXPECT_EQ(WallClock::SecondsToNextLocalMidnight({2026, 12, 31, 23, 59, 0}), 60);
}

TEST(WallClockTest, UtcDayNumberFloorsAtMidnight) {
    EXPECT_EQ(WallClock::UtcDayNumber(0), 0);
    EXPECT_EQ(WallClock::UtcDayNumber(86400000 - 1), 0);
    EXPECT_EQ(WallClock::UtcDayNumber(86400000), 1);
    // One millisecond before the epoch belongs to day -1. Plain integer division truncates toward
    // zero and would give 0.
    EXPECT_EQ(WallClock::UtcDayNumber(-1), -1);
    // UtcDayNumber takes milliseconds, hence the factor of 1000 on the epoch seconds.
    const int64_t newYear2027 = DateTime{2027, 1, 1}.SecondsSinceEpoch() * 1000;
    EXPECT_EQ(WallClock::UtcDayNumber(newYear2027), (DateTime{2027, 1, 1}.DayNumber()));
    EXPECT_EQ(WallClock::UtcDayNumber(newYear2027 - 1), (DateTime{2026, 12, 31}.DayNumber()));
}
