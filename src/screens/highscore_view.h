#pragma once

// The normal and the extended game's tables; the number column turns between
// scores and squares collected by itself, LEFT or RIGHT switches the table.
void run_highscore_view();
