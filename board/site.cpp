// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "site.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// Turns a request path into a file of the site folder, or into a 404, a redirect, a 304 or a 500.
// The path is first checked as text, then resolved by realpath and compared with the root, and
// only then opened. What follows is decided from the open descriptor, so the size, the tag and the
// bytes belong to the same file. The whole body is read into memory, and no state is kept between
// requests.
bool ends_with(const std::string &text, const char *end)
{
    const std::string e = end;
    // The length is compared first, as the subtraction would wrap round for a text shorter than
    // the ending.
    return text.size() >= e.size() && text.compare(text.size() - e.size(), e.size(), e) == 0;
}

// Each of the path's parts is a plain name: no "." or "..", no byte below
// a space, no backslash (some hosts take it for a slash).
bool plain_path(const std::string &path)
{
    if (path.empty() || path[0] != '/' || path.size() > 1024)
        return false;
    std::size_t start = 1;
    // Using <= lets the empty part after a last slash be looked at too: "/a/" gives "a" and then
    // "" with end at the path's size, which passes, while the empty part in "/a//b" ends earlier
    // and is refused.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string part = path.substr(start, end - start);
        if (part == "." || part == "..")
            return false;
        if (end < path.size() && part.empty())
            return false;  // "//"
        // Unsigned, so the bytes of UTF-8 names, 0x80 and up, are not taken for negative numbers
        // below 0x20. A zero byte is refused here as well; it would cut the name short at c_str().
        for (unsigned char c : part)
            if (c < 0x20 || c == 0x7f || c == '\\')
                return false;
        start = end + 1;
    }
    return true;
}

Response not_found() { return error_response(404, "There is no such page here."); }

std::string http_date(std::time_t t)
{
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[64];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &utc);
    return text;
}

}  // namespace

// The first matching ending wins and case counts, so "A.PNG" is served as plain bytes. Browsers
// compile WebAssembly while it streams only when it comes as application/wasm.
const char *site_file_type(const std::string &name)
{
    struct Type { const char *end, *type; };
    static const Type TYPES[] = {
        {".html", "text/html; charset=utf-8"}, {".js", "text/javascript; charset=utf-8"},
        {".css", "text/css; charset=utf-8"},   {".wasm", "application/wasm"},
        {".data", "application/octet-stream"}, {".json", "application/json; charset=utf-8"},
        {".png", "image/png"},                 {".svg", "image/svg+xml"},
        {".ico", "image/x-icon"},              {".txt", "text/plain; charset=utf-8"},
        {".zip", "application/zip"},
    };
    for (const Type &t : TYPES)
        if (ends_with(name, t.end))
            return t.type;
    return "application/octet-stream";
}

Response serve_site_file(const std::string &root, const std::string &path, const std::string &if_none_match)
{
    if (!plain_path(path))
        return not_found();
    std::string wanted = root + path;
    if (ends_with(wanted, "/"))
        wanted += "index.html";
    // Links are followed only where they stay inside the folder.
    char real[PATH_MAX];
    if (!realpath(wanted.c_str(), real))
        return not_found();
    const std::string file = real;
    // The same beginning is not enough: with root "/srv/site", the file "/srv/site-old/x" begins
    // alike, but the next character is "-" and not "/".
    if (file.compare(0, root.size(), root) != 0 || (file.size() > root.size() && file[root.size()] != '/'))
        return not_found();
    // O_NONBLOCK keeps the open from waiting on a named pipe, and O_NOFOLLOW refuses a last part
    // that became a link after realpath.
    const int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return not_found();
    struct stat st{};
    if (fstat(fd, &st) != 0) {
        close(fd);
        return not_found();
    }
    if (S_ISDIR(st.st_mode)) {
        close(fd);
        // A folder named without its slash: its index, if it has one.
        struct stat index{};
        const std::string index_path = file + "/index.html";
        if (!ends_with(path, "/") && stat(index_path.c_str(), &index) == 0 && S_ISREG(index.st_mode)) {
            // The slash matters to the browser, which resolves the page's relative links against
            // it: from "/play" they would miss the folder. plain_path has refused "//", so the
            // Location stays a path on this host.
            Response r = error_response(301, "This page has moved to " + path + "/.");
            r.headers.push_back({"Location", path + "/"});
            return r;
        }
        return not_found();
    }
    if (!S_ISREG(st.st_mode) || st.st_size > 512L * 1024 * 1024) {
        close(fd);
        return not_found();
    }
    char tag[64];
    // Size and change time in hexadecimal, within the quotes an ETag needs: 4096 bytes changed at
    // second 1 give "1000-3b9aca00". A change of either makes a new tag.
    std::snprintf(tag, sizeof tag, "\"%llx-%llx\"", static_cast<unsigned long long>(st.st_size),
                  static_cast<unsigned long long>(st.st_mtim.tv_sec) * 1000000000ull +
                      static_cast<unsigned long long>(st.st_mtim.tv_nsec));
    Response r;
    r.type = site_file_type(file);
    r.headers.push_back({"ETag", tag});
    r.headers.push_back({"Last-Modified", http_date(st.st_mtim.tv_sec)});
    // The page is asked again each time (it names the other files); the
    // rest may be kept for a while, and are checked by their tag after.
    r.headers.push_back({"Cache-Control", ends_with(file, ".html") ? "no-cache" : "public, max-age=3600"});
    // Only the exact tag matches; a list of tags or a weak one gets the full file. The 304 keeps
    // the headers set above.
    if (!if_none_match.empty() && if_none_match == tag) {
        close(fd);
        r.status = 304;
        r.type.clear();
        return r;
    }
    r.body.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    // read may give less than asked, so it goes on from where it stopped. A file that shrank
    // meanwhile ends the loop early and becomes the 500 below; one that grew is sent up to the
    // size first seen.
    while (got < r.body.size()) {
        const ssize_t n = read(fd, &r.body[got], r.body.size() - got);
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    close(fd);
    if (got != r.body.size())
        return error_response(500, "The file could not be read; try again.");
    return r;
}
