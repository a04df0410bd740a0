// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// An environment variable set (or, with null, removed) for one test, and put
// back as it was afterwards.
#pragma once
#include <cstdlib>
#include <string>

class ScopedEnv {
public:
    ScopedEnv(const char *name, const char *value) : name_(name)
    {
        const char *old = std::getenv(name);
        had_ = old != nullptr;
        if (had_)
            old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

private:
    const char *name_;
    bool had_;
    std::string old_;
};

// The home folder the game finds, with no desktop settings of the player's
// own (a music folder of theirs) in the way.
struct HomeFolder {
    explicit HomeFolder(const char *path) : home{"HOME", path}, config{"XDG_CONFIG_HOME", nullptr} {}
    ScopedEnv home, config;
};
