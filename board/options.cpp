// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "options.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

// Reads the command line into BoardOptions and writes the help text. read_board_options walks the
// words once, handing each value to a small reader that checks its form and range and writes its
// result only on success. The first bad word ends the reading with a sentence in `error`, and the
// options may then be partly changed, so the caller must not go on with them. Options not given
// keep what the structure held before, except a job count of 0, which is replaced at the end.
bool read_number(const char *text, long low, long high, long &value)
{
    char *end = nullptr;
    // strtol reports overflow through errno but does not clear it on success, so an earlier error
    // would otherwise refuse a good number.
    errno = 0;
    const long n = std::strtol(text, &end, 10);
    // `end == text` means no digits were found, and a character left at `end` means trailing text:
    // "8x" is refused, not read as 8.
    if (errno || end == text || *end || n < low || n > high)
        return false;
    value = n;
    return true;
}

bool read_seconds(const char *text, double &value)
{
    char *end = nullptr;
    const double n = std::strtod(text, &end);
    // Written as a negated range because strtod also reads "nan": comparisons with it are false,
    // so it is refused here, where a test for n < 0.1 || n > 3600 would let it through.
    if (end == text || *end || !(n >= 0.1 && n <= 3600))
        return false;
    value = n;
    return true;
}

// "ADDR:PORT", "[v6]:PORT" or ":PORT" (every address).
bool read_listen(const std::string &text, std::string &host, int &port)
{
    // The last colon, since an IPv6 address has colons of its own: "[::1]:8080" splits into
    // "[::1]" and "8080".
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos)
        return false;
    std::string h = text.substr(0, colon);
    long p = 0;
    // Port 0 is allowed; main.cpp then binds to any free port and prints the one it got.
    if (!read_number(text.c_str() + colon + 1, 0, 65535, p))
        return false;
    // The brackets only set the address apart from the port, and the bind call gets the address
    // without them: "[::1]" becomes "::1".
    if (h.size() >= 2 && h.front() == '[' && h.back() == ']')
        h = h.substr(1, h.size() - 2);
    host = h.empty() ? "0.0.0.0" : h;
    port = static_cast<int>(p);
    return true;
}

}  // namespace

bool read_board_options(int argc, char **argv, BoardOptions &o, bool &help, std::string &error)
{
    help = false;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--help" || word == "-h") {
            // Help ends the reading at once: words after it are not checked, but a mistake before
            // it is still reported first.
            help = true;
            return true;
        }
        // The one option besides help without a value, so it must be handled before the next word
        // is taken as one.
        if (word == "--behind-proxy") {
            o.behind_proxy = true;
            continue;
        }
        if (i + 1 >= argc) {
            error = word.compare(0, 2, "--") == 0 ? word + " takes a value" : "unknown argument " + word;
            return false;
        }
        // The next word is taken whatever it looks like: "--site --help" names a folder called
        // "--help". Advancing `i` here keeps the loop from reading the value as an option.
        const char *value = argv[++i];
        long n = 0;
        bool ok = true;
        // Each branch sets `ok` and may store the value before `ok` is tested. A number that fails
        // leaves `n` at 0 and that 0 is stored, which is harmless only because the test after the
        // chain returns false. When an option is repeated, the last one counts.
        if (word == "--listen")
            ok = read_listen(value, o.host, o.port);
        else if (word == "--data")
            o.data = value, ok = *value != '\0';
        else if (word == "--database")
            o.database = value, ok = o.database.compare(0, 13, "postgresql://") == 0 ||
                                     o.database.compare(0, 11, "postgres://") == 0;
        else if (word == "--site")
            o.site = value, ok = *value != '\0';
        else if (word == "--verifier")
            o.verifier = value, ok = *value != '\0';
        else if (word == "--jobs")
            ok = read_number(value, 1, 256, n), o.jobs = static_cast<int>(n);
        else if (word == "--max-frames")
            ok = read_number(value, 1, 216000, n), o.max_frames = static_cast<int>(n);
        else if (word == "--max-body")
            ok = read_number(value, 1024, 32L * 1024 * 1024, n), o.max_body = static_cast<std::size_t>(n);
        else if (word == "--verifier-seconds")
            ok = read_seconds(value, o.verifier_seconds);
        else if (word == "--verifier-megabytes")
            ok = read_number(value, 64, 65536, n), o.verifier_megabytes = static_cast<int>(n);
        else if (word == "--verifier-cpu-seconds")
            ok = read_number(value, 1, 86400 * 365L, n), o.verifier_cpu_seconds = static_cast<int>(n);
        else if (word == "--per-minute")
            ok = read_number(value, 1, 1000000, n), o.per_minute = static_cast<int>(n);
        else if (word == "--queue")
            ok = read_number(value, 0, 100000, n), o.queue = static_cast<int>(n);
        else if (word == "--threads")
            ok = read_number(value, 2, 4096, n), o.threads = static_cast<int>(n);
        else {
            error = "unknown argument " + word;
            return false;
        }
        if (!ok) {
            error = word + ": " + value + " is not a value it takes (see --help)";
            return false;
        }
    }
    // --jobs takes 1 or more, so 0 here means it was not given. The library may report 0 cores
    // when it cannot tell, and 2 is used then.
    if (o.jobs == 0) {
        const unsigned cores = std::thread::hardware_concurrency();
        o.jobs = cores > 0 ? static_cast<int>(cores) : 2;
    }
    return true;
}

