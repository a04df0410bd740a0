// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The runs in PostgreSQL, which any number of boards share: the same rows
// as SQLite's (sqlite_store.cpp), every value a bound parameter, a run's
// replay in bytea exactly as it was sent.
#include <mutex>
#include <pqxx/pqxx>

#include "store.h"

namespace {

// Keeps runs and their replays in two PostgreSQL tables, reached through a pool of connections
// that request threads share. A query method hands its work to attempt, which borrows a
// connection, runs the work in a transaction of its own and turns pqxx failures into StoreError.
// The constructor makes the tables before the store can be used. The pool's mutex is held only
// while a connection is taken or given back, so queries run side by side. Ranks are not stored but
// counted from the scores when asked for, so a later, better run moves the others down without an
// update.
constexpr const char *SCHEMA = R"(
CREATE TABLE IF NOT EXISTS runs (
  id BIGSERIAL PRIMARY KEY,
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
  id BIGINT PRIMARY KEY REFERENCES runs (id),
  text BYTEA NOT NULL
);
)";

// record_of reads these by position, so the two change together. Here mode comes before day, the
// reverse of the INSERT in add.
constexpr const char *COLUMNS = "id, board, mode, day, name, score, collected, frames, submitted";

// Two counts, each a range of the place index.
constexpr const char *PLACE =
    "SELECT (SELECT COUNT(*) FROM runs WHERE rules = $1 AND board = $2 AND day = $3 AND score > $4) + "
    "(SELECT COUNT(*) FROM runs WHERE rules = $1 AND board = $2 AND day = $3 AND score = $4 AND id < $5)";

// Boards starting at once make the tables once: the same lock key for all.
constexpr long long SCHEMA_LOCK = 0x7e55e1b0a2d;

// The row must come from a SELECT of COLUMNS. The rank is not among them and stays 0 until the
// caller sets it.
RunRecord record_of(const pqxx::row &row)
{
    RunRecord r;
    r.id = row[0].as<long long>();
    r.board = row[1].as<std::string>();
    r.mode = row[2].as<std::string>();
    r.day = row[3].as<std::string>();
    r.name = row[4].as<std::string>();
    r.score = row[5].as<int>();
    r.collected = row[6].as<int>();
    r.frames = row[7].as<int>();
    r.submitted = row[8].as<std::string>();
    return r;
}

// Counts the runs ahead and adds one. With scores 50 (id 1), 40 (id 2) and 40 (id 3), run 3 has
// one higher score and one earlier equal, so 1 + 1 + 1 makes it third. PLACE gives exactly one row
// even on an empty board, as exec_params1 demands.
long long place_of(pqxx::transaction_base &t, const std::string &rules, const RunRecord &run)
{
    return t.exec_params1(PLACE, rules, run.board, run.day, run.score, run.id)[0].as<long long>() + 1;
}

class PostgresqlStore : public RunStore {
public:
    explicit PostgresqlStore(const std::string &url) : url_(url)
    {
        Connection c(*this);
        pqxx::work t(*c.db);
        // CREATE TABLE IF NOT EXISTS can still fail when two sessions run it at the same moment,
        // so the lock comes first. It belongs to the transaction and goes with the commit or a
        // rollback, with no unlock to forget.
        t.exec_params("SELECT pg_advisory_xact_lock($1)", SCHEMA_LOCK);
        t.exec(SCHEMA);
        t.commit();
    }
    ~PostgresqlStore() override
    {
        // Only idle connections are here to delete; one lent to a request is not in the list, so
        // requests must have ended before the store goes.
        for (pqxx::connection *c : idle_)
            delete c;
    }

    const char *kind() const override { return "postgresql"; }

    bool find(const std::string &rules, const std::string &digest, RunRecord &run) override
    {
        return attempt([&](pqxx::connection &db) {
            pqxx::read_transaction t(db);
            const pqxx::result r =
                t.exec_params(std::string("SELECT ") + COLUMNS + " FROM runs WHERE rules = $1 AND digest = $2",
                              rules, digest);
            if (r.empty())
                return false;
            run = record_of(r[0]);
            run.rank = place_of(t, rules, run);
            return true;
        });
    }

    bool add(const NewRun &run, RunRecord &stored) override
    {
        return attempt([&](pqxx::connection &db) {
            pqxx::work t(db);
            // On a conflict DO NOTHING returns no row, which is how a new run is told from a
            // repeated one. If another transaction is inserting the same key, this statement waits
            // for it to finish.
            const pqxx::result made = t.exec_params(
                "INSERT INTO runs (rules, digest, board, day, mode, name, score, collected, frames, submitted) "
                "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10) ON CONFLICT (rules, digest) DO NOTHING "
                "RETURNING id",
                run.rules, run.digest, run.board, run.day, run.mode, run.name, run.score, run.collected, run.frames,
                now_text());
            const bool added = !made.empty();
            // Needed in both cases: after a conflict it finds the earlier run, whose name and id
            // may differ from what was sent. As a separate statement under the default isolation
            // it also sees a row committed while the INSERT waited.
            const pqxx::result r =
                t.exec_params(std::string("SELECT ") + COLUMNS + " FROM runs WHERE rules = $1 AND digest = $2",
                              run.rules, run.digest);
            if (r.empty())
                throw StoreError("database: the run just stored is not there");
            stored = record_of(r[0]);
            // Only a new run gets a replay row, as a repeated one has its own already. It goes
            // after the run because its id refers to runs, and in the same transaction, so neither
            // is kept without the other.
            if (added)
                t.exec_params("INSERT INTO replays (id, text) VALUES ($1, $2)", stored.id,
                              pqxx::binarystring(run.replay.data(), run.replay.size()));
            stored.rank = place_of(t, run.rules, stored);
            // Answered only once committed.
            t.commit();
            return added;
        });
    }

