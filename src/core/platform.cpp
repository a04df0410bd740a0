#include "core/platform.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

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

std::string program_folder()
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return "";
    std::string program(path, static_cast<std::size_t>(length));
    const std::size_t slash = program.rfind('/');
    return slash == std::string::npos ? "" : program.substr(0, slash);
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

std::string first_output_line(const char *program, const char *argument)
{
    int pipe_ends[2];
    if (pipe2(pipe_ends, O_CLOEXEC) != 0)
        return "";
    // The helper reads nothing and its complaints are not the player's.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    char *const arguments[] = {const_cast<char *>(program), const_cast<char *>(argument), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, program, &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_ends[1]);
    std::string output;
    if (spawned == 0) {
        // Read to the end, so the helper never blocks on a full pipe; only
        // the first line is kept, and no more than a path can be.
        char chunk[512];
        ssize_t got;
        while ((got = read(pipe_ends[0], chunk, sizeof chunk)) > 0 || (got < 0 && errno == EINTR))
            if (got > 0 && output.size() < PATH_MAX)
                output.append(chunk, static_cast<std::size_t>(got));
    }
    close(pipe_ends[0]);
    if (spawned != 0)
        return "";
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "";
    return output.substr(0, output.find('\n'));
}
