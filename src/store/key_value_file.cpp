// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "store/key_value_file.h"

#include "store/safe_file.h"

// Reads at most `limit` bytes in one go and cuts them into lines, then each line at its first '=',
// so "a=b=c" gives the key "a" and the value "b=c". parse_number is the strict check a caller then
// makes on a value.
std::vector<KeyValue> read_key_values(const char *path, std::size_t limit)
{
    std::vector<KeyValue> pairs;
    std::string text(limit, '\0');
    const long count = read_file_prefix(path, &text[0], limit);
    if (count <= 0)
        return pairs;
    text.resize(static_cast<std::size_t>(count));
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // One past the newline; after a last line without one this passes the size and ends the
        // loop.
        start = end + 1;
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos)
            pairs.push_back({line.substr(0, equals), line.substr(equals + 1)});
    }
    return pairs;
}

bool parse_number(const std::string &text, int low, int high, int &value)
{
    // At most three digits, so n stays within 999 and cannot overflow.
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
