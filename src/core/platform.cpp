#include "core/platform.h"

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
