// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <mutex>

#include "store.h"

namespace {

// Keeps runs and their replays in one SQLite file, with one connection for writing and a pool of
// others for reading. Writes take turns under write_mutex_, and a run and its replay go in as one
// transaction. A reading method borrows a Reader for the length of the call, so a connection is
// not used by two threads at once. SQL goes through Statement or run_sql, which turn SQLite's
// error codes into StoreError. Ranks are counted when asked for, and now_text at the end serves
// the PostgreSQL store too.
constexpr const char *SCHEMA = R"(
CREATE TABLE IF NOT EXISTS runs (
  id INTEGER PRIMARY KEY,
  rules TEXT NOT NULL,
  digest TEXT NOT NULL,
  board TEXT NOT NULL,
  day TEXT NOT NULL,
  mode TEXT NOT NULL,
  name TEXT NOT NULL,
  score INTEGER NOT NULL,
  collected INTEGER NOT NULL,
  frames INTEGER NOT NULL,
  submitted TEXT NOT NULL,
  UNIQUE (rules, digest)
);
CREATE INDEX IF NOT EXISTS runs_by_place ON runs (rules, board, day, score DESC, id);
CREATE TABLE IF NOT EXISTS replays (
  id INTEGER PRIMARY KEY REFERENCES runs (id),
  text BLOB NOT NULL
);
)";

// The positions are record_of's indexes. add binds day before mode, in its own column order, so
// the two lists cannot be swapped for each other.
constexpr const char *COLUMNS = "id, board, mode, day, name, score, collected, frames, submitted";

// Runs before this one on its board: higher scores, and equal ones sent earlier.
// Two counts, each a range of the place index (one with an OR is a scan of
// the whole board).
constexpr const char *PLACE =
    "SELECT (SELECT COUNT(*) FROM runs WHERE rules = ?1 AND board = ?2 AND day = ?3 AND score > ?4) + "
    "(SELECT COUNT(*) FROM runs WHERE rules = ?1 AND board = ?2 AND day = ?3 AND score = ?4 AND id < ?5)";

// The message is the connection's latest error, so this must be called before anything else uses
// the connection.
[[noreturn]] void fail(sqlite3 *db, const char *what)
{
    throw StoreError(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "no database"));
}

