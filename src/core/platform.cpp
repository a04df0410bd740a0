// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "core/platform.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

bool is_regular_file(const char *path)
{
    struct stat info;
    return stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

std::FILE *open_regular_file(const char *path)
{
    // Without O_NONBLOCK, opening a pipe waits for a writer that never comes;
    // a check before the open could be raced, the descriptor's own type cannot.
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        close(fd);
        std::fprintf(stderr, "Tessel: %s is not a regular file; read as missing\n", path);
        errno = error;
        return nullptr;
    }
    // Reads of a regular file never wait anyway; the stream gets the plain mode.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE *file = fdopen(fd, "rb");
    if (!file)
        close(fd);
    return file;
}

bool is_folder(const char *path)
{
    struct stat info;
    return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

bool is_folder_itself(const char *path)
{
    struct stat info;
    if (lstat(path, &info) != 0)
        return false;
    if (S_ISDIR(info.st_mode))
        return true;
    errno = S_ISLNK(info.st_mode) ? ELOOP : ENOTDIR;
    return false;
}

bool is_missing(const char *path)
{
    // Nothing can be below a file either (a save folder that is a file).
    struct stat info;
    return lstat(path, &info) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

bool on_handheld()
{
    return access(HANDHELD_MENU, X_OK) == 0;
}

void exec_handheld_menu()
{
    // On a desktop there is no menu program to hand over to, and nothing to
    // flush: every save has already reached the disk. Flushing the whole
    // system here would wait for every other program's writes too, which on
    // a busy desktop holds the closed game up for a second or two.
    if (access(HANDHELD_MENU, X_OK) != 0)
        return;
    if (chdir(HANDHELD_MENU_DIR) != 0) {
        // The exec below names the menu by its full path and still runs.
    }
    sync_storage();
    execl(HANDHELD_MENU, HANDHELD_MENU, static_cast<char *>(nullptr));
}

std::string home_folder()
{
    // A relative HOME names no folder, as the XDG rules say of their own
    // variables: the account's own is used.
    const char *home = std::getenv("HOME");
    if (home && home[0] == '/')
        return home;
    const passwd *account = getpwuid(getuid());
    return account && account->pw_dir ? account->pw_dir : "";
}

bool make_folders(const std::string &path)
{
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        // A folder that is there already is fine, whatever mkdir says of it
        // (on a read-only file system it may not say EEXIST).
        if (!folder.empty() && mkdir(folder.c_str(), 0700) != 0) {
            const int error = errno;
            if (!is_folder(folder.c_str())) {
                errno = error == EEXIST ? ENOTDIR : error;
                return false;
            }
        }
        if (slash == std::string::npos)
            break;
    }
    return true;
}
