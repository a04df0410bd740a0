#include "store/window_file.h"

#include <cstdio>
#include <string>

#include "store/safe_file.h"

namespace {

constexpr std::size_t FILE_LIMIT = 256;  // far more than the two lines need

// The whole of `text` as a number in [low, high], or false.
bool parse_number(const std::string &text, int low, int high, int &value)
{
    if (text.empty() || text.size() > 3)
        return false;
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        n = n * 10 + (c - '0');
    }
    if (n < low || n > high)
        return false;
    value = n;
    return true;
}

}  // namespace

WindowChoice load_window_choice()
{
    WindowChoice choice;
    char bytes[FILE_LIMIT];
    const long count = read_file_prefix(WINDOW_FILE, bytes, sizeof bytes);
    if (count <= 0)
        return choice;
    std::string text(bytes, static_cast<std::size_t>(count));
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        start = end + 1;
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string key = line.substr(0, equals), value = line.substr(equals + 1);
        int n = 0;
        if (key == "scale" && parse_number(value, 0, MAX_WINDOW_SCALE, n))
            choice.scale = n;
        else if (key == "fullscreen" && parse_number(value, 0, 1, n))
            choice.fullscreen = n == 1;
    }
    return choice;
}

bool save_window_choice(const WindowChoice &choice)
{
    char text[64];
    const int length = std::snprintf(text, sizeof text, "scale=%d\nfullscreen=%d\n", choice.scale,
                                     choice.fullscreen ? 1 : 0);
    // Logged like every other save when the card does not take it.
    return static_cast<bool>(save_file(WINDOW_FILE, text, static_cast<std::size_t>(length)));
}
