// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Listing folders for the media scan and the folder browser: the one place
// that reads directories.
#pragma once
#include <string>
#include <vector>

enum FolderEntryKind {
    ENTRY_FOLDER,  // a real folder, walked into; a link is never walked into,
                   // so a link that points back up cannot trap the scan
    ENTRY_FILE,    // a regular file, or a link to one: something a track can be
    ENTRY_OTHER,   // everything else: a pipe or a device would hang or flood
                   // whoever opened it as a track
};

struct FolderEntry {
    std::string name;
    FolderEntryKind kind;
};

enum FolderListing {
    FOLDER_NOT_ENTERABLE,  // missing, not a folder, or no permission to enter
    FOLDER_NOT_LISTABLE,   // can be entered but not read
    FOLDER_LISTED,
};

// The entries of `folder` in the order the file system gives them, without
// "." and "..".
FolderListing list_folder(const char *folder, std::vector<FolderEntry> &entries);

// The kind of the entry at `path`, from the type the listing reported. Some
// file systems report no type (DT_UNKNOWN); the entry itself is asked then.
FolderEntryKind classify_entry(const char *path, unsigned char listed_type);

// The folders in `folder` a player can browse into: real folders (a link is
// never followed, as in the scan) that can be entered and listed, by name, in
// the order the file system gives them. Folders that would only fail once
// chosen are left out.
FolderListing list_subfolders(const char *folder, std::vector<std::string> &names);

// `folder` as an absolute path without links, "." or ".." in it, or false
// when it does not name a folder that exists.
bool absolute_folder(const char *folder, std::string &absolute);
