// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The verifiers: a few long-lived `tessel --verify-server` processes, each
// checking one replay at a time (src/program/verify_server.h). Each runs
// with a memory, processor-time and file-size limit, with nothing of the
// board's but its standard error, and is replaced when it dies, hangs past
// the wall-time limit, or answers nonsense.
#pragma once
#include <sys/types.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

struct VerifierLimits {
    std::string program;      // the game's binary
    double seconds = 10;      // wall time for one replay
    int megabytes = 512;      // RLIMIT_AS
    int cpu_seconds = 3600;   // RLIMIT_CPU over its life
    int max_frames = 54000;
};

// What a verifier said of one replay; verdict "failed" when none could
// answer (the `what` says why).
struct VerifierAnswer {
    std::string verdict;  // reached, differs, unreadable, too-long, failed
    std::string mode;
    std::uint32_t seed = 0;
    int frames = 0, score = 0, collected = 0, match = 0;
    int frame = 0;        // differs: where
    std::string what;
};

// The answer's "key value" lines read; false when they make no answer.
bool read_verifier_answer(const std::string &text, VerifierAnswer &answer);

struct VerifierProcess {
    pid_t pid = -1;
    int to = -1, from = -1;  // its standard input and output
    std::string pending;     // bytes read past the last answer
};

class VerifierPool {
public:
    // Starts `count` verifiers; false with `error` when the first cannot
    // start (the rules it plays by are then unknown).
    bool start(const VerifierLimits &limits, int count, int queue, std::string &error);
    void stop();

    // The rules the verifiers play by, from their first line.
    const std::string &rules() const { return rules_; }
    int count() const { return count_; }
    int restarts() const;

    enum class Take { OK, QUEUE_FULL };
    // Verifies one replay: waits for a free verifier unless `queue` are
    // already waiting. A verifier that fails is replaced and the replay
    // tried once more on the new one.
    Take verify(const std::string &replay, VerifierAnswer &answer);

    // The pids of the verifiers now running (for tests that kill one).
    std::vector<pid_t> pids() const;

private:
    bool launch(VerifierProcess &p, std::string &error);
    void end(VerifierProcess &p);
    bool ask(VerifierProcess &p, const std::string &replay, VerifierAnswer &answer, std::string &error);

    VerifierLimits limits_;
    std::string rules_;
    int count_ = 0, queue_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable free_;
    std::vector<VerifierProcess *> idle_;
    std::vector<VerifierProcess *> all_;
    int waiting_ = 0;
    int restarts_ = 0;
};
