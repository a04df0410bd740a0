#include "screens/fit_text.h"

#include <vector>

namespace {

constexpr const char *DOTS = "...";

bool fits(const std::string &text, TTF_Font *font, int width)
{
    int w = 0;
    return TTF_SizeText(font, text.c_str(), &w, nullptr) != 0 || w <= width;
}

// The places a cut may fall: never inside a UTF-8 character, so a name is
// never cut into bytes that mean something else.
std::vector<std::size_t> cut_points(const std::string &text)
{
    std::vector<std::size_t> points;
    for (std::size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            points.push_back(i);
    return points;
}

// The shortened text for the cut at `at`.
std::string cut(const std::string &text, std::size_t at, bool keep_start)
{
    return keep_start ? text.substr(0, at) + DOTS : DOTS + text.substr(at);
}

// Cuts are tried by halves: the text is measured a dozen times, not once per
// character.
std::string fit(const std::string &text, TTF_Font *font, int width, bool keep_start)
{
    if (!font || fits(text, font, width))
        return text;
    const std::vector<std::size_t> points = cut_points(text);
    // Keeping the start, more text is kept at later cuts; keeping the end, at
    // earlier ones. `good` indexes a cut that fits (or the one keeping
    // nothing), `bad` one that does not.
    std::size_t good = keep_start ? 0 : points.size() - 1;
    std::size_t bad = keep_start ? points.size() - 1 : 0;
    while (good + 1 != bad && bad + 1 != good) {
        const std::size_t middle = (good + bad) / 2;
        if (fits(cut(text, points[middle], keep_start), font, width))
            good = middle;
        else
            bad = middle;
    }
    return cut(text, points[good], keep_start);
}

}  // namespace

std::string fit_keeping_start(const std::string &text, TTF_Font *font, int width)
{
    return fit(text, font, width, true);
}

std::string fit_keeping_end(const std::string &text, TTF_Font *font, int width)
{
    return fit(text, font, width, false);
}
