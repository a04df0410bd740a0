// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The multiplayer tally: a finished two- or three-player game counted into
// players[].wins and .losses, which last for the whole run. Called once by
// the end of a game (screens/end_of_game.h) before its results are shown.
#pragma once

// How many play in the multiplayer game of game_mode: 3 in the three-player
// game, 2 otherwise.
int players_in_match();

// What the game just ended came to, for the results to say.
struct MatchOutcome {
    enum Kind {
        NOT_COUNTED,  // no result to count (a game left before it had one)
        DRAW,
        WINNER,  // the two-player game: `player` won
        LOSER,   // the three-player game: `player` lost, the others won
    } kind;
    int player;  // 1..3 for WINNER and LOSER, else 0
};

// Adds the game just ended (match_result) to the tally: the loser a loss,
// everyone else in the game a win; a draw counts for nobody. A tally stays
// at 255 rather than start again at 0.
MatchOutcome count_match_result();
