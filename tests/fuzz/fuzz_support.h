// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// What every fuzz target stands on: a private working folder, SDL up with the
// dummy drivers, the input written where the game reads it, and a check that
// stops the run (so libFuzzer keeps the input) when a promise is broken.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#define FUZZ_CHECK(condition) \
    ((condition) ? (void)0 : fuzz::fail(__FILE__, __LINE__, #condition))

namespace fuzz {

[[noreturn]] void fail(const char *file, int line, const char *condition);

// Creates a temporary folder, makes it the working directory for the rest of
// the run and removes it at exit. Returns its absolute path.
const std::string &enter_private_folder();

// start_sdl with the dummy video and audio drivers.
void boot_sdl();

// Writes the bytes to `path`, creating the folders above it.
void write_file(const std::string &path, const std::uint8_t *data, std::size_t size);
void write_file(const std::string &path, const std::string &bytes);

// Sends standard output (the scan's "Found media: " lines) nowhere.
void silence_stdout();

}  // namespace fuzz
