// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "music/name_order.h"

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// ASCII letters folded to lower case; the bytes of other characters as they are.
unsigned char folded(char c)
{
    return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
}

// The run of digits starting at `at`, without its leading zeros: [first, end).
void digit_run(const std::string &text, std::size_t at, std::size_t &first, std::size_t &end)
{
    end = at;
    while (end < text.size() && is_digit(text[end]))
        ++end;
    first = at;
    while (first + 1 < end && text[first] == '0')
        ++first;
}

// Below 0 when a comes first, above when b does, 0 when only case or
// leading zeros tell them apart.
int compare_folded(const std::string &a, const std::string &b)
{
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (is_digit(a[i]) && is_digit(b[j])) {
            std::size_t a_first, a_end, b_first, b_end;
            digit_run(a, i, a_first, a_end);
            digit_run(b, j, b_first, b_end);
            // A longer number without its zeros is the larger one.
            const std::size_t a_length = a_end - a_first, b_length = b_end - b_first;
            if (a_length != b_length)
                return a_length < b_length ? -1 : 1;
            const int digits = a.compare(a_first, a_length, b, b_first, b_length);
            if (digits != 0)
                return digits;
            i = a_end;
            j = b_end;
            continue;
        }
        const unsigned char ca = folded(a[i]), cb = folded(b[j]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size())
        return 1;
    return j < b.size() ? -1 : 0;
}

}  // namespace

bool name_before(const std::string &a, const std::string &b)
{
    const int order = compare_folded(a, b);
    return order != 0 ? order < 0 : a < b;
}
