// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "core/platform_files.h"

#include <cerrno>
#include <cstdint>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

int create_new_file(const char *path)
{
    // O_EXCL makes the file or fails; it never follows a link, not even a
    // dangling one, and never opens what is there.
    const int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0)
        return -1;
    // A cleaner that found the file before the lock holds it and removes it;
    // on a file system without locks there is no cleaner that could.
    const bool cleaner_has_it = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    struct stat info {};
    if (cleaner_has_it || fstat(fd, &info) != 0 || info.st_nlink == 0) {
        close(fd);
        errno = EEXIST;
        return -1;
    }
    return fd;
}

std::vector<std::string> names_in_folder(const std::string &folder, const std::string &prefix)
{
    std::vector<std::string> names;
    DIR *listing = opendir(folder.empty() ? "." : folder.c_str());
    if (!listing)
        return names;
    while (const dirent *entry = readdir(listing))
        if (std::string(entry->d_name).compare(0, prefix.size(), prefix) == 0)
            names.push_back(entry->d_name);
    closedir(listing);
    return names;
}

void remove_abandoned_file(const char *path)
{
    // Looked at before it is opened: a device is never opened at all.
    struct stat seen {};
    if (lstat(path, &seen) != 0 || !S_ISREG(seen.st_mode))
        return;
    const int fd = open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return;
    // Only a lock taken shows that no save holds it; without locks nothing
    // is removed.
    struct stat opened {}, now {};
    if (fstat(fd, &opened) == 0 && opened.st_dev == seen.st_dev && opened.st_ino == seen.st_ino &&
        flock(fd, LOCK_EX | LOCK_NB) == 0 && lstat(path, &now) == 0 && now.st_dev == opened.st_dev &&
        now.st_ino == opened.st_ino)
        unlink(path);
    close(fd);
}

std::string unique_word()
{
    // The process, the moment to the microsecond and a count, stirred: two
    // copies of the game never pick the same word, and it is hard to guess.
    static unsigned long long count = 0;
    timeval now {};
    gettimeofday(&now, nullptr);
    unsigned long long x = (static_cast<unsigned long long>(getpid()) << 40) ^
                           (static_cast<unsigned long long>(now.tv_sec) << 20) ^
                           static_cast<unsigned long long>(now.tv_usec) ^ (++count << 52) ^
                           static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(&now));
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    x ^= x >> 31;
    static const char LETTERS[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string word;
    for (int i = 0; i < 10; ++i, x /= 36)
        word += LETTERS[x % 36];
    return word;
}

std::string folder_trouble(const char *path)
{
    struct stat info {};
    if (stat(path, &info) != 0 || !S_ISDIR(info.st_mode))
        return "";
    if (info.st_uid != geteuid())
        return "it belongs to another user";
    if (info.st_mode & (S_IWGRP | S_IWOTH))
        return "other users can write in it";
    return "";
}

bool can_write_in(const char *path)
{
    return access(path, W_OK | X_OK) == 0;
}
