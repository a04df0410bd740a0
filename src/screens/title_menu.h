// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#pragma once

// The program's top level: returns once quit_requested is set. After 20
// seconds without input it shows the demo (screens/demo.h).
void run_title_menu();
