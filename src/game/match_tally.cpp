// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "game/match_tally.h"

#include "game/state.h"

namespace {

// A tally is one byte: after 255 it stays at 255 rather than start again at 0.
void count_one(Uint8 &tally)
{
    if (tally < 255)
        ++tally;
}

}  // namespace

int players_in_match()
{
    return game_mode == MODE_THREE_PLAYER ? 3 : 2;
}

MatchOutcome count_match_result()
{
    const int players_in_game = players_in_match();
    if (match_result == MATCH_DRAW)
        return {MatchOutcome::DRAW, 0};
    if (match_result < 1 || match_result > players_in_game)
        return {MatchOutcome::NOT_COUNTED, 0};
    // match_result names the loser; everyone else in the game won.
    for (int p = 1; p <= players_in_game; ++p)
        count_one(p == match_result ? players[p].losses : players[p].wins);
    if (players_in_game == 2)
        return {MatchOutcome::WINNER, 3 - match_result};
    return {MatchOutcome::LOSER, match_result};
}