// One prepared statement, finalized when it goes.
class Statement {
public:
    Statement(sqlite3 *db, const char *sql) : db_(db)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &s_, nullptr) != SQLITE_OK)
            fail(db, "prepare");
    }
    ~Statement() { sqlite3_finalize(s_); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // Parameters count from 1, while the columns read by integer and text count from 0.
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so a temporary such as now_text() may
    // be bound.
    Statement &bind(int i, const std::string &text)
    {
        check(sqlite3_bind_text(s_, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Statement &bind_blob(int i, const std::string &bytes)
    {
        check(sqlite3_bind_blob(s_, i, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Statement &bind(int i, long long n)
    {
        check(sqlite3_bind_int64(s_, i, n));
        return *this;
    }
    // True with a row, false when done.
    bool step()
    {
        const int rc = sqlite3_step(s_);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        fail(db_, "step");
    }
    int result_code_of_step() { return sqlite3_step(s_); }
    long long integer(int i) { return sqlite3_column_int64(s_, i); }
    // Reads the bytes with their length, so zero bytes inside a replay survive. SQLite gives a
    // null pointer for NULL and for an empty blob, and both become "". The copy is needed because
    // the pointer dies with the next step or finalize.
    std::string text(int i)
    {
        const void *p = sqlite3_column_blob(s_, i);
        return p ? std::string(static_cast<const char *>(p), static_cast<std::size_t>(sqlite3_column_bytes(s_, i)))
                 : std::string();
    }

private:
    void check(int rc)
    {
        if (rc != SQLITE_OK)
            fail(db_, "bind");
    }
    sqlite3 *db_;
    sqlite3_stmt *s_ = nullptr;
};

void run_sql(sqlite3 *db, const char *sql)
{
    char *message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // The message is SQLite's own allocation: it is copied and then freed before the throw.
        const std::string text = message ? message : "failed";
        sqlite3_free(message);
        throw StoreError(std::string("database: ") + text);
    }
}

sqlite3 *open_connection(const std::string &path)
{
    sqlite3 *db = nullptr;
    // NOMUTEX leaves out SQLite's lock on the connection, so the callers must keep it to one
    // thread at a time: the writer by write_mutex_, a reader by being lent to one request.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open usually still leaves a handle, which holds the message and has to be
        // closed.
        const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw StoreError("cannot open " + path + ": " + message);
    }
    // Waits up to ten seconds for a lock held by another connection instead of failing at once.
    sqlite3_busy_timeout(db, 10000);
    // Every commit reaches the disk before it returns, so a run answered
    // 201 survives a kill or a power cut.
    run_sql(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON;");
    return db;
}

RunRecord record_of(Statement &s)
{
    RunRecord r;
    r.id = s.integer(0);
    r.board = s.text(1);
    r.mode = s.text(2);
    r.day = s.text(3);
    r.name = s.text(4);
    r.score = static_cast<int>(s.integer(5));
    r.collected = static_cast<int>(s.integer(6));
    r.frames = static_cast<int>(s.integer(7));
    r.submitted = s.text(8);
    return r;
}

class SqliteStore : public RunStore {
public:
    explicit SqliteStore(const std::string &path) : path_(path)
    {
        writer_ = open_connection(path);
        // Runs at every start. IF NOT EXISTS leaves existing tables as they are, so a column added
        // to SCHEMA does not reach an older file.
        run_sql(writer_, SCHEMA);
    }
    ~SqliteStore() override
    {
        for (sqlite3 *db : readers_)
            sqlite3_close(db);
        sqlite3_close(writer_);
    }

    const char *kind() const override { return "sqlite"; }

    bool find(const std::string &rules, const std::string &digest, RunRecord &run) override
    {
        Reader r(*this);
        // Declared after the Reader, so it is finalized before the connection returns to the pool;
        // an unfinished statement would hold its read transaction open there.
        Statement s(r.db, (std::string("SELECT ") + COLUMNS + " FROM runs WHERE rules = ? AND digest = ?").c_str());
        s.bind(1, rules).bind(2, digest);
        if (!s.step())
            return false;
        run = record_of(s);
        // The statement above has not finished, so its read transaction is still open and the rank
        // is counted on the same state of the database as the row.
        run.rank = place_of(r.db, rules, run);
        return true;
    }

    bool add(const NewRun &run, RunRecord &stored) override
    {
        std::lock_guard<std::mutex> lock(write_mutex_);
        // Takes the write lock at the start, where the busy timeout applies, and not halfway
        // through. It stands outside the try because a failed BEGIN leaves nothing to roll back.
        run_sql(writer_, "BEGIN IMMEDIATE");
        try {
            Statement insert(writer_,
                             "INSERT INTO runs (rules, digest, board, day, mode, name, score, collected, frames, "
                             "submitted) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                             "ON CONFLICT (rules, digest) DO NOTHING");
            insert.bind(1, run.rules).bind(2, run.digest).bind(3, run.board).bind(4, run.day).bind(5, run.mode);
            insert.bind(6, run.name).bind(7, run.score).bind(8, run.collected).bind(9, run.frames);
            insert.bind(10, now_text());
            insert.step();
            // One for a new row, 0 when DO NOTHING skipped it. It must be read before the replay's
            // INSERT, which sets the count again.
            const bool added = sqlite3_changes(writer_) == 1;
            // After a conflict this finds the run stored earlier, with its own name and id, and
            // that is what the caller gets.
            Statement get(writer_, (std::string("SELECT ") + COLUMNS + " FROM runs WHERE rules = ? AND digest = ?").c_str());
            get.bind(1, run.rules).bind(2, run.digest);
            if (!get.step())
                throw StoreError("database: the run just stored is not there");
            stored = record_of(get);
            if (added) {
                // The run's row has to be there first, since foreign keys are on and this id
                // refers to it.
                Statement text(writer_, "INSERT INTO replays (id, text) VALUES (?, ?)");
                text.bind(1, stored.id).bind_blob(2, run.replay);
                text.step();
            }
            stored.rank = place_of(writer_, run.rules, stored);
            run_sql(writer_, "COMMIT");
            return added;
        } catch (...) {
            // The statements were finalized on leaving the try. The result is ignored so that the
            // first error is the one passed on; without the rollback the next BEGIN would fail
            // inside the open transaction.
            sqlite3_exec(writer_, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }

    std::vector<RunRecord> page(const std::string &rules, const std::string &board, const std::string &day,
                                long long offset, int limit) override
    {
        Reader r(*this);
        Statement s(r.db, (std::string("SELECT ") + COLUMNS +
                           " FROM runs WHERE rules = ? AND board = ? AND day = ? ORDER BY score DESC, id "
                           "LIMIT ? OFFSET ?")
                              .c_str());
        s.bind(1, rules).bind(2, board).bind(3, day).bind(4, static_cast<long long>(limit)).bind(5, offset);
        std::vector<RunRecord> runs;
        while (s.step()) {
            runs.push_back(record_of(s));
            // Counted from 1 after the push: with offset 50 the third row gets 53.
            runs.back().rank = offset + static_cast<long long>(runs.size());
        }
        return runs;
    }

    bool place(const std::string &rules, const std::string &board, const std::string &day, long long id,
               long long &rank) override
    {
        Reader r(*this);
        // A run that exists under other rules or on another board or day gives false, not its rank
        // there.
        Statement s(r.db, (std::string("SELECT ") + COLUMNS + " FROM runs WHERE id = ? AND rules = ? AND board = ? "
                                                               "AND day = ?").c_str());
        s.bind(1, id).bind(2, rules).bind(3, board).bind(4, day);
        if (!s.step())
            return false;
        const RunRecord run = record_of(s);
        rank = place_of(r.db, rules, run);
        return true;
    }

    bool replay(long long id, std::string &text) override
    {
        Reader r(*this);
        Statement s(r.db, "SELECT text FROM replays WHERE id = ?");
        s.bind(1, id);
        if (!s.step())
            return false;
        text = s.text(0);
        return true;
    }

    void check() override
    {
        Reader r(*this);
        // No result is needed: a missing table fails in the prepare and an unreadable file in the
        // step, while the key lookup stays quick however many runs there are.
        Statement s(r.db, "SELECT COUNT(*) FROM runs WHERE id = 0");
        s.step();
    }

private:
    // A connection of the readers' pool for one request: in WAL mode they
    // read while the writer writes.
    struct Reader {
        // The pool starts empty and grows to the most requests that have read at once; its
        // connections stay open until the store goes. Opening is done outside the lock, so others
        // can take or return one meanwhile.
        explicit Reader(SqliteStore &store) : store(store)
        {
            {
                std::lock_guard<std::mutex> lock(store.readers_mutex_);
                if (!store.readers_.empty()) {
                    db = store.readers_.back();
                    store.readers_.pop_back();
                }
            }
            if (!db)
                db = open_connection(store.path_);
        }
        ~Reader()
        {
            std::lock_guard<std::mutex> lock(store.readers_mutex_);
            store.readers_.push_back(db);
        }
        SqliteStore &store;
        sqlite3 *db = nullptr;
    };

    // For a run of 700 points with id 9, where two runs have more and ids 4 and 12 have 700 as
    // well, it counts 2 + 1 and returns 4. The query gives a row even when nothing matches, so
    // step's answer is not looked at.
    static long long place_of(sqlite3 *db, const std::string &rules, const RunRecord &run)
    {
        Statement s(db, PLACE);
        s.bind(1, rules).bind(2, run.board).bind(3, run.day).bind(4, static_cast<long long>(run.score));
        s.bind(5, run.id);
        s.step();
        return s.integer(0) + 1;
    }

    std::string path_;
    sqlite3 *writer_ = nullptr;
    std::mutex write_mutex_;
    std::mutex readers_mutex_;
    std::vector<sqlite3 *> readers_;
};

}  // namespace

// UTC to the second in a fixed width, so the stored texts sort in order of time. gmtime_r writes
// to the caller's own struct, which lets threads call this at once.
std::string now_text()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

std::unique_ptr<RunStore> open_sqlite_store(const std::string &folder)
{
    // Makes the last folder only, so its parent must exist; 0700 keeps a new one to its owner. One
    // already there keeps its mode, and a plain file of that name gets past here but fails when
    // the database is opened.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        throw StoreError("cannot make " + folder + ": " + std::strerror(errno));
    return std::make_unique<SqliteStore>(folder + "/board.sqlite");
}
