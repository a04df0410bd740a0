// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "api.h"

#include <openssl/evp.h>

#include <cstdio>
#include <nlohmann/json.hpp>

#include "store/daily_seed.h"

using nlohmann::json;

namespace {

// Turns request parts already extracted by main.cpp into Response values. A submission passes the
// rate limiter, the checks of type, name and body, and a lookup by digest before it reaches the
// verifier pool, and is stored only after its replay has been verified. Board reads go through the
// page cache, when there is one, to make_board, which queries the store. Runs are stored and
// boards read under the pool's rules string, so a change of rules starts separate boards.
// Submissions and reads share the cache's counter of stored runs, guarded by the cache's mutex.
constexpr int DEFAULT_LIMIT = 20;
constexpr int MAX_LIMIT = 100;

// Text from a replay or a request may be any bytes: JSON carries it as
// UTF-8, bytes that are none replaced.
std::string json_text(const json &value)
{
    // The library's default error handler throws on invalid UTF-8, which would turn one odd byte
    // into a failed request. The -1 keeps the text on one line, and false leaves non-ASCII
    // characters unescaped.
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

Response json_response(int status, const json &value)
{
    Response r;
    r.status = status;
    r.body = json_text(value);
    return r;
}

// The answer to a submission. A run outside the daily board has an empty day, sent as null so that
// clients need not test for an empty string.
json run_json(const RunRecord &run)
{
    return {{"id", run.id},
            {"board", run.board},
            {"mode", run.mode},
            {"day", run.day.empty() ? json(nullptr) : json(run.day)},
            {"score", run.score},
            {"collected", run.collected},
            {"frames", run.frames},
            {"rank", run.rank}};
}

json entry_json(const RunRecord &run)
{
    return {{"rank", run.rank},   {"id", run.id},         {"name", run.name},
            {"score", run.score}, {"collected", run.collected}, {"frames", run.frames},
            {"submitted", run.submitted}};
}

// Builds the usual error body, then adds the wait as a header in whole seconds, for clients that
// retry by themselves.
Response retry_later(int status, int seconds, const std::string &sentence)
{
    Response r = error_response(status, sentence);
    r.headers.push_back({"Retry-After", std::to_string(seconds)});
    return r;
}

// Accepts plain digits only: no sign, space or decimal point. `value` is written only on success,
// so a caller's default survives a refusal.
bool read_count(const std::string &text, long long low, long long high, long long &value)
{
    // Eighteen digits stay below the limit of a 64-bit integer (about 9.2 * 10^18), so the sum
    // below cannot overflow. Leading zeros count towards the eighteen.
    if (text.empty() || text.size() > 18)
        return false;
    long long n = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        n = n * 10 + (c - '0');
    }
    if (n < low || n > high)
        return false;
    value = n;
    return true;
}

// Frames run at 30 a second: 54000 frames / 30 / 60 gives "30.0 minutes".
std::string minutes(int frames)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f minutes", frames / 30.0 / 60.0);
    return text;
}

// What a verifier's answer means for the player.
Response refusal(const Board &board, const VerifierAnswer &a)
{
    // The caller has already handled "reached". A verdict matched by none of the tests below falls
    // through to the last answer, so a new kind of verdict needs its own case here to get its own
    // status.
    const std::string rules = board.verifiers->rules();
    if (a.verdict == "unreadable")
        return error_response(400, "This is not a replay the board can read (" + a.what +
                                       "). Send the file the game wrote, unchanged, as the body.");
    if (a.verdict == "too-long")
        return error_response(413, "This game is longer than the board takes: " + a.what + " (" +
                                       minutes(board.options.max_frames) + ").");
    if (a.verdict == "differs") {
        Response r = error_response(
            422, "The replay parts from the game at frame " + std::to_string(a.frame) + " (" + a.what +
                     "): it was changed, or made by a build that plays differently. This board verifies with " +
                     rules + ".");
        // error_response has already turned its object into text, so the body is parsed again to
        // add the frame as a number that clients can read without searching the sentence.
        json body = json::parse(r.body);
        body["frame"] = a.frame;
        r.body = json_text(body);
        return r;
    }
    if (a.verdict == "unavailable")
        return retry_later(503, 10, "No verifier could be started on the board (" + a.what +
                                        "); try again in a minute.");
    return error_response(422, "This replay could not be verified (" + a.what + "), twice; it is not ranked.");
}

}  // namespace

Response wrong_type()
{
    return error_response(415, "Send the replay as text/plain (with curl: -H 'Content-Type: text/plain' "
                               "--data-binary @replays/last.txt).");
}

Response error_response(int status, const std::string &sentence)
{
    return json_response(status, json{{"error", sentence}});
}

