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
    if (chdir(HANDHELD_MENU_DIR) != 0) {
        // No handheld menu here; the exec below fails too and we simply return.
    }
    sync_storage();
    execl(HANDHELD_MENU, HANDHELD_MENU, static_cast<char *>(nullptr));
}
