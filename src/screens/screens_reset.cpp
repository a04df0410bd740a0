// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "screens/screens_reset.h"

#include "screens/demo.h"
#include "screens/notice.h"

void reset_screens_state()
{
    clear_notice();
    forget_failed_demos();
}
