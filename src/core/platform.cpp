#include "core/platform.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

void sync_storage()
{
    sync();
}

bool is_regular_file(const char *path)
{
    struct stat info;
    return stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

bool is_folder(const char *path)
{
    struct stat info;
    return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

bool is_missing(const char *path)
{
    struct stat info;
    return lstat(path, &info) != 0 && errno == ENOENT;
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

void exec_handheld_menu()
{
    if (chdir(HANDHELD_MENU_DIR) != 0) {
        // No handheld menu here; the exec below fails too and we simply return.
    }
    sync_storage();
    execl(HANDHELD_MENU, HANDHELD_MENU, static_cast<char *>(nullptr));
}
