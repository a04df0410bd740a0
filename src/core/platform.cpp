#include "core/platform.h"

#include <cerrno>
#include <fcntl.h>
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

void exec_handheld_menu()
{
    if (chdir(HANDHELD_MENU_DIR) != 0) {
        // No handheld menu here; the exec below fails too and we simply return.
    }
    sync_storage();
    execl(HANDHELD_MENU, HANDHELD_MENU, static_cast<char *>(nullptr));
}
