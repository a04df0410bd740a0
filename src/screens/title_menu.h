#pragma once

// The program's top level: returns once quit_requested is set.
void run_title_menu();
