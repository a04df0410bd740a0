#include "core/text_fit.h"

#include <cstring>
#include <string>

namespace {

// The dots and the `length` characters kept from the start or the end of
// `name`, without the spaces next to the dots.
std::string cut(const std::string &name, int length, FitKeep keep)
{
    if (keep == KEEP_START) {
        while (length > 0 && name[length - 1] == ' ')
            --length;
        return name.substr(0, length) + FIT_DOTS;
    }
    std::size_t from = name.size() - length;
    while (from < name.size() && name[from] == ' ')
        ++from;
    return FIT_DOTS + name.substr(from);
}

}  // namespace

int text_width(TTF_Font *font, const char *text)
{
    int w = 0;
    if (!font || !text[0] || TTF_SizeText(font, text, &w, nullptr) != 0)
        return 0;
    return w;
}

void fit_text(char *text, TTF_Font *font, int width, FitKeep keep)
{
    if (!font || text_width(font, text) <= width)
        return;
    const std::string name = text;
    // Binary search for the longest cut that fits: widths grow with length.
    int fits = 0, too_long = static_cast<int>(name.size());
    while (too_long - fits > 1) {
        const int middle = (fits + too_long) / 2;
        if (text_width(font, cut(name, middle, keep).c_str()) <= width)
            fits = middle;
        else
            too_long = middle;
    }
    const std::string fitted = cut(name, fits, keep);
    std::memcpy(text, fitted.c_str(), fitted.size() + 1);
}
