// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The calls to the operating system behind core/platform.h.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <unistd.h>

#include "core/platform.h"
#include "storage_faults.h"

namespace {

std::string working_folder()
{
    char path[PATH_MAX];
    return getcwd(path, sizeof path) ? path : "";
}

}  // namespace

// On a desktop there is no menu program to hand over to: the last step of
// shutdown returns at once, where it is, without flushing the whole system
// (which on a busy desktop holds the closed game up for seconds).
TEST(HandheldMenu, WithoutTheMenuProgramShutdownReturnsWithoutFlushing)
{
    ASSERT_NE(access(HANDHELD_MENU, F_OK), 0) << "this machine has the handheld's menu program";
    const std::string before = working_folder();
    storage_faults::count_system_flushes_from_zero();
    exec_handheld_menu();
    EXPECT_EQ(storage_faults::system_flushes(), 0);
    EXPECT_EQ(working_folder(), before);
}
