// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#pragma once

// The four single-player movement speeds, each 1..10 with wrap-around. Changes
// stay in memory; the options hub saves them.
void run_control_options();
