// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "store/safe_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

#include "core/platform.h"
#include "core/platform_files.h"

namespace {

// Fresh names tried when the first temporary name is taken: more than two
// copies of the game could ever hold at once, few enough that a folder full
// of names planted in the way fails at once rather than never.
constexpr int FRESH_NAMES = 16;

// The folder of `path` with its slash ("" for the working directory), and
// the file's own name.
std::string folder_part(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::string name_part(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Made new, beside the file: `temporary` is set to its name. -1 with errno
// when no name could be had.
int create_temporary(const std::string &path, std::string &temporary)
{
    temporary = path + TEMPORARY_SUFFIX;
    for (int tries = 0;; ++tries) {
        const int fd = create_new_file(temporary.c_str());
        if (fd >= 0 || errno != EEXIST || tries == FRESH_NAMES)
            return fd;
        temporary = path + TEMPORARY_SUFFIX + "-" + unique_word();
    }
}

// Those a kill or a power cut left; whatever else is at their names stays.
void remove_abandoned_temporaries(const char *path)
{
    const std::string folder = folder_part(path), name = name_part(path);
    for (const std::string &found : names_in_folder(folder, name + TEMPORARY_SUFFIX))
        if (is_temporary_of(found, name))
            remove_abandoned_file((folder + found).c_str());
}

}  // namespace

bool is_temporary_of(const std::string &name, const std::string &file)
{
    const std::string first = file + TEMPORARY_SUFFIX;
    return name.compare(0, first.size(), first) == 0 && (name.size() == first.size() || name[first.size()] == '-');
}

bool replace_file(const char *path, const void *bytes, std::size_t count)
{
    // No save folder (data_folders.h): nowhere to write.
    if (path[0] == '\0') {
        errno = ENOENT;
        return false;
    }
    remove_abandoned_temporaries(path);
    std::string temporary;
    const int held = create_temporary(path, temporary);
    if (held < 0)
        return false;
    // The stream writes through a copy of the descriptor; the first one keeps
    // the lock until the new file has taken the old one's name.
    const int written = dup(held);
    std::FILE *f = written < 0 ? nullptr : fdopen(written, "wb");
    if (!f) {
        const int error = errno ? errno : EIO;
        if (written >= 0)
            close(written);
        std::remove(temporary.c_str());
        close(held);
        errno = error;
        return false;
    }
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
    if (error != 0)
        std::remove(temporary.c_str());
    close(held);
    errno = error;
    return error == 0;
}

SaveResult save_file(const char *path, const void *bytes, std::size_t count)
{
    if (replace_file(path, bytes, count))
        return {path, 0};
    const int error = errno ? errno : EIO;
    if (path[0] == '\0')
        std::fprintf(stderr, "Tessel: not saved: no folder for the saves\n");
    else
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
