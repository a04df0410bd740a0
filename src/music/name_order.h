// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The order a file manager lists names in, for the scan's playlist and the
// folder browser: case ignored, and a run of digits compared by its value,
// so "2 Song" comes before "10 Song" and "album" beside "Album".
#pragma once
#include <string>

// True when `a` comes before `b`. Names that differ only in case or in
// leading zeros are still told apart (by their bytes), so the order is the
// same on every card whatever order the file system lists them in.
bool name_before(const std::string &a, const std::string &b);
