#include "program/command_line.h"

#include <cstdio>
#include <cstring>

// The build names the version, from the one place it is kept (the project's
// version in CMakeLists.txt).
#ifndef TESSEL_VERSION
#define TESSEL_VERSION "unknown"
#endif

namespace {

constexpr const char *USAGE =
    "Usage: tessel [--version | --help]\n"
    "Tessel, a small arcade game: collect the black squares, dodge the red ones.\n"
    "Started without arguments, it opens its window and plays.\n";

}  // namespace

bool answer_command_line(int argc, char **argv, int &status)
{
    if (argc < 2)
        return false;
    const char *word = argv[1];
    if (argc == 2 && std::strcmp(word, "--version") == 0) {
        std::printf("tessel %s\n", TESSEL_VERSION);
        status = 0;
    } else if (argc == 2 && (std::strcmp(word, "--help") == 0 || std::strcmp(word, "-h") == 0)) {
        std::fputs(USAGE, stdout);
        status = 0;
    } else {
        std::fprintf(stderr, "tessel: unknown argument %s\n%s", word, USAGE);
        status = 2;
    }
    return true;
}
