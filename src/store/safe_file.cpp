// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "store/safe_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

#include "core/platform.h"

bool replace_file(const char *path, const void *bytes, std::size_t count)
{
    const std::string temporary = std::string(path) + ".new";
    std::FILE *f = std::fopen(temporary.c_str(), "wb");
    if (!f)
        return false;
    // The first failure is the reason; later steps only confirm it.
    int error = 0;
    auto note = [&error](bool ok) {
        if (!ok && error == 0)
            error = errno ? errno : EIO;
        errno = 0;
    };
    errno = 0;
    note(std::fwrite(bytes, 1, count, f) == count);
    note(std::fflush(f) == 0);
    note(fsync(fileno(f)) == 0);
    note(std::fclose(f) == 0);
    if (error == 0)
        note(std::rename(temporary.c_str(), path) == 0);
    if (error != 0) {
        std::remove(temporary.c_str());
        errno = error;
        return false;
    }
    return true;
}

SaveResult save_file(const char *path, const void *bytes, std::size_t count)
{
    if (replace_file(path, bytes, count))
        return {path, 0};
    const int error = errno ? errno : EIO;
    std::fprintf(stderr, "%s not saved: %s\n", path, std::strerror(error));
    return {path, error};
}

long read_file_prefix(const char *path, void *bytes, std::size_t capacity)
{
    std::FILE *f = open_regular_file(path);
    if (!f)
        return -1;
    std::size_t got = std::fread(bytes, 1, capacity, f);
    std::fclose(f);
    return static_cast<long>(got);
}
