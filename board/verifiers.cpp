// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "verifiers.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;

// What a verifier's first line must say before the rules.
constexpr const char *HELLO = "tessel verifier 1 rules ";
// A verifier's start: the pictures' sizes read, no more.
constexpr double START_SECONDS = 20;

// The cast drops fractions, so with 0.6 ms left this gives 0, and a deadline already past gives 0
// too. poll then looks once without waiting; a negative number would make it wait for ever.
int milliseconds_left(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Waits for `events` on fd until the deadline; false when it passed.
bool wait_for(int fd, short events, Clock::time_point deadline)
{
    // Each pass works out the remaining time afresh, so a run of signals cannot stretch the wait
    // past the deadline.
    for (;;) {
        pollfd p = {fd, events, 0};
        const int n = poll(&p, 1, milliseconds_left(deadline));
        // poll also counts a hang-up or error on fd as an event. That returns true as well, and
        // the caller's next read or write finds out what happened.
        if (n > 0)
            return true;
        if (n == 0)
            return false;
        if (errno != EINTR)
            return false;
    }
}

// Works on the non-blocking pipe end that launch sets up, taking partial writes as they come. If
// the reader has gone, write raises SIGPIPE before it can return EPIPE, so the process must ignore
// that signal for the failure to be reported here.
bool write_all(int fd, const char *data, std::size_t size, Clock::time_point deadline, std::string &error)
{
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n > 0) {
            data += n;
            size -= static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // The pipe is full because the verifier has not read yet. Blocking in write here instead
        // would let a hung verifier hold the caller beyond the deadline.
        if (n < 0 && errno == EAGAIN) {
            if (!wait_for(fd, POLLOUT, deadline)) {
                error = "the verifier took no more of the replay in time";
                return false;
            }
            continue;
        }
        error = std::string("the verifier stopped reading: ") + std::strerror(errno);
        return false;
    }
    return true;
}

// One read from the verifier into `pending`, waiting for it until the
// deadline; false, with the reason, when nothing more will come. `ended`
// says what the verifier's closing its end means where it happens.
bool read_more(int fd, std::string &pending, Clock::time_point deadline, const char *ended, std::string &error)
{
    char block[65536];
    const ssize_t n = read(fd, block, sizeof block);
    if (n > 0) {
        pending.append(block, static_cast<std::size_t>(n));
    } else if (n == 0) {
        error = ended;
        return false;
    } else if (errno == EAGAIN) {
        // Returning true after the wait adds nothing to `pending` yet; the callers loop and the
        // next call does the read.
        if (!wait_for(fd, POLLIN, deadline)) {
            error = "the verifier gave no answer in time";
            return false;
        }
    } else if (errno != EINTR) {
        error = std::string("the verifier cannot be read: ") + std::strerror(errno);
        return false;
    }
    return true;
}

// Reads until `pending` holds a line; the line is taken from it.
bool read_line(int fd, std::string &pending, std::string &line, Clock::time_point deadline, std::string &error)
{
    for (;;) {
        // The search comes before the size check, so a short line followed by a large block of
        // answer bytes is still accepted.
        const std::size_t end = pending.find('\n');
        if (end != std::string::npos) {
            line = pending.substr(0, end);
            // What follows the newline stays in `pending`: the body of an answer often arrives in
            // the same read as its first line, and read_bytes takes it from there.
            pending.erase(0, end + 1);
            return true;
        }
        // Stops a process that keeps writing without a newline from growing `pending` until the
        // deadline.
        if (pending.size() > 256) {
            error = "the verifier's answer is no answer";
            return false;
        }
        if (!read_more(fd, pending, deadline, "the verifier ended", error))
            return false;
    }
}

// Takes exactly `size` bytes, first from what read_line left in `pending`, then from the pipe. A
// size of 0 reads nothing and gives an empty text.
bool read_bytes(int fd, std::string &pending, std::size_t size, std::string &text, Clock::time_point deadline,
                std::string &error)
{
    while (pending.size() < size)
        if (!read_more(fd, pending, deadline, "the verifier ended inside its answer", error))
            return false;
    text = pending.substr(0, size);
    pending.erase(0, size);
    return true;
}

