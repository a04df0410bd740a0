// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The board's answers: a run submitted, verified and stored; the boards; a
// stored replay; the board's health. Every error is {"error": sentence}.
#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

#include "options.h"
#include "rate_limit.h"
#include "response.h"
#include "store.h"
#include "verifiers.h"

// The boards' pages as last answered: most reads ask for the same page.
// A page is answered again for at most a second, and not at all once this
// board has stored a run (other boards on the same database are seen within
// the second).
struct PageCache {
    struct Page {
        Response response;
        double made;
        unsigned long stored;  // runs stored by this board when it was made
    };
    std::mutex mutex;
    std::unordered_map<std::string, Page> pages;
    unsigned long stored = 0;
};

struct Board {
    BoardOptions options;
    RunStore *store = nullptr;
    VerifierPool *verifiers = nullptr;
    RateLimiter *limiter = nullptr;
    PageCache *pages = nullptr;
};

// POST /api/runs?name=NAME. `name` null when the query has none;
// `content_type` "" when the request names none.
Response submit_run(Board &board, const std::string *name, const std::string &content_type,
                    const std::string &body, const std::string &address, double now_seconds);

// GET /api/boards/normal, /extended, /daily/YYYY-MM-DD (`which` is the part
// after /api/boards/); `limit` and `around` as the query has them, null
// when absent.
Response show_board(Board &board, const std::string &which, const std::string *limit, const std::string *around,
                    double now_seconds);

// GET /api/runs/ID.
Response show_run(Board &board, const std::string &id);

// GET /api/health.
Response health(Board &board);

// 415: the body is no text/plain.
Response wrong_type();

// A name as the game's name entry makes them: 1 to 16 of A-Z, 0-9 and
// space, not all spaces. Stored without its trailing spaces.
bool valid_name(const std::string &name);

// SHA-256 of the bytes, in hexadecimal.
std::string digest_of(const std::string &bytes);
