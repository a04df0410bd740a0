// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "core/app.h"

namespace fs = std::filesystem;

namespace {

std::string private_folder;

void remove_private_folder()
{
    std::error_code ignored;
    fs::remove_all(private_folder, ignored);
}

}  // namespace

namespace fuzz {

void fail(const char *file, int line, const char *condition)
{
    std::fprintf(stderr, "%s:%d: broken promise: %s\n", file, line, condition);
    // A target that gave up root's privileges for a while takes them back, so
    // the reproducer can still be written where the run was started.
    uid_t real, effective, saved;
    if (getresuid(&real, &effective, &saved) == 0 && saved == 0 && effective != 0 &&
        (setresuid(0, 0, 0) != 0 || setresgid(0, 0, 0) != 0))
        std::perror("tessel fuzz: privileges");
    std::abort();
}

const std::string &enter_private_folder()
{
    if (!private_folder.empty())
        return private_folder;
    // In memory where there is such a folder: millions of small files written
    // and replaced need never reach the disk.
    std::error_code error;
    std::string pattern = fs::is_directory("/dev/shm", error) ? "/dev/shm" : fs::temp_directory_path().string();
    pattern += "/tessel-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data()) || chdir(pattern.c_str()) != 0) {
        std::perror("tessel fuzz: private folder");
        std::exit(1);
    }
    private_folder = pattern;
    std::atexit(remove_private_folder);
    return private_folder;
}

void boot_sdl()
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!start_sdl())
        std::exit(1);
    start_frame_pacing();
}

void write_file(const std::string &path, const std::uint8_t *data, std::size_t size)
{
    const fs::path folder = fs::path(path).parent_path();
    if (!folder.empty())
        fs::create_directories(folder);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
    FUZZ_CHECK(out.good());
}

void write_file(const std::string &path, const std::string &bytes)
{
    write_file(path, reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size());
}

void silence_stdout()
{
    if (!std::freopen("/dev/null", "w", stdout))
        std::perror("tessel fuzz: /dev/null");
}

}  // namespace fuzz

// The card itself is not under test here: flushing it after every one of
// millions of inputs would only wear on the shared disk.
extern "C" {
void __wrap_sync(void) {}
int __wrap_fsync(int) { return 0; }
}
