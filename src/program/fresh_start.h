// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The state of a fresh start, floor by floor: what main sets before anything
// is read, and what the tests start from.
#pragma once

// Every floor's globals back to how a start finds them, lowest floor first.
void reset_every_floor();
