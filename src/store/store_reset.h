// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The store's globals as a fresh start has them, before anything is read.
// Called by main before loading, and by the tests before each test.
#pragma once

// The settings' and the player's preferences' defaults.
void reset_store_state();