bool number(const std::string &text, long low, long high, long &value)
{
    char *end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old error would
    // otherwise refuse a good number.
    errno = 0;
    const long n = std::strtol(text.c_str(), &end, 10);
    // The empty text needs its own test, since strtol reads it as 0 with nothing left over. "12x"
    // fails on *end, and `value` is untouched on failure.
    if (text.empty() || errno || *end || n < low || n > high)
        return false;
    value = n;
    return true;
}

}  // namespace

bool read_verifier_answer(const std::string &text, VerifierAnswer &a)
{
    // Fields the text does not mention keep their defaults instead of values from an earlier
    // answer. After a false return `a` may be partly filled.
    a = VerifierAnswer{};
    std::size_t at = 0;
    while (at < text.size()) {
        // The last line needs its newline too, so a text cut off in the middle of a line is
        // refused.
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            return false;
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        // Only the first space splits, so a value may hold spaces itself: "what a b c" gives the
        // key "what" and the value "a b c".
        const std::size_t space = line.find(' ');
        if (space == std::string::npos)
            return false;
        const std::string key = line.substr(0, space), value = line.substr(space + 1);
        long n = 0;
        if (key == "verdict")
            a.verdict = value;
        else if (key == "mode")
            a.mode = value;
        else if (key == "what")
            a.what = value;
        else if (key == "seed") {
            char *e = nullptr;
            const unsigned long s = std::strtoul(value.c_str(), &e, 16);
            // Eight characters of hexadecimal are at most 32 bits, so the cast below loses
            // nothing: "0000002a" gives 42.
            if (value.size() != 8 || *e)
                return false;
            a.seed = static_cast<std::uint32_t>(s);
        } else if (key == "frames" || key == "score" || key == "collected" || key == "match" || key == "frame") {
            if (!number(value, -2147483647L - 1, 2147483647L, n))
                return false;
            // Picks the field by key and writes it through the reference; the range test above is
            // that of a 32-bit int.
            int &field = key == "frames" ? a.frames : key == "score" ? a.score : key == "collected" ? a.collected
                                                  : key == "match"   ? a.match : a.frame;
            field = static_cast<int>(n);
        }
        // Lines a later verifier adds are passed over.
    }
    // Without a verdict line the text is no answer. "failed" and "unavailable" are refused here
    // because verify makes those itself.
    return a.verdict == "reached" || a.verdict == "differs" || a.verdict == "unreadable" ||
           a.verdict == "too-long";
}

