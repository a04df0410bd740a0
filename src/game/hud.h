// The head-up texts in the middle of the field, and play's music duties.
#pragma once

// Single player only: "Ridadiz: ", "Score: " and, in the extended game,
// "Level: " in grey at the centre, under everything drawn later in the frame.
// Then whatever the music needs this frame.
void draw_hud();
