// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#pragma once

// The options hub, from the title menu or the pause menu. Every way out saves
// the settings.
void run_options_menu();
