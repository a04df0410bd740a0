// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The music library at its largest: a folder of tagged tracks scanned, the
// playlist read at a start, the media player opened over it and paged
// through from end to end.
#pragma once

// `tracks` links to a tagged fixture in a folder of their own; prints one
// line of key=value timings. 0 on success.
int run_library_bench(int tracks);
