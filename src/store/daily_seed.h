// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The daily game's seed: one public function of the UTC date, so every
// player gets the same game on the same day and anyone can check that a
// daily run was played on its day's seed. The world table's board
// (board/) ranks daily runs with it; nothing else in it is the game's.
#pragma once
#include <cstdint>
#include <string>

struct Day {
    int year, month, day;  // a date of the Gregorian calendar, in UTC
};

// "2026-12-18" as a date; false for anything that is not one (wrong form,
// 2026-02-30, a year before 2000 or after 9999).
bool read_day(const std::string &text, Day &day);

// "2026-12-18".
std::string day_text(const Day &day);

// The day a moment falls on, in UTC (seconds since 1970).
Day day_of(std::int64_t unix_seconds);

// The day before.
Day day_before(const Day &day);

// The seed of the day's game: the 32-bit FNV-1a hash of the text
// "tessel daily YYYY-MM-DD".
std::uint32_t daily_seed(const Day &day);

// The day a daily run with this seed counts for, when `now` (seconds since
// 1970) is on that day or the day after, in UTC: today's seed or
// yesterday's. False for a seed of any other day.
bool daily_run_day(std::uint32_t seed, std::int64_t now, Day &day);
