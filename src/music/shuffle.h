// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The shuffle's round: with shuffle on, the tracks that follow one another
// are drawn at random from those not yet played in this round, so no track
// comes again before every other one has had its turn.
#pragma once

// Every track counts as unplayed again: a new playlist, or shuffle switched on.
void forget_shuffle_round();

// The track has had its turn in this round (it played, or it would not load).
void mark_played(int track);

// A random track not yet played in this round, other than `current`. When
// every track has played a new round begins, in which `current` counts as
// played already, so it does not come twice in a row. With one track, that
// one.
int next_shuffled_track(int current);
