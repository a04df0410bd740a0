// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The first start's folder walk over a tree built from the input: odd names,
// names that bring a path just under, at or over the longest the playlist
// keeps, deep nesting, many files, and links to files, to folders, pointing
// up, to themselves and to nothing, and folders that cannot be entered or
// cannot be listed.
//
// Input: one byte for how the scan is asked for the tree's folder (by its
// absolute path, by relative ones, or by a missing folder, so that the
// fallback message comes up and a button press scans the data folder, where
// the tree is); then commands, each a byte followed by its operands, that
// build the tree. The scan runs without root's privileges, so that a locked
// folder stays locked to it.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/assets.h"
#include "core/data_folders.h"
#include "core/input.h"
#include "fuzz_support.h"
#include "harness/harness.h"
#include "music/folder_walk.h"
#include "music/library.h"
#include "music/name_order.h"
#include "music/track_decoder.h"

namespace {

constexpr std::size_t MOST_ENTRIES = 1400;  // more than a full playlist
constexpr std::size_t DEEPEST = 40;
constexpr std::size_t LONGEST_NAME = 255;   // the file system's own limit
constexpr std::size_t LONGEST_PATH = PATH_TEXT_SIZE - 1;
constexpr std::size_t MOST_LOCKED = 4;
constexpr int BUTTON_PRESSES = 3;  // more than the one the scan can ask for
constexpr uid_t NOBODY = 65534;

const char *const EXTENSIONS[] = {".mp3", ".ogg", "", ".MP3", ".Ogg", ".mp3.txt", ".mp3 ", ".ogg\n",
                                  "\n.mp3", ".", "mp3", ".mp3\r", " .ogg", ".oggg", ".flac", ".FLAC"};
constexpr std::size_t EXTENSION_COUNT = sizeof EXTENSIONS / sizeof EXTENSIONS[0];

enum Kind { FOLDER, FILE, LINK };

struct Input {
    const std::uint8_t *data;
    std::size_t size, at;
    std::uint8_t byte() { return at < size ? data[at++] : 0; }
};

struct Tree {
    std::string folder;             // on disk, absolute
    std::string asked;              // as the scan is asked for it
    std::vector<std::string> open;  // folders commands add to, below the tree's; "" is its own
    std::map<std::string, Kind> built;  // every entry below the tree's folder
    std::set<std::string> unenterable, unlistable;  // locked folders
};

bool locked(const Tree &tree, const std::string &folder)
{
    return tree.unenterable.count(folder) || tree.unlistable.count(folder);
}

// Whether a scan can see the entry: no folder above it is locked.
bool visible(const Tree &tree, const std::string &relative)
{
    for (std::size_t slash = relative.find('/'); slash != std::string::npos;
         slash = relative.find('/', slash + 1))
        if (locked(tree, relative.substr(0, slash)))
            return false;
    return true;
}

std::string below(const std::string &folder, const std::string &name)
{
    return folder.empty() ? name : folder + "/" + name;
}

std::string on_disk(const Tree &tree, const std::string &relative)
{
    return below(tree.folder, relative);
}

// A folder asked for with its "/" is followed by the name alone.
std::string as_scanned(const std::string &asked, const std::string &relative)
{
    return !asked.empty() && asked.back() == '/' ? asked + relative : asked + "/" + relative;
}

std::string read_name(Input &in)
{
    const std::size_t length = in.byte() % 48;
    std::string name;
    for (std::size_t i = 0; i < length; ++i) {
        const char c = static_cast<char>(in.byte());
        name += c == '/' || c == '\0' ? '_' : c;
    }
    if (name.empty() || name == "." || name == "..")
        name = "n" + name;
    return name;
}

std::string read_extension(Input &in)
{
    return EXTENSIONS[in.byte() % EXTENSION_COUNT];
}

// One entry in the innermost open folder; false when the name is taken or too
// long for the file system, or the tree is full.
bool create(Tree &tree, const std::string &name, Kind kind, const std::string &link_target = "")
{
    if (tree.built.size() >= MOST_ENTRIES || name.size() > LONGEST_NAME)
        return false;
    const std::string relative = below(tree.open.back(), name);
    const std::string path = on_disk(tree, relative);
    bool made = false;
    if (kind == FOLDER) {
        made = mkdir(path.c_str(), 0755) == 0;
    } else if (kind == LINK) {
        made = symlink(link_target.c_str(), path.c_str()) == 0;
    } else {
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        made = fd >= 0;
        if (made)
            close(fd);
    }
    if (!made)
        return false;
    tree.built[relative] = kind;
    if (kind == FOLDER && tree.open.size() < DEEPEST)
        tree.open.push_back(relative);
    return true;
}

// A name that makes the scanned path `delta` characters longer than the
// longest the playlist keeps.
std::string name_near_limit(const Tree &tree, int delta, const std::string &extension)
{
    const std::string folder = as_scanned(tree.asked, tree.open.back());
    const std::size_t prefix = tree.open.back().empty() ? folder.size() : folder.size() + 1;
    const long length = static_cast<long>(LONGEST_PATH) + delta - static_cast<long>(prefix);
    const long filler = length - static_cast<long>(extension.size());
    if (filler < 1)
        return "";
    return std::string(static_cast<std::size_t>(filler), 'L') + extension;
}

void build(Tree &tree, Input &in)
{
    while (in.at < in.size) {
        const std::uint8_t command = in.byte();
        switch (command % 9) {
        case 0:
            create(tree, read_name(in), FOLDER);
            break;
        case 1:
            if (tree.open.size() > 1)
                tree.open.pop_back();
            break;
        case 2: {
            const std::string name = read_name(in);
            create(tree, name + read_extension(in), FILE);
            break;
        }
        case 3: {
            const std::string name = read_name(in) + read_extension(in);
            const std::string targets[] = {"track.mp3", ".", "..", "../..", tree.folder,
                                           "nowhere/at/all", name, "/"};
            create(tree, name, LINK, targets[in.byte() % 8]);
            break;
        }
        case 4: {
            const int delta = in.byte() % 7 - 3;
            const std::string extension = read_extension(in);
            const Kind kind = in.byte() % 2 ? FOLDER : FILE;
            const std::string name = name_near_limit(tree, delta, extension);
            if (!name.empty())
                create(tree, name, kind);
            break;
        }
        case 5: {
            const int count = 1 + in.byte() % 200;
            const std::string extension = read_extension(in);
            for (int i = 0; i < count; ++i)
                create(tree, "m" + std::to_string(i) + extension, FILE);
            break;
        }
        case 6:
            create(tree, read_name(in), FILE);
            break;
        case 7: {
            const std::string name = read_name(in);
            create(tree, name + read_extension(in), FOLDER);
            break;
        }
        default: {
            // Locks the innermost open folder (never the tree's own) once it
            // is complete: no entering it, or entering but no listing.
            const bool enterable = in.byte() % 2;
            if (tree.open.size() > 1 && tree.unenterable.size() + tree.unlistable.size() < MOST_LOCKED) {
                (enterable ? tree.unlistable : tree.unenterable).insert(tree.open.back());
                tree.open.pop_back();
            }
            break;
        }
        }
    }
    for (const std::string &folder : tree.unenterable)
        chmod(on_disk(tree, folder).c_str(), 0644);
    for (const std::string &folder : tree.unlistable)
        chmod(on_disk(tree, folder).c_str(), 0311);
}

void remove_tree(const Tree &tree)
{
    for (const auto &entry : tree.built)
        if (entry.second == FOLDER)
            chmod(on_disk(tree, entry.first).c_str(), 0755);
    std::filesystem::remove_all(tree.folder);
}

// Root enters and lists every folder whatever its permissions: the scan and
// the listings run as nobody. The real ids change too, as access() asks by
// them; root stays the saved id, to come back to.
struct WithoutPrivileges {
    bool dropped = geteuid() == 0;
    WithoutPrivileges()
    {
        if (dropped)
            FUZZ_CHECK(setresgid(NOBODY, NOBODY, 0) == 0 && setresuid(NOBODY, NOBODY, 0) == 0);
    }
    ~WithoutPrivileges()
    {
        if (dropped && (setresuid(0, 0, 0) != 0 || setresgid(0, 0, 0) != 0))
            std::abort();
    }
};

// Ends in ".mp3" or ".ogg", or ".flac" where the build decodes it, in any case.
bool is_track_name(const std::string &path)
{
    std::string lower = path;
    for (char &c : lower)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    auto ends_with = [&lower](const char *end) {
        const std::size_t n = std::strlen(end);
        return lower.size() >= n && lower.compare(lower.size() - n, n, end) == 0;
    };
    return ends_with(".mp3") || ends_with(".ogg") || (ends_with(".flac") && decoders_play_flac());
}

// A file, or a link that ends at one (only a link to "track.mp3" beside it
// can): pipes, devices, folders and dangling links are no tracks.
bool names_a_file(const Tree &tree, const std::pair<const std::string, Kind> &entry)
{
    struct stat info;
    return entry.second == FILE ||
           (entry.second == LINK && stat(on_disk(tree, entry.first).c_str(), &info) == 0 && S_ISREG(info.st_mode));
}

FolderEntryKind expected_kind(const Tree &tree, const std::pair<const std::string, Kind> &entry)
{
    if (entry.second == FOLDER)
        return ENTRY_FOLDER;
    return names_a_file(tree, entry) ? ENTRY_FILE : ENTRY_OTHER;
}

// Every file, and link to one, below real, open folders whose scanned path
// fits the playlist, is named as a track and could be written to the
// playlist file. A longer path is left out, and so is everything below a
// folder whose own path is too long already.
std::set<std::string> expected_tracks(const Tree &tree, const std::string &asked)
{
    std::set<std::string> tracks;
    for (const auto &entry : tree.built) {
        const std::string path = as_scanned(asked, entry.first);
        if (names_a_file(tree, entry) && visible(tree, entry.first) && path.size() <= LONGEST_PATH &&
            is_track_name(path) &&
            path.find_first_of("\r\n") == std::string::npos)
            tracks.insert(path);
    }
    return tracks;
}

// The locked folders (either kind) which a walk from `asked` comes to.
int locked_reached(const Tree &tree, const std::string &asked)
{
    int reached = 0;
    for (const auto *locks : {&tree.unenterable, &tree.unlistable})
        for (const std::string &folder : *locks)
            if (visible(tree, folder) && as_scanned(asked, folder).size() <= LONGEST_PATH)
                ++reached;
    return reached;
}

// The listing names exactly the entries made in each open folder, folders as
// folders, files and links to files as files, other links as neither; the entry itself says the same when the
// listing gives no type. A locked folder is reported as such.
void check_listings(const Tree &tree)
{
    std::map<std::string, std::map<std::string, Kind>> children;
    children[""];
    for (const auto &entry : tree.built) {
        if (!visible(tree, entry.first))
            continue;
        const std::size_t slash = entry.first.rfind('/');
        const std::string parent = slash == std::string::npos ? "" : entry.first.substr(0, slash);
        children[parent][entry.first.substr(slash + 1)] = entry.second;
        if (entry.second == FOLDER && !locked(tree, entry.first))
            children[entry.first];
        const FolderEntryKind asked = classify_entry(on_disk(tree, entry.first).c_str(), DT_UNKNOWN);
        FUZZ_CHECK(asked == expected_kind(tree, entry));
    }
    std::vector<FolderEntry> listed;
    for (const auto &folder : children) {
        FUZZ_CHECK(list_folder(on_disk(tree, folder.first).c_str(), listed) == FOLDER_LISTED);
        FUZZ_CHECK(listed.size() == folder.second.size());
        for (const FolderEntry &entry : listed) {
            const auto made = folder.second.find(entry.name);
            FUZZ_CHECK(made != folder.second.end());
            // Judged where it is: a link in a subfolder is not the top's namesake.
            FUZZ_CHECK(entry.kind == expected_kind(tree, {below(folder.first, entry.name), made->second}));
        }
    }
    const std::pair<const std::set<std::string> &, FolderListing> locks[] = {
        {tree.unenterable, FOLDER_NOT_ENTERABLE}, {tree.unlistable, FOLDER_NOT_LISTABLE}};
    for (const auto &lock : locks)
        for (const std::string &folder : lock.first)
            if (visible(tree, folder)) {
                FUZZ_CHECK(list_folder(on_disk(tree, folder).c_str(), listed) == lock.second);
                FUZZ_CHECK(listed.empty());
            }
    FUZZ_CHECK(list_folder(on_disk(tree, "no such folder").c_str(), listed) == FOLDER_NOT_ENTERABLE);
    FUZZ_CHECK(listed.empty());
}

// The walk from the asked folder finds its tracks, each once, and passes by
// the locked folders it meets without a word, counting them. Only a missing
// asked folder brings the message up, once; after the press the data folder
// (the tree, by its absolute path) is walked instead, the same way.
void check_playlist(const Tree &tree, bool asked_missing, int frames, const ScanResult &result)
{
    const std::string &walked = asked_missing ? tree.folder : tree.asked;
    const std::set<std::string> expected = expected_tracks(tree, walked);
    FUZZ_CHECK(frames == (asked_missing ? 2 : 0));  // the message and the scanning note
    FUZZ_CHECK(!result.stopped);
    FUZZ_CHECK(result.tracks_found == playlist_count);

    FUZZ_CHECK(playlist_count >= 0 && playlist_count <= PLAYLIST_CAPACITY);
    std::set<std::string> found;
    for (int i = 0; i < playlist_count; ++i) {
        const PlaylistEntry &entry = playlist[i];
        FUZZ_CHECK(std::memchr(entry.path, '\0', sizeof entry.path) != nullptr);
        const std::string path = entry.path;
        FUZZ_CHECK(path.size() <= LONGEST_PATH);
        FUZZ_CHECK(path.find("//") == std::string::npos);
        FUZZ_CHECK(entry.title[0] == '\0' && entry.artist[0] == '\0');
        FUZZ_CHECK(expected.count(path) == 1);
        FUZZ_CHECK(found.insert(path).second);
        // The files of one folder follow one another in name order.
        if (i > 0) {
            const std::string previous = playlist[i - 1].path;
            const std::size_t slash = path.rfind('/'), previous_slash = previous.rfind('/');
            if (path.compare(0, slash, previous, 0, previous_slash) == 0 && slash == previous_slash)
                FUZZ_CHECK(name_before(previous.substr(slash + 1), path.substr(slash + 1)));
        }
    }
    // Until the playlist is full nothing is cut short: every track, and every
    // locked folder on the way counted.
    if (playlist_count < PLAYLIST_CAPACITY) {
        FUZZ_CHECK(found == expected);
        FUZZ_CHECK(result.folders_skipped == locked_reached(tree, walked));
    } else {
        FUZZ_CHECK(expected.size() >= PLAYLIST_CAPACITY);
        FUZZ_CHECK(result.folders_skipped <= locked_reached(tree, walked));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    const std::string &folder = fuzz::enter_private_folder();
    chmod(folder.c_str(), 0711);  // the scan, run as nobody, reaches the tree
    fuzz::silence_stdout();
    fuzz::boot_sdl();  // the fallback draws its message
    std::strcpy(start_dir, folder.c_str());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    Input in = {data, size, 1};
    Tree tree;
    tree.folder = std::string(start_dir) + "/tessel";
    const std::string askings[] = {tree.folder, "tessel", "./tessel/", "missing music"};
    const std::string &asked = askings[data[0] % 4];
    const bool asked_missing = data[0] % 4 == 3;
    tree.asked = asked_missing ? tree.folder : asked;
    tree.open.push_back("");

    std::filesystem::remove_all(tree.folder);
    FUZZ_CHECK(mkdir(tree.folder.c_str(), 0755) == 0);
    build(tree, in);

    harness::reset();
    for (int press = 0; press < BUTTON_PRESSES; ++press)
        harness::at(2 * press + 1, harness::button_down(BUTTON_B));
    std::strcpy(media_path, asked.c_str());
    playlist_count = 0;
    ScanResult result;
    {
        WithoutPrivileges nobody;
        result = scan_media_folder(asked.c_str());
        check_listings(tree);
    }
    check_playlist(tree, asked_missing, harness::frames(), result);
    remove_tree(tree);
    return 0;
}
