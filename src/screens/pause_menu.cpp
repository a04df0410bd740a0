#include "screens/pause_menu.h"

// Interim until the menus land: play simply resumes.
void run_pause_menu() {}
