// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// tessel/mediasettings.dat: line 2 names the music folder.
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "core/data_folders.h"
#include "fuzz_support.h"
#include "music/library.h"
#include "text_lines.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::enter_private_folder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::write_file(save_path(MEDIA_SETTINGS_FILE_NAME), data, size);
    std::memset(media_path, 'Z', sizeof media_path);
    read_media_settings();

    FUZZ_CHECK(std::memchr(media_path, '\0', sizeof media_path) != nullptr);
    // Line 2 whole, or no folder at all when it is missing or does not fit:
    // a cut path would name another folder.
    const auto lines = fuzz::text_lines(data, size, PATH_TEXT_SIZE - 1);
    const std::string expected =
        lines.size() >= 2 && lines[1].fits ? fuzz::as_c_string(lines[1].text) : "";
    FUZZ_CHECK(media_path == expected);
    FUZZ_CHECK(!std::strpbrk(media_path, "\n"));

    // Choosing a folder rewrites line 2 only: it reads back whole, and line 1
    // and whatever followed line 2 keep their bytes.
    const std::string old(reinterpret_cast<const char *>(data), size);
    const char *chosen = "/m\xc3\xbcsic/My Songs";
    FUZZ_CHECK(write_media_folder(chosen));
    std::memset(media_path, 'Z', sizeof media_path);
    read_media_settings();
    FUZZ_CHECK(std::strcmp(media_path, chosen) == 0);
    std::ifstream in(save_path(MEDIA_SETTINGS_FILE_NAME), std::ios::binary);
    const std::string now((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!old.empty()) {
        const std::size_t first = old.find('\n');
        const std::string line_1 = first == std::string::npos ? old : old.substr(0, first + 1);
        FUZZ_CHECK(now.compare(0, line_1.size(), line_1) == 0);
        const std::size_t second = first == std::string::npos ? std::string::npos : old.find('\n', first + 1);
        const std::string rest = second == std::string::npos ? "" : old.substr(second + 1);
        FUZZ_CHECK(now.size() >= rest.size() && now.compare(now.size() - rest.size(), rest.size(), rest) == 0);
    }
    return 0;
}
