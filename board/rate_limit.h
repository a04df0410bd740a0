// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Submissions per address per minute: each address may send `per_minute`
// in any sixty seconds.
#pragma once
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

class RateLimiter {
public:
    explicit RateLimiter(int per_minute) : per_minute_(per_minute) {}
    // 0 when this submission may go ahead (and is counted); otherwise the
    // whole seconds until one may.
    int admit(const std::string &address, double now_seconds);

private:
    int per_minute_;
    std::mutex mutex_;
    std::unordered_map<std::string, std::deque<double>> sent_;
    unsigned calls_ = 0;
};
