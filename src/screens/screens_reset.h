// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The screens' globals as a fresh start has them. Called by main before the
// title menu, and by the tests before each test.
#pragma once

// No notice showing, and no demo passed over for having failed.
void reset_screens_state();
