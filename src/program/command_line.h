// The few words the program answers on its command line, before anything
// starts: the handheld's menu and the desktop's menu start it with none.
#pragma once

// Answers --version and --help (and -h) on standard output, and any other
// argument with the usage on standard error. True when the program should
// end now with `status`; false, with no arguments, to start the game.
bool answer_command_line(int argc, char **argv, int &status);
