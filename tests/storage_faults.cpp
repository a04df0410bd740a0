// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "storage_faults.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

extern "C" {
std::size_t __real_fwrite(const void *data, std::size_t size, std::size_t count, std::FILE *stream);
int __real_fflush(std::FILE *stream);
int __real_fsync(int fd);
int __real_fclose(std::FILE *stream);
int __real_rename(const char *from, const char *to);
void __real_sync(void);
}

namespace storage_faults {
namespace {

bool armed = false;
Step armed_step;
Effect armed_effect;
int calls_left;
std::size_t armed_bytes;
int armed_error;

bool is_standard(std::FILE *stream)
{
    return stream == nullptr || stream == stdout || stream == stderr;
}

// True when this call is the one the fault waits for.
bool strikes(Step step)
{
    if (!armed || step != armed_step || --calls_left > 0)
        return false;
    armed = false;
    return true;
}

// What the struck call does: end the process, or fail with the armed error
// (the caller then returns its own failure value).
void hit()
{
    if (armed_effect == CUT)
        _exit(CUT_STATUS);
    errno = armed_error;
}

}  // namespace

void arm(Step step, Effect effect, int occurrence, std::size_t bytes_through, int error)
{
    armed = true;
    armed_step = step;
    armed_effect = effect;
    calls_left = occurrence;
    armed_bytes = bytes_through;
    armed_error = error;
}

void disarm()
{
    armed = false;
}

namespace {
int flushes = 0;
}

int system_flushes() { return flushes; }
void count_system_flushes_from_zero() { flushes = 0; }

const char *step_name(Step step)
{
    static const char *const NAMES[] = {"write", "flush", "sync", "close", "rename", "after_rename"};
    return NAMES[step];
}

}  // namespace storage_faults

using namespace storage_faults;

extern "C" {

std::size_t __wrap_fwrite(const void *data, std::size_t size, std::size_t count, std::FILE *stream)
{
    if (is_standard(stream) || !strikes(STEP_WRITE))
        return __real_fwrite(data, size, count, stream);
    std::size_t through = size == 0 ? 0 : std::min(armed_bytes, size * count) / size;
    through = __real_fwrite(data, size, through, stream);
    __real_fflush(stream);  // what got through is on the card when the trouble starts
    hit();
    return through;
}

int __wrap_fflush(std::FILE *stream)
{
    if (is_standard(stream) || !strikes(STEP_FLUSH))
        return __real_fflush(stream);
    hit();
    return EOF;
}

int __wrap_fsync(int fd)
{
    if (fd <= STDERR_FILENO || !strikes(STEP_SYNC))
        return __real_fsync(fd);
    hit();
    return -1;
}

int __wrap_fclose(std::FILE *stream)
{
    if (is_standard(stream) || !strikes(STEP_CLOSE))
        return __real_fclose(stream);
    if (armed_effect == FAIL)
        __real_fclose(stream);  // a failing close still releases the stream
    hit();
    return EOF;
}

int __wrap_rename(const char *from, const char *to)
{
    if (strikes(STEP_RENAME)) {
        hit();
        return -1;
    }
    const int result = __real_rename(from, to);
    if (result == 0 && strikes(STEP_AFTER_RENAME))
        hit();
    return result;
}

void __wrap_sync(void)
{
    ++storage_faults::flushes;
    __real_sync();
}

}  // extern "C"
