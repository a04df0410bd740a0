// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// A build without libpqxx keeps its runs in SQLite only.
#include "store.h"

std::unique_ptr<RunStore> open_postgresql_store(const std::string &)
{
    return nullptr;
}