std::string board_help()
{
    // A fresh structure supplies the defaults shown, so the help follows the values the program
    // starts from.
    const BoardOptions d;
    char text[4096];
    // The arguments must stay in the order of the placeholders and match their types. Text past
    // 4095 characters would be cut off without an error, so the buffer has to grow with the help.
    // The "30 minutes" and the bytes a frame are fixed wording: a changed default needs them
    // changed by hand.
    std::snprintf(
        text, sizeof text,
        "Usage: tessel-board [OPTION VALUE]...\n"
        "The world table: every run submitted is played again by the game itself, and\n"
        "ranked by the score that replay reached.\n"
        "\n"
        "  --listen ADDR:PORT          where to answer (default %s:%d; :PORT for every address)\n"
        "  --data DIR                  the SQLite database's folder (default %s/)\n"
        "  --database postgresql://... keep the runs in PostgreSQL instead of SQLite\n"
        "  --site DIR                  the browser version's folder, served at / (default: none)\n"
        "  --verifier PATH             the game program that verifies (default %s),\n"
        "                              started in this folder, where its data folder tessel/ is\n"
        "  --jobs N                    verifiers at once (default: the machine's cores)\n"
        "  --threads N                 connections served at once (default %d)\n"
        "  --behind-proxy              a reverse proxy on this machine names the player's\n"
        "                              address in X-Forwarded-For (for the rate limit)\n"
        "\n"
        "Limits:\n"
        "  --max-body BYTES            largest replay taken (default %zu: 30 minutes of play\n"
        "                              at 150 bytes a frame, where busy play writes 45 to 60)\n"
        "  --max-frames N              longest game taken, in frames at 30 a second\n"
        "                              (default %d, 30 minutes)\n"
        "  --verifier-seconds S        wall time to verify one replay (default %.0f)\n"
        "  --verifier-megabytes MB     address space of one verifier (default %d)\n"
        "  --verifier-cpu-seconds S    processor time of one verifier's life, after which it\n"
        "                              is replaced (default %d)\n"
        "  --per-minute N              submissions from one address in a minute (default %d)\n"
        "  --queue N                   submissions that may wait for a verifier (default %d)\n",
        d.host.c_str(), d.port, d.data.c_str(), d.verifier.c_str(), d.threads, d.max_body, d.max_frames,
        d.verifier_seconds, d.verifier_megabytes, d.verifier_cpu_seconds, d.per_minute, d.queue);
    return text;
}
