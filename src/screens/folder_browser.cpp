#include "screens/folder_browser.h"

// Placeholder until the browser lands: nothing is chosen.
bool run_folder_browser() { return false; }
