// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The shuffle's round and its order: with shuffle on, the tracks that follow
// one another are drawn at random from those not yet played in this round,
// so no track comes again before every other one has had its turn; what
// played is kept in order, so PREVIOUS goes back through it and NEXT then
// forward again, as in any media player.
#pragma once

// Every track counts as unplayed again, and nothing has played: a new
// playlist, or shuffle switched on.
void forget_shuffle_round();

// The track has had its turn in this round (it played, or it would not load).
void mark_played(int track);

// A track started: it joins what played, after the place PREVIOUS and NEXT
// stand at (what came after that place is forgotten), unless it is the
// track they moved to.
void note_started(int track);

// Forward through what played, when PREVIOUS went back; else a random track
// not yet played in this round, other than `current`. When every track has
// played a new round begins, in which `current` counts as played already, so
// it does not come twice in a row. With one track, that one.
int next_shuffled_track(int current);

// Back through what played: the track before the one at the current place,
// or -1 when nothing played before it.
int previous_shuffled_track();
