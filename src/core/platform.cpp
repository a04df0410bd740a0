#include "core/platform.h"

#include <unistd.h>

void sync_storage()
{
    sync();
}

void exec_handheld_menu()
{
    if (chdir(HANDHELD_MENU_DIR) != 0) {
        // No handheld menu here; the exec below fails too and we simply return.
    }
    sync_storage();
    execl(HANDHELD_MENU, HANDHELD_MENU, static_cast<char *>(nullptr));
}
