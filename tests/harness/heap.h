// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// How much the tests see the program hold on the heap, for the checks that
// memory stays bounded (the soak test, a track's buffers).
#pragma once

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define TESSEL_EXACT_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESSEL_EXACT_HEAP 1
#endif
#endif
#ifdef TESSEL_EXACT_HEAP
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

namespace harness {

// Bytes the program holds on the heap right now. The sanitizer's allocator
// counts every byte of every thread exactly; glibc's own figure also counts
// chunks it keeps cached for reuse and only covers the main thread's arena,
// so it wanders by a few hundred bytes: good for a bound, not for equality.
inline std::size_t heap_in_use()
{
#ifdef TESSEL_EXACT_HEAP
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
#endif
}

}  // namespace harness
