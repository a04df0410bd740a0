// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The daily game's seed and its days (store/daily_seed.h), which the board
// checks daily runs with: dates read strictly, UTC days across month, year
// and leap-day ends, the seed as its public rule computes it elsewhere, and
// a daily run counted only on its day or the day after.
#include <gtest/gtest.h>

#include "store/daily_seed.h"

TEST(DailySeed, DatesAreReadStrictly)
{
    struct Case { const char *text; bool ok; };
    const Case cases[] = {
        {"2026-12-18", true},  {"2024-02-29", true},  {"2000-01-01", true},  {"9999-12-31", true},
        {"2026-02-29", false}, {"2100-02-29", false}, {"2026-13-01", false}, {"2026-00-10", false},
        {"2026-04-31", false}, {"1999-12-31", false}, {"2026-1-18", false},  {"2026/12/18", false},
        {"2026-12-18 ", false}, {"+026-12-18", false}, {"", false},          {"yesterday", false},
    };
    for (const Case &c : cases) {
        Day day{};
        EXPECT_EQ(read_day(c.text, day), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(day_text(day), c.text);
        }
    }
}

TEST(DailySeed, DaysInUtcAcrossEveryEdge)
{
    struct Case { std::int64_t seconds; const char *day; const char *before; };
    const Case cases[] = {
        {0, "1970-01-01", "1969-12-31"},
        {1797552000, "2026-12-18", "2026-12-17"},      // midnight
        {1797552000 - 1, "2026-12-17", "2026-12-16"},  // a second before it
        {1709251199, "2024-02-29", "2024-02-28"},      // a leap day's last second
        {1709251200, "2024-03-01", "2024-02-29"},
        {946684800, "2000-01-01", "1999-12-31"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(day_text(day_of(c.seconds)), c.day) << c.seconds;
        EXPECT_EQ(day_text(day_before(day_of(c.seconds))), c.before) << c.seconds;
    }
}

TEST(DailySeed, TheSeedIsThePublicRulesAndCountsOnItsDayOrTheNext)
{
    // FNV-1a of "tessel daily YYYY-MM-DD", worked out apart from this code.
    EXPECT_EQ(daily_seed({2026, 12, 18}), 0x0d1eceacu);
    EXPECT_EQ(daily_seed({2026, 12, 17}), 0x141ed9b1u);
    EXPECT_EQ(daily_seed({2000, 1, 1}), 0x264040cau);

    const std::int64_t noon_18th = 1797552000 + 12 * 3600;
    Day day{};
    ASSERT_TRUE(daily_run_day(daily_seed({2026, 12, 18}), noon_18th, day));
    EXPECT_EQ(day_text(day), "2026-12-18");
    ASSERT_TRUE(daily_run_day(daily_seed({2026, 12, 17}), noon_18th, day));
    EXPECT_EQ(day_text(day), "2026-12-17");
    EXPECT_FALSE(daily_run_day(daily_seed({2026, 12, 16}), noon_18th, day)) << "two days old";
    EXPECT_FALSE(daily_run_day(daily_seed({2026, 12, 19}), noon_18th, day)) << "tomorrow's";
    EXPECT_FALSE(daily_run_day(0x5d1c83a0u, noon_18th, day)) << "a seed of no day near";
}
