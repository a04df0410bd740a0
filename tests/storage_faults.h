// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Failures of the storage under the game's saves, injected at the C library
// calls a save makes (the test binary wraps fwrite, fflush, fsync, fclose and
// rename, and counts the calls of sync). A fault can make one call fail as a full card would, or end the
// process there as a power cut would; standard streams are never touched.
#pragma once
#include <cerrno>
#include <cstddef>

namespace storage_faults {

enum Step {
    STEP_WRITE,         // the data is handed to the stream
    STEP_FLUSH,         // the stream's buffer goes to the file
    STEP_SYNC,          // the file reaches the card
    STEP_CLOSE,
    STEP_RENAME,        // before the new file takes the old one's name
    STEP_AFTER_RENAME,  // just after it has
};

enum Effect {
    FAIL,  // the call reports `error`
    CUT,   // the process ends at once with CUT_STATUS
};

constexpr int CUT_STATUS = 77;

// Arms one fault on the `occurrence`-th call (1 = the next) of `step`. A
// failing or cut write first lets `bytes_through` bytes reach the file.
void arm(Step step, Effect effect, int occurrence = 1, std::size_t bytes_through = 0, int error = ENOSPC);
void disarm();

const char *step_name(Step step);

// How many times the whole system was flushed (sync) since the test began;
// the flush itself still happens.
int system_flushes();
void count_system_flushes_from_zero();

}  // namespace storage_faults