// Makes two pipes, forks, runs the program on them and waits for its first line. On failure p is
// left empty with pid -1, which ask and end both recognise.
bool VerifierPool::launch(VerifierProcess &p, std::string &error)
{
    p = VerifierProcess{};
    // `in` and `out` are named from the child's side: the board writes to in[1] and reads from
    // out[0].
    int in[2], out[2];
    // Close-on-exec keeps these ends out of other programs the board starts meanwhile; a stray
    // copy of a write end would hide the end of file. The copies dup2 makes in the child do not
    // carry the flag.
    if (pipe2(in, O_CLOEXEC) != 0)
        return error = std::string("no pipe: ") + std::strerror(errno), false;
    if (pipe2(out, O_CLOEXEC) != 0) {
        close(in[0]);
        close(in[1]);
        return error = std::string("no pipe: ") + std::strerror(errno), false;
    }
    // Everything the child needs is made before it exists: after fork it
    // only makes calls that are safe in a copy of a threaded process.
    const std::string program = limits_.program;
    char arg0[] = "tessel", arg1[] = "--verify-server";
    char *argv[] = {arg0, arg1, nullptr};
    // Nothing of the board's environment: the game draws nowhere and plays
    // no sound, and has no home to keep saves in.
    char env0[] = "SDL_VIDEODRIVER=dummy", env1[] = "SDL_AUDIODRIVER=dummy", env2[] = "HOME=/nonexistent",
         env3[] = "LC_ALL=C";
    char *envp[] = {env0, env1, env2, env3, nullptr};
    // The cast comes before the multiplication, which in int would overflow from 2048 megabytes
    // on. The default 512 gives 536870912 bytes.
    const rlim_t memory = static_cast<rlim_t>(limits_.megabytes) * 1024 * 1024;
    const rlim_t cpu = static_cast<rlim_t>(limits_.cpu_seconds);

    const pid_t pid = fork();
    if (pid < 0) {
        error = std::string("no verifier process: ") + std::strerror(errno);
        close(in[0]), close(in[1]), close(out[0]), close(out[1]);
        return false;
    }
    if (pid == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        // Only standard input, output and error go with it.
        syscall(SYS_close_range, 3u, ~0u, 0u);
        // The soft processor limit sends SIGXCPU and the hard one, 5 seconds later, SIGKILL: 3600
        // becomes 3600 and 3605.
        const rlimit as = {memory, memory}, cpu_limit = {cpu, cpu + 5}, none = {0, 0}, files = {64, 64};
        setrlimit(RLIMIT_AS, &as);
        setrlimit(RLIMIT_CPU, &cpu_limit);
        setrlimit(RLIMIT_FSIZE, &none);  // it writes no file, ever
        setrlimit(RLIMIT_CORE, &none);
        setrlimit(RLIMIT_NOFILE, &files);
        // Linux ties this signal to the thread that forked, not to the whole process, so a
        // verifier launched from a verify call lives no longer than the thread that made the call.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0);
        // Ignored signals and the signal mask survive execve, so both are put back to plain values
        // for the new program.
        signal(SIGPIPE, SIG_DFL);
        sigset_t none_blocked;
        sigemptyset(&none_blocked);
        sigprocmask(SIG_SETMASK, &none_blocked, nullptr);
        execve(program.c_str(), argv, envp);
        // _exit skips the exit handlers and buffered output copied from the board. The parent sees
        // a failed execve as a closed pipe.
        _exit(127);
    }
    // The parent must drop the child's ends: while it held out[1] itself, a dead verifier would
    // never show as end of file.
    close(in[0]);
    close(out[1]);
    // The two ends of a pipe have separate status flags, so the verifier's own input and output
    // stay blocking.
    fcntl(in[1], F_SETFL, O_NONBLOCK);
    fcntl(out[0], F_SETFL, O_NONBLOCK);
    // Filled in before the first line is read, so that end can kill the child and close the pipes
    // if that fails.
    p.pid = pid;
    p.to = in[1];
    p.from = out[0];
    std::string line;
    const auto deadline = Clock::now() + std::chrono::milliseconds(static_cast<int>(START_SECONDS * 1000));
    if (!read_line(p.from, p.pending, line, deadline, error) ||
        line.compare(0, std::strlen(HELLO), HELLO) != 0) {
        if (error.empty() || error == "the verifier ended")
            error = limits_.program + " does not start as a verifier (tessel --verify-server)";
        end(p);
        return false;
    }
    const std::string rules = line.substr(std::strlen(HELLO));
    // A restart may find another binary at the same path. Refusing it keeps answers made by
    // different rules from mixing in one run.
    if (!rules_.empty() && rules != rules_) {
        error = "the verifier now plays by " + rules + ", the board by " + rules_;
        end(p);
        return false;
    }
    // Set during start, which fails unless the first launch succeeds, so launches made later by
    // verify only compare it.
    if (rules_.empty())
        rules_ = rules;  // the first verifier's; the board stays by them
    return true;
}

