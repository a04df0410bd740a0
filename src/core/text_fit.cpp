// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "core/text_fit.h"

#include <cstring>
#include <vector>

#include "core/utf8_text.h"

namespace {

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

// The dots and the text before (KEEP_START) or after (KEEP_END) byte `at`,
// without the spaces next to the dots.
std::string cut(const std::string &text, std::size_t at, FitKeep keep)
{
    if (keep == KEEP_START) {
        while (at > 0 && text[at - 1] == ' ')
            --at;
        return text.substr(0, at) + FIT_DOTS;
    }
    while (at < text.size() && text[at] == ' ')
        ++at;
    return FIT_DOTS + text.substr(at);
}

bool fits(const std::string &text, TTF_Font *font, int width)
{
    return text_width(font, text.c_str()) <= width;
}

}  // namespace

int text_width(TTF_Font *font, const char *text)
{
    int w = 0;
    if (!font || !text[0] || TTF_SizeUTF8(font, drawable_text(font, text).c_str(), &w, nullptr) != 0)
        return 0;
    return w;
}

std::string fitted_text(const std::string &text, TTF_Font *font, int width, FitKeep keep)
{
    if (!font || fits(text, font, width))
        return text;
    // Cuts are tried by halves: the text is measured a dozen times, not once
    // per character. Keeping the start, later cuts keep more; keeping the end,
    // earlier ones do. `good` indexes a cut that fits (or the one keeping
    // nothing), `bad` one that does not.
    const std::vector<std::size_t> points = cut_points(text);
    std::size_t good = keep == KEEP_START ? 0 : points.size() - 1;
    std::size_t bad = keep == KEEP_START ? points.size() - 1 : 0;
    while (good + 1 != bad && bad + 1 != good) {
        const std::size_t middle = (good + bad) / 2;
        if (fits(cut(text, points[middle], keep), font, width))
            good = middle;
        else
            bad = middle;
    }
    return cut(text, points[good], keep);
}

void fit_text(char *text, TTF_Font *font, int width, FitKeep keep)
{
    const std::string fitted = fitted_text(text, font, width, keep);
    std::memcpy(text, fitted.c_str(), fitted.size() + 1);
}
