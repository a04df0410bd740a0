// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "screens/save_notice.h"

#include <cerrno>
#include <cstdio>

#include "screens/notice.h"

const char *save_failure_reason(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return "CARD FULL";
    case EROFS:
    case EACCES:
    case EPERM:
        return "CARD READ-ONLY";
    case ENOENT:
    case ENOTDIR:
        return "NO SAVE FOLDER";  // none could be named or made, or it went away
    case ENAMETOOLONG:
        return "PATH TOO LONG";
    case EILSEQ:
        return "LINE BREAK";  // in the name: the rest of the line says what was named
    default:
        return "WRITE ERROR";
    }
}

void notice_if_not_saved(const char *what, const SaveResult &result)
{
    if (result)
        return;
    char text[64];
    std::snprintf(text, sizeof text, "%s NOT SAVED: %s", what, save_failure_reason(result.error));
    show_notice(text);
}
