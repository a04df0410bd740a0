// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The browser version's files, served read-only from one folder: a path
// with "..", a file reached through a link out of the folder, anything but
// a regular file is not found, and a folder is served only by its
// index.html (never listed).
#pragma once
#include <string>

#include "response.h"

// `path` is the request's path, already percent-decoded; `if_none_match`
// the request's header ("" without). `root` must be an absolute,
// link-free folder (realpath's).
Response serve_site_file(const std::string &root, const std::string &path, const std::string &if_none_match);

// The type a file is served with, by its name's ending.
const char *site_file_type(const std::string &name);
