// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Where the runs are kept: SQLite in a folder of the board's own, or a
// PostgreSQL that any number of boards share. Both keep the same rows and
// answer the same questions; every value goes in as a bound parameter.
#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

struct RunRecord {
    long long id = 0;
    std::string board, mode, day;  // day: "YYYY-MM-DD" on the daily board, "" otherwise
    std::string name;
    int score = 0, collected = 0, frames = 0;
    std::string submitted;  // "2026-12-18T10:15:00Z"
    long long rank = 0;
};

struct NewRun {
    std::string rules, digest;  // the build's rules; SHA-256 of the replay's bytes
    std::string board, mode, day, name;
    int score = 0, collected = 0, frames = 0;
    std::string replay;
};

// A database that failed (full disk, lost connection): the request gets a 500.
struct StoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class RunStore {
public:
    virtual ~RunStore() = default;
    virtual const char *kind() const = 0;  // "sqlite", "postgresql"
    // The run stored under these rules with these bytes, with its rank now.
    virtual bool find(const std::string &rules, const std::string &digest, RunRecord &run) = 0;
    // Stores the run and returns it with its id and rank once committed;
    // false, with the run stored before filled in, when the same bytes are
    // already there (two submitted at once).
    virtual bool add(const NewRun &run, RunRecord &stored) = 0;
    // `limit` entries of a board from place `offset` (0 the best), best
    // first, ties by who came first.
    virtual std::vector<RunRecord> page(const std::string &rules, const std::string &board, const std::string &day,
                                        long long offset, int limit) = 0;
    // The run's place on its board (1 the best); false when it is not there.
    virtual bool place(const std::string &rules, const std::string &board, const std::string &day, long long id,
                       long long &rank) = 0;
    // The replay's text exactly as submitted; false for no such run.
    virtual bool replay(long long id, std::string &text) = 0;
    // A query that must work for the board to be healthy.
    virtual void check() = 0;
};

// SQLite in WAL mode with every commit synced, in DIR/board.sqlite.
std::unique_ptr<RunStore> open_sqlite_store(const std::string &folder);

// PostgreSQL at the URL; null with a message when the build has none.
std::unique_ptr<RunStore> open_postgresql_store(const std::string &url);

// The moment now, as stored and shown.
std::string now_text();
