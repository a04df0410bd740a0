// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The rule book: what touching a flying square does to each player.
#pragma once

// Once per play frame, before the squares move: collects, loses, eats and
// picks up power-ups for every active square touching a player, except the one
// spawn_square brought in this frame, which counts from the next. Every player's
// loop runs to its end even after a loss, so when several players lose in one
// frame match_result names the highest-numbered.
void resolve_collisions();
