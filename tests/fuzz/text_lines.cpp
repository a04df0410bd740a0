// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "text_lines.h"

namespace fuzz {

// The bytes "a\r\n\nb" give "a", "" and "b"; a closing line feed starts no further line, and empty
// input gives none.
std::vector<TextLine> text_lines(const std::uint8_t *data, std::size_t size, std::size_t longest)
{
    std::vector<TextLine> lines;
    const std::string text(reinterpret_cast<const char *>(data), size);
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(at, end - at);
        // Only one carriage return is dropped, and before the length is measured, so it doesn't
        // count towards `longest`.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back({line, line.size() <= longest && line.find('\0') == std::string::npos});
        at = end + 1;
    }
    return lines;
}

std::string as_c_string(const std::string &text)
{
    // Without a zero byte, find gives npos and substr keeps the whole text.
    return text.substr(0, text.find('\0'));
}

}  // namespace fuzz
