// Leaving the program: free everything and hand the device back to the
// handheld's menu program.
#pragma once

// Returns only when the menu program could not be started (as on a desktop).
void shutdown_to_menu();