    std::vector<RunRecord> page(const std::string &rules, const std::string &board, const std::string &day,
                                long long offset, int limit) override
    {
        std::vector<RunRecord> runs;
        attempt([&](pqxx::connection &db) {
            // attempt may call this a second time, and entries left from a broken first try would
            // be doubled and shift the ranks.
            runs.clear();
            pqxx::read_transaction t(db);
            const pqxx::result r = t.exec_params(std::string("SELECT ") + COLUMNS +
                                                     " FROM runs WHERE rules = $1 AND board = $2 AND day = $3 "
                                                     "ORDER BY score DESC, id LIMIT $4 OFFSET $5",
                                                 rules, board, day, limit, offset);
            for (const pqxx::row &row : r) {
                runs.push_back(record_of(row));
                // The size already counts the row just added: at offset 20 the first row gets 21.
                // This agrees with place_of because both order by score, then id.
                runs.back().rank = offset + static_cast<long long>(runs.size());
            }
            return true;
        });
        return runs;
    }

    bool place(const std::string &rules, const std::string &board, const std::string &day, long long id,
               long long &rank) override
    {
        return attempt([&](pqxx::connection &db) {
            pqxx::read_transaction t(db);
            // The id alone would find the run; the other conditions make a run of another board,
            // day or rules count as not there.
            const pqxx::result r = t.exec_params(std::string("SELECT ") + COLUMNS +
                                                     " FROM runs WHERE id = $1 AND rules = $2 AND board = $3 AND "
                                                     "day = $4",
                                                 id, rules, board, day);
            if (r.empty())
                return false;
            rank = place_of(t, rules, record_of(r[0]));
            return true;
        });
    }

    bool replay(long long id, std::string &text) override
    {
        return attempt([&](pqxx::connection &db) {
            pqxx::read_transaction t(db);
            const pqxx::result r = t.exec_params("SELECT text FROM replays WHERE id = $1", id);
            if (r.empty())
                return false;
            text = pqxx::binarystring(r[0][0]).str();
            return true;
        });
    }

    void check() override
    {
        attempt([](pqxx::connection &db) {
            pqxx::read_transaction t(db);
            t.exec("SELECT 1");
            return true;
        });
    }

private:
    // A connection of the pool for one request; a new one when none is idle.
    struct Connection {
        // Connecting happens outside the lock, so a slow server does not hold up threads that only
        // want an idle connection. If it throws, the destructor does not run and nothing enters
        // the pool.
        explicit Connection(PostgresqlStore &store) : store(store)
        {
            {
                std::lock_guard<std::mutex> lock(store.mutex_);
                if (!store.idle_.empty()) {
                    db = store.idle_.back();
                    store.idle_.pop_back();
                }
            }
            if (!db)
                db = new pqxx::connection(store.url_);
        }
        ~Connection()
        {
            // Null after attempt has deleted a broken connection, which must not go back to the
            // pool.
            if (!db)
                return;
            std::lock_guard<std::mutex> lock(store.mutex_);
            store.idle_.push_back(db);
        }
        PostgresqlStore &store;
        pqxx::connection *db = nullptr;
    };

    // One try, and one more on a fresh connection when the server dropped
    // this one (a restart of the database); any other failure is the
    // request's 500.
    template <typename Work>
    bool attempt(Work work)
    {
        for (int tries = 0;; ++tries) {
            try {
                Connection c(*this);
                try {
                    // The work's transaction is a local of the work and ends before c gives the
                    // connection back, so the next borrower finds none open.
                    return work(*c.db);
                } catch (const pqxx::broken_connection &) {
                    delete c.db;
                    c.db = nullptr;
                    throw;
                }
            } catch (const pqxx::broken_connection &e) {
                if (tries == 1)
                    throw StoreError(std::string("database: ") + e.what());
            } catch (const pqxx::failure &e) {
                throw StoreError(std::string("database: ") + e.what());
            }
        }
    }

    std::string url_;
    std::mutex mutex_;
    std::vector<pqxx::connection *> idle_;
};

}  // namespace

std::unique_ptr<RunStore> open_postgresql_store(const std::string &url)
{
    try {
        return std::make_unique<PostgresqlStore>(url);
    } catch (const pqxx::failure &e) {
        throw StoreError(std::string("cannot use the database: ") + e.what());
    }
}
