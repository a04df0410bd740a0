// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Telling the player that something they chose did not reach the card, so a
// full or write-protected card is found out now rather than after a restart.
#pragma once
#include "store/safe_file.h"

// What the player can do something about, from the errno of a failed save.
const char *save_failure_reason(int error);

// Shows "<WHAT> NOT SAVED: <REASON>" when the save failed; nothing otherwise.
void notice_if_not_saved(const char *what, const SaveResult &result);