void VerifierPool::end(VerifierProcess &p)
{
    // The test matters: kill with pid -1 would signal every process the board is allowed to
    // signal.
    if (p.pid > 0) {
        kill(p.pid, SIGKILL);
        // Collects the killed child so that it does not stay as a zombie.
        while (waitpid(p.pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    if (p.to >= 0)
        close(p.to);
    if (p.from >= 0)
        close(p.from);
    // Makes a second call harmless and drops leftover bytes, which would otherwise be read as the
    // next verifier's first line.
    p = VerifierProcess{};
}

bool VerifierPool::ask(VerifierProcess &p, const std::string &replay, VerifierAnswer &answer, std::string &error)
{
    if (p.pid <= 0) {
        error = "no verifier";
        return false;
    }
    // One deadline covers sending the replay and reading the whole answer, not each step.
    const auto deadline =
        Clock::now() + std::chrono::milliseconds(static_cast<long>(limits_.seconds * 1000));
    // A replay of 1200 bytes with the default limit is announced as "replay 1200 54000"; its raw
    // bytes follow with no terminator.
    const std::string request =
        "replay " + std::to_string(replay.size()) + " " + std::to_string(limits_.max_frames) + "\n";
    std::string line, text;
    if (!write_all(p.to, request.data(), request.size(), deadline, error) ||
        !write_all(p.to, replay.data(), replay.size(), deadline, error) ||
        !read_line(p.from, p.pending, line, deadline, error))
        return false;
    long size = 0;
    // The prefix test guards substr, which throws on a line shorter than 7 characters. "answer 57"
    // announces a body of 57 bytes; more than 1048576 is refused before reading.
    if (line.compare(0, 7, "answer ") != 0 || !number(line.substr(7), 0, 1 << 20, size)) {
        error = "the verifier's answer is no answer";
        return false;
    }
    if (!read_bytes(p.from, p.pending, static_cast<std::size_t>(size), text, deadline, error))
        return false;
    if (!read_verifier_answer(text, answer)) {
        error = "the verifier's answer is no answer";
        return false;
    }
    return true;
}

// Takes no lock, so it must finish before other threads use the pool.
bool VerifierPool::start(const VerifierLimits &limits, int count, int queue, std::string &error)
{
    limits_ = limits;
    count_ = count;
    queue_ = queue;
    for (int i = 0; i < count; ++i) {
        auto *p = new VerifierProcess;
        all_.push_back(p);
        idle_.push_back(p);
        // A later verifier that fails to start stays in the pool as an empty slot; the first
        // verify that draws it fails in ask and launches it again.
        if (!launch(*p, error) && i == 0)
            return false;
    }
    return true;
}

// Deletes the processes that are out on loan as well, so no verify may be running or waiting when
// this is called.
void VerifierPool::stop()
{
    std::lock_guard<std::mutex> lock(mutex_);
    for (VerifierProcess *p : all_) {
        end(*p);
        delete p;
    }
    all_.clear();
    idle_.clear();
}

int VerifierPool::restarts() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return restarts_;
}

std::vector<pid_t> VerifierPool::pids() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<pid_t> pids;
    for (const VerifierProcess *p : all_)
        if (p->pid > 0)
            pids.push_back(p->pid);
    return pids;
}

// The lock covers only the lists and counters, so verifiers work in parallel; a process taken from
// idle_ belongs to this call until it is put back. OK means an answer was filled in, so the
// verdict still has to be read for "failed" or "unavailable".
VerifierPool::Take VerifierPool::verify(const std::string &replay, VerifierAnswer &answer)
{
    VerifierProcess *p = nullptr;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // With 2 verifiers busy and a queue of 3, three callers wait and the next is turned away.
        // A queue of 0 refuses as soon as none is idle.
        if (idle_.empty() && waiting_ >= queue_)
            return Take::QUEUE_FULL;
        ++waiting_;
        // The condition is tested again after waking, since another caller may have taken the
        // verifier first.
        free_.wait(lock, [this] { return !idle_.empty(); });
        --waiting_;
        p = idle_.back();
        idle_.pop_back();
    }
    std::string error;
    bool answered = ask(*p, replay, answer, error);
    // A verifier that died, hung or spoke nonsense is replaced, and the
    // replay tried once more: twice is the replay's doing, not the
    // verifier's.
    for (int attempt = 0; !answered && attempt < 2; ++attempt) {
        end(*p);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Counted before the launch, so replacements that fail to start are included.
            ++restarts_;
        }
        std::string why;
        if (!launch(*p, why)) {
            error = why;
            answer = VerifierAnswer{};
            answer.verdict = "unavailable";
            answer.what = why;
            break;
        }
        // Reached after two failed asks: the first pass replaced the verifier and asked again, the
        // second only replaces it.
        if (attempt == 1)
            break;  // the fresh one stays for the next replay
        std::string again;
        answered = ask(*p, replay, answer, again);
        if (!answered)
            error = again;
    }
    if (!answered && answer.verdict != "unavailable") {
        answer = VerifierAnswer{};
        answer.verdict = "failed";
        answer.what = error;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Put back even when the launch failed, or the pool would shrink for good.
        idle_.push_back(p);
    }
    free_.notify_one();
    return Take::OK;
}