bool valid_name(const std::string &name)
{
    if (name.empty() || name.size() > 16)
        return false;
    // Set by the first character that is not a space, so a digit counts too: "7 " passes and a
    // name of spaces alone does not. submit_run relies on this when it trims.
    bool letter = false;
    for (char c : name) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' '))
            return false;
        letter |= c != ' ';
    }
    return letter;
}

std::string digest_of(const std::string &bytes)
{
    unsigned char hash[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(bytes.data(), bytes.size(), hash, &size, EVP_sha256(), nullptr);
    static const char HEX[] = "0123456789abcdef";
    std::string text;
    // Each byte gives two digits, high half first: 0xA7 becomes "a7". The 32 bytes of SHA-256 thus
    // give 64 lowercase characters; stored digests are compared as this text, so its form must not
    // change.
    for (unsigned int i = 0; i < size; ++i) {
        text += HEX[hash[i] >> 4];
        text += HEX[hash[i] & 15];
    }
    return text;
}

Response submit_run(Board &board, const std::string *name, const std::string &content_type,
                    const std::string &body, const std::string &address, double now)
{
    // admit gives the seconds to wait, and 0 lets the request through. It runs before the other
    // checks, so submissions refused further down have passed through the limiter as well.
    if (const int wait = board.limiter->admit(address, now))
        return retry_later(429, wait, "Too many runs from your address: at most " +
                                          std::to_string(board.options.per_minute) +
                                          " a minute. Try again in " + std::to_string(wait) + " seconds.");
    // First: a form's body would have been read as the query's words.
    if (!content_type.empty() && content_type.substr(0, content_type.find(';')) != "text/plain")
        return wrong_type();
    if (!name)
        return error_response(400, "Name the player: POST /api/runs?name=NAME.");
    if (!valid_name(*name))
        return error_response(400, "A name is 1 to 16 characters of A to Z, 0 to 9 and spaces, as the game's "
                                   "name entry makes them, with at least one letter or digit.");
    if (body.empty())
        return error_response(400, "The body is empty: send the replay file's text (the game keeps the last "
                                   "game as replays/last.txt).");
    std::string shown = *name;
    // valid_name has made sure of one character that is not a space, so the search finds one: "ANN
    // " is kept as "ANN". Leading and inner spaces stay.
    shown.erase(shown.find_last_not_of(' ') + 1);
    const std::string rules = board.verifiers->rules();
    // The digest covers the body alone, not the name: the same replay sent under another name is
    // answered with the run already stored, with 200 and without using a verifier.
    const std::string digest = digest_of(body);
    RunRecord run;
    if (board.store->find(rules, digest, run))
        return json_response(200, run_json(run));

    VerifierAnswer a;
    // A full queue leaves no verdict to read, so this is answered before `a` is looked at.
    if (board.verifiers->verify(body, a) == VerifierPool::Take::QUEUE_FULL)
        return retry_later(503, 2, "Every verifier is busy and " + std::to_string(board.options.queue) +
                                       " runs are waiting; send it again in a few seconds.");
    if (a.verdict != "reached")
        return refusal(board, a);
    // Mode, score, collected and frames come from the verifier's own playing of the replay; the
    // request supplies only the name and the replay text.
    NewRun n;
    n.rules = rules;
    n.digest = digest;
    n.mode = a.mode;
    n.name = shown;
    n.score = a.score;
    n.collected = a.collected;
    n.frames = a.frames;
    n.replay = body;
    if (a.mode == "normal" || a.mode == "extended") {
        n.board = a.mode;
    } else if (a.mode == "daily") {
        // The day is derived from the replay's seed and the board's clock, not taken from the
        // request. Normal and extended runs leave `day` empty, and make_board queries their boards
        // with an empty day too.
        Day day{};
        if (!daily_run_day(a.seed, static_cast<std::int64_t>(now), day))
            return error_response(422, "A daily run counts only on its own day, today or yesterday (UTC), "
                                       "and this one's seed is of neither.");
        n.board = "daily";
        n.day = day_text(day);
    } else {
        return error_response(422, std::string(a.mode == "2-player" ? "A two-player" : "A " + a.mode) +
                                       " game is not ranked: the boards are the normal, extended and daily "
                                       "games'.");
    }
    RunRecord stored;
    // add fills `stored` with the run to report and tells whether it is new. Only a new run raises
    // the counter that outdates cached pages; one already there changes no board and is answered
    // with 200 instead of 201.
    const bool added = board.store->add(n, stored);
    if (added && board.pages) {
        std::lock_guard<std::mutex> lock(board.pages->mutex);
        ++board.pages->stored;
    }
    return json_response(added ? 201 : 200, run_json(stored));
}

namespace {

Response make_board(Board &board, const std::string &which, const std::string *limit_text,
                    const std::string *around_text);

}  // namespace

Response show_board(Board &board, const std::string &which, const std::string *limit_text,
                    const std::string *around_text, double now)
{
    // Without a cache each read is built afresh.
    if (!board.pages)
        return make_board(board, which, limit_text, around_text);
    // The key holds the query's raw text: "normal" with limit 50 gives "normal\nlimit=50\n". An
    // absent limit and limit=20 are therefore kept apart although they yield the same page.
    const std::string key = which + (limit_text ? "\nlimit=" + *limit_text : "\n") +
                            (around_text ? "\naround=" + *around_text : "\n");
    unsigned long stored = 0;
    {
        std::lock_guard<std::mutex> lock(board.pages->mutex);
        // Read before the page is built. A run stored during the building raises the counter past
        // this value, so the page kept below is already outdated and is not served again; reading
        // it afterwards could mark an old page as current.
        stored = board.pages->stored;
        const auto found = board.pages->pages.find(key);
        // `now` is wall time and may be set back; a page that seems made in the future is rebuilt
        // rather than kept until the clock catches up.
        if (found != board.pages->pages.end() && found->second.stored == stored && now - found->second.made < 1.0 &&
            now >= found->second.made)
            return found->second.response;
    }
    // Built without the lock, so a slow query does not hold up other readers or submissions.
    // Several requests may build the same page at once, and the last one stays in the cache.
    Response r = make_board(board, which, limit_text, around_text);
    // Refusals are not cached, so mistaken queries take no room.
    if (r.status == 200) {
        std::lock_guard<std::mutex> lock(board.pages->mutex);
        // Bounded: odd queries cannot grow it without end.
        if (board.pages->pages.size() >= 4096)
            board.pages->pages.clear();
        board.pages->pages[key] = {r, now, stored};
    }
    return r;
}

namespace {

Response make_board(Board &board, const std::string &which, const std::string *limit_text,
                    const std::string *around_text)
{
    std::string name = which, day;
    // The date is read and written out again, so the store is asked with day_text's form. A bare
    // "daily" lacks the slash and ends in the 404 below.
    if (which.compare(0, 6, "daily/") == 0) {
        Day d{};
        if (!read_day(which.substr(6), d))
            return error_response(400, "A daily board is named by its date: /api/boards/daily/YYYY-MM-DD.");
        name = "daily";
        day = day_text(d);
    } else if (which != "normal" && which != "extended") {
        return error_response(404, "The boards are normal, extended and daily/YYYY-MM-DD.");
    }
    long long limit = DEFAULT_LIMIT;
    if (limit_text) {
        // Numbers above 100 are accepted and cut: 500 gives 100 entries, while 0 or "ten" is
        // refused.
        if (!read_count(*limit_text, 1, 1000000000, limit))
            return error_response(400, "limit is a number of entries, 1 to 100.");
        if (limit > MAX_LIMIT)
            limit = MAX_LIMIT;
    }
    long long offset = 0;
    const std::string rules = board.verifiers->rules();
    if (around_text) {
        long long id = 0, rank = 0;
        if (!read_count(*around_text, 1, 999999999999999LL, id))
            return error_response(400, "around is a run's id.");
        if (!board.store->place(rules, name, day, id, rank))
            return error_response(404, "Run " + std::to_string(id) + " is not on this board.");
        // Puts the run near the middle of the page: rank 50 with limit 20 gives 50 - 1 - 10 = 39.
        // Near the top the result is negative, as for rank 5 (-6), and the page starts at the
        // first entry.
        offset = rank - 1 - limit / 2;
        if (offset < 0)
            offset = 0;
    }
    json entries = json::array();
    for (const RunRecord &run : board.store->page(rules, name, day, offset, static_cast<int>(limit)))
        entries.push_back(entry_json(run));
    json body = {{"board", day.empty() ? name : name + "/" + day}, {"entries", entries}};
    return json_response(200, body);
}

}  // namespace

Response show_run(Board &board, const std::string &id_text)
{
    long long id = 0;
    std::string text;
    // The store is asked only when the id is a proper number; a malformed id and an unknown one
    // get the same 404.
    if (!read_count(id_text, 1, 999999999999999LL, id) || !board.store->replay(id, text))
        return error_response(404, "There is no run " + id_text + " here.");
    Response r;
    r.body = text;
    r.type = "text/plain; charset=utf-8";
    // A stored replay never changes.
    r.headers.push_back({"Cache-Control", "public, max-age=86400, immutable"});
    // The file name uses the parsed number, not the request's text, so only digits reach the
    // header.
    r.headers.push_back({"Content-Disposition", "inline; filename=\"run-" + std::to_string(id) + ".txt\""});
    return r;
}

Response health(Board &board)
{
    // Comes first so that a database failure that throws reaches the handler in main.cpp and is
    // answered with 500 instead of "ok".
    board.store->check();
    return json_response(200, json{{"status", "ok"},
                                   {"rules", board.verifiers->rules()},
                                   {"database", board.store->kind()},
                                   {"verifiers", board.verifiers->count()},
                                   {"verifier_restarts", board.verifiers->restarts()}});
}
