// Play's input step: global keys first, then the players' movement.
#pragma once

// Once per play frame, after the squares have moved: takes at most one event,
// handles Escape, volume, next track and pause, then moves the players by the
// steps the held buttons choose.
void handle_game_input();

// Play's pump, once per play frame: one event by play's rules; a window
// close asks to leave the program, which ends the game too. The stick's push
// is noted (core/input.h).
void pump_game_event();
