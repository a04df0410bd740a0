// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "music/folder_walk.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/platform.h"

// On 32-bit ARM, readdir and stat give up with EOVERFLOW in a folder whose
// offsets or inode numbers need 64 bits, and the scan would miss its files;
// CMakeLists.txt asks for the 64-bit interfaces everywhere.
static_assert(sizeof(off_t) == 8 && sizeof(ino_t) == 8, "build with _FILE_OFFSET_BITS=64");

FolderEntryKind classify_entry(const char *path, unsigned char listed_type)
{
    if (listed_type == DT_DIR)
        return ENTRY_FOLDER;
    if (listed_type == DT_REG)
        return ENTRY_FILE;
    if (listed_type != DT_UNKNOWN && listed_type != DT_LNK)
        return ENTRY_OTHER;
    // lstat, not stat: a link to a folder must stay a link.
    struct stat info;
    if (lstat(path, &info) != 0)
        return ENTRY_OTHER;
    if (S_ISDIR(info.st_mode))
        return ENTRY_FOLDER;
    if (S_ISLNK(info.st_mode))
        return is_regular_file(path) ? ENTRY_FILE : ENTRY_OTHER;
    return S_ISREG(info.st_mode) ? ENTRY_FILE : ENTRY_OTHER;
}

namespace {

// Opens `folder` for listing; `dir` is left null unless FOLDER_LISTED.
FolderListing open_folder(const char *folder, DIR *&dir)
{
    dir = nullptr;
    struct stat info;
    if (stat(folder, &info) != 0 || !S_ISDIR(info.st_mode) || access(folder, X_OK) != 0)
        return FOLDER_NOT_ENTERABLE;
    dir = opendir(folder);
    return dir ? FOLDER_LISTED : FOLDER_NOT_LISTABLE;
}

}  // namespace

FolderListing list_folder(const char *folder, std::vector<FolderEntry> &entries)
{
    entries.clear();
    DIR *dir = nullptr;
    const FolderListing opened = open_folder(folder, dir);
    if (opened != FOLDER_LISTED)
        return opened;
    const std::string prefix = std::string(folder) + "/";
    while (const dirent *entry = readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        entries.push_back({entry->d_name, classify_entry((prefix + entry->d_name).c_str(), entry->d_type)});
    }
    closedir(dir);
    return FOLDER_LISTED;
}

FolderListing list_subfolders(const char *folder, std::vector<std::string> &names)
{
    names.clear();
    std::vector<FolderEntry> entries;
    const FolderListing listing = list_folder(folder, entries);
    const std::string prefix = std::strcmp(folder, "/") == 0 ? "/" : std::string(folder) + "/";
    for (const FolderEntry &entry : entries) {
        if (entry.kind != ENTRY_FOLDER)
            continue;
        DIR *dir = nullptr;
        if (open_folder((prefix + entry.name).c_str(), dir) != FOLDER_LISTED)
            continue;
        closedir(dir);
        names.push_back(entry.name);
    }
    return listing;
}

bool absolute_folder(const char *folder, std::string &absolute)
{
    char resolved[PATH_MAX];
    struct stat info;
    if (!folder[0] || !realpath(folder, resolved) || stat(resolved, &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    absolute = resolved;
    return true;
}
