// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The platform calls as a web browser has them. The page lays the memory file
// system out like an install: the program "runs" from TESSEL_WEB_PROGRAM_FOLDER,
// the data is preloaded where an install keeps it, and the folder of saves
// under the home folder is the browser's own storage (IndexedDB), which
// web/library_tessel.js mounts before the game starts and flushes here.
#include "core/platform.h"

#ifndef TESSEL_WEB_PROGRAM_FOLDER
#define TESSEL_WEB_PROGRAM_FOLDER "/usr/libexec/tessel"
#endif

extern "C" void tessel_page_keep_saves();

void sync_storage()
{
    // Waits (the page runs on while it does) until the browser has the files.
    tessel_page_keep_saves();
}

std::string program_folder()
{
    return TESSEL_WEB_PROGRAM_FOLDER;
}

bool player_folders_reachable()
{
    return false;
}

std::string first_output_line(const char *, const char *)
{
    return "";  // a page runs no programs
}
