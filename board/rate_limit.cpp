// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "rate_limit.h"

#include <cmath>

namespace {
constexpr double WINDOW = 60.0;
}

int RateLimiter::admit(const std::string &address, double now)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Now and then the addresses that sent nothing for a minute go, so the
    // table stays as small as the last minute's senders.
    if (++calls_ % 4096 == 0) {
        for (auto it = sent_.begin(); it != sent_.end();)
            it = it->second.empty() || it->second.back() <= now - WINDOW ? sent_.erase(it) : std::next(it);
    }
    std::deque<double> &times = sent_[address];
    while (!times.empty() && times.front() <= now - WINDOW)
        times.pop_front();
    if (static_cast<int>(times.size()) >= per_minute_) {
        const int wait = static_cast<int>(std::ceil(times.front() + WINDOW - now));
        return wait > 0 ? wait : 1;
    }
    times.push_back(now);
    return 0;
}
