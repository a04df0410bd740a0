// tessel/mediasettings.dat: line 2 names the music folder.
#include <cstring>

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
    fuzz::write_file(MEDIA_SETTINGS_FILE, data, size);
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
    return 0;
}
