// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Tessel: collect the black squares, dodge the red ones.
#include "core/app.h"
#include "core/data_folders.h"
#include "program/command_line.h"
#include "program/fresh_start.h"
#include "program/loading.h"
#include "program/replay_start.h"
#include "program/verify_server.h"
#include "program/shutdown.h"
#include "program/window_choice.h"
#include "screens/title_menu.h"
#include "store/window_file.h"

int main(int argc, char **argv)
{
    int status = 0;
    Start start;
    if (answer_command_line(argc, argv, start, status))
        return status;
    // Each floor as a fresh start has it, the same reset the tests start from.
    reset_every_floor();
    find_data_folders();
    if (start.with == StartWith::VERIFY_SERVER)
        return run_verify_server(stdin, stdout);
    if (start.with != StartWith::GAME)
        return run_replay_file(start.replay_file, start.with == StartWith::WATCH_REPLAY);
    // Before anything is read: the window's choice is the first saved file.
    // A save folder that cannot be used has been named on standard error;
    // the game plays on without saving.
    prepare_save_folder();
    keep_window_choices();
    if (!start_sdl(load_window_choice()))
        return 1;
    hint_at_the_keyboard();
    load_assets();
    start_frame_pacing();
    seed_random();
    while (!quit_requested)
        run_title_menu();
    shutdown_to_menu();
    return 0;
}
