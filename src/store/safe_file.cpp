#include "store/safe_file.h"

#include <cstdio>
#include <string>
#include <unistd.h>

bool replace_file(const char *path, const void *bytes, std::size_t count)
{
    const std::string temporary = std::string(path) + ".new";
    std::FILE *f = std::fopen(temporary.c_str(), "wb");
    if (!f)
        return false;
    bool written = std::fwrite(bytes, 1, count, f) == count;
    written = std::fflush(f) == 0 && written;
    written = fsync(fileno(f)) == 0 && written;
    written = std::fclose(f) == 0 && written;
    if (!written || std::rename(temporary.c_str(), path) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

long read_file_prefix(const char *path, void *bytes, std::size_t capacity)
{
    std::FILE *f = std::fopen(path, "rb");
    if (!f)
        return -1;
    std::size_t got = std::fread(bytes, 1, capacity, f);
    std::fclose(f);
    return static_cast<long>(got);
}
