#pragma once

// The people behind the game, until a button closes the page.
void run_credits();
