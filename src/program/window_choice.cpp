// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "program/window_choice.h"

#include "core/window.h"
#include "screens/save_notice.h"
#include "store/window_file.h"

void keep_window_choices()
{
    // The lambda captures nothing, so it stays usable after this function returns; assigning it
    // replaces whatever hook was set before.
    window_choice_changed = [](const WindowChoice &choice) {
        notice_if_not_saved("WINDOW", save_window_choice(choice));
    };
}
