// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "store/daily_seed.h"

#include <cstdio>

namespace {

bool leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// `month` must be 1 to 12, since it indexes DAYS unchecked.
int days_in_month(int year, int month)
{
    static const int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leap(year) ? 29 : DAYS[month - 1];
}

}  // namespace

bool read_day(const std::string &text, Day &day)
{
    // The length is tested first, so the fixed positions read below exist.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return false;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9')
            return false;
    auto number = [&text](int from, int count) {
        int n = 0;
        for (int i = from; i < from + count; ++i)
            n = n * 10 + (text[i] - '0');
        return n;
    };
    const Day d = {number(0, 4), number(5, 2), number(8, 2)};
    // The month's range is tested before days_in_month uses it as an index; `day` is written only
    // once everything has passed.
    if (d.year < 2000 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > days_in_month(d.year, d.month))
        return false;
    day = d;
    return true;
}

std::string day_text(const Day &day)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.year, day.month, day.day);
    return text;
}

// Taking 86399 from a negative moment makes the division round down: second -1 falls on day -1,
// 1969-12-31.
Day day_of(std::int64_t unix_seconds)
{
    // Days since 1970-01-01 to a civil date (Howard Hinnant's algorithm).
    std::int64_t z = (unix_seconds >= 0 ? unix_seconds : unix_seconds - 86399) / 86400 + 719468;
    // Eras are 400-year blocks of 146097 days, counted from 1 March of year 0. Second 0 gives z =
    // 719468, era 4, doe 135080.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    // The year starts in March, so a leap day comes last in it. Second 0 has yoe 369 and doy 306,
    // hence mp 10: 1 January.
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the next calendar year: 369 + 1600 + 1 = 1970.
    const int y = static_cast<int>(yoe + era * 400 + (m <= 2));
    return {y, m, d};
}

Day day_before(const Day &day)
{
    if (day.day > 1)
        return {day.year, day.month, day.day - 1};
    // 2024-03-01 gives 2024-02-29, through the leap year's length.
    if (day.month > 1)
        return {day.year, day.month - 1, days_in_month(day.year, day.month - 1)};
    return {day.year - 1, 12, 31};
}

std::uint32_t daily_seed(const Day &day)
{
    const std::string text = "tessel daily " + day_text(day);
    std::uint32_t hash = 2166136261u;
    // Unsigned bytes and 32-bit wraparound keep the hash the same on every platform.
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

bool daily_run_day(std::uint32_t seed, std::int64_t now, Day &day)
{
    const Day today = day_of(now);
    // A seed can't be turned back into a date, so both candidates are hashed and compared; `day`
    // stays untouched when neither matches.
    for (const Day &d : {today, day_before(today)}) {
        if (daily_seed(d) == seed) {
            day = d;
            return true;
        }
    }
    return false;
}
