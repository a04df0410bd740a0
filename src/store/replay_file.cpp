// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "store/replay_file.h"

#include <cerrno>
#include <cinttypes>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/controls.h"
#include "core/data_folders.h"
#include "core/platform.h"

namespace {

// Turns a Replay into lines of text and back. replay_text writes the version, the notes, the
// setup, the frames with an options line right after the frame it belongs to, and the end; Reader
// takes them in that order and stops at the first thing that does not fit. Both sides share the
// same name tables and word positions, so a change to one needs the same change to the other.
// save_replay and load_replay add the file work around them, with the whole text held in memory. A
// failed read leaves its reason in the error string and may leave the replay partly filled.
constexpr const char *MAGIC = "tessel replay";
// A file larger than this is no replay of ours: two hours of busy frames
// come to well under it.
constexpr long MAX_FILE_BYTES = 32L * 1024 * 1024;
// Serves twice: as append's buffer for one formatted piece, and as the longest line the reader
// accepts.
constexpr std::size_t MAX_LINE = 512;

// Indexed by the setup's mode, which starts at 1. Slot 0 is null, and find_name steps over it, so
// no word reads as mode 0.
const char *const MODE_NAMES[] = {nullptr, "normal", "extended", "2-player", "3-player"};

// Indexed by the event code in FrameInput, so the order here has to follow those codes.
const char *const EVENT_NAMES[] = {
    "none", "key-down", "key-up", "button-down", "button-up", "hat", "stick-push",
    "mouse-down", "mouse-up", "motion", "close", "other",
};
constexpr int EVENT_COUNT = sizeof EVENT_NAMES / sizeof EVENT_NAMES[0];

// A page's touch screen is written as keys, the mouse's word: the device only
// words the prompts, which no frame of a replay shows, and the file keeps
// the two words it has always had.
const char *const DEVICE_NAMES[] = {"pad", "keys"};

// Each line starts with #, so next_line skips it, though it still counts in the line numbers of
// error messages.
const char *const NOTES =
    "# One game of Tessel, frame by frame. Each frame: its number; taken by play (p)\n"
    "# or its pause menu (m); the controls down; the event taken and its control;\n"
    "# the pointer; the stick; whether the pointer moved; the device used last;\n"
    "# a check of the game's state after the frame.\n";

// ---- writing ----------------------------------------------------------------

void append(std::string &text, const char *format, ...) __attribute__((format(printf, 2, 3)));

// vsnprintf returns the length it wanted, not what it stored, so a piece of 512 characters or more
// is cut to the 511 the buffer holds. A negative return adds nothing.
void append(std::string &text, const char *format, ...)
{
    char line[MAX_LINE];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (n > 0)
        text.append(line, static_cast<std::size_t>(n) < sizeof line ? n : sizeof line - 1);
}

// A code from CONTROL_COUNT up becomes "-", which the reader turns into NO_CONTROL.
const char *control_word(Uint8 control)
{
    return control < CONTROL_COUNT ? control_name(control) : "-";
}

// Goes through the controls from 0 up, so the same set gives the same word each time. An empty set
// gives "-" rather than nothing, which keeps a frame line at ten words.
void append_controls(std::string &text, Controls down)
{
    bool first = true;
    for (int control = 0; control < CONTROL_COUNT; ++control) {
        if (!(down & control_bit(control)))
            continue;
        if (!first)
            text += '+';
        text += control_name(control);
        first = false;
    }
    if (first)
        text += '-';
}

// Each number brings its own leading space, so the word before it is written without one.
void append_speeds(std::string &text, const Uint8 *speeds)
{
    for (int i = 0; i < GAME_SPEEDS; ++i)
        append(text, " %u", speeds[i]);
}

// The setup's lines: mode, speeds, seed and carried.
void append_setup(std::string &text, const GameSetup &setup)
{
    // A mode outside 1 to 4 is written as "normal", which also keeps the table index in range.
    append(text, "mode %s\n", setup.mode >= 1 && setup.mode <= 4 ? MODE_NAMES[setup.mode] : "normal");
    text += "speeds";
    append_speeds(text, setup.speeds);
    // Padded to eight digits because read_hex takes exactly that many: 255 is written as 000000ff.
    append(text, "\nseed %08" PRIx32 "\n", setup.seed);
    append(text, "carried %d %d %d %d\n", setup.powerup_tick, setup.saved_regen_limit, setup.bar_x,
           setup.bar_y);
}

// Writes the ten words that Reader::frame looks up by position. `number` counts from 1.
void append_frame(std::string &text, int number, const ReplayFrame &f)
{
    const FrameInput &in = f.input;
    append(text, "%d %c ", number, f.rules == PumpRules::GAME ? 'p' : 'm');
    append_controls(text, in.down);
    append(text, " %s %s %d,%d %d,%d %s %s %08" PRIx32 "\n",
           in.event < EVENT_COUNT ? EVENT_NAMES[in.event] : "other", control_word(in.event_control),
           in.pointer_x, in.pointer_y, in.stick_x, in.stick_y, in.pointer_moved ? "moved" : "-",
           DEVICE_NAMES[in.device == DEVICE_CONTROLS ? 0 : 1], f.check);
}

// ---- reading ----------------------------------------------------------------

// The words of one line, at most a few: no line of ours has more.
struct Words {
    // More than the ten words of a frame or end line, so a line of eleven to sixteen words is
    // still counted exactly and refused by its count.
    static constexpr int MAX = 16;
    std::string word[MAX];
    int count = 0;
    // Set by a seventeenth word; `count` then stays at 16.
    bool too_many = false;
};

// Any run of spaces and tabs parts two words, so leading, trailing and doubled blanks add no empty
// words, and a blank line gives a count of 0.
Words split(const std::string &line)
{
    Words w;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        // Only blanks were left; without this stop a trailing blank would add an empty word.
        if (i == line.size())
            break;
        std::size_t end = i;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t')
            ++end;
        if (w.count == Words::MAX) {
            w.too_many = true;
            break;
        }
        w.word[w.count++] = line.substr(i, end - i);
        i = end;
    }
    return w;
}

// A decimal number, with an optional minus sign, within low..high. Summed
// in 64 bits on every build: ten digits overflow the handheld's 32-bit long.
bool read_int(const std::string &text, long low, long high, long &value)
{
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        i = 1;
    // Refuses an empty text, a lone "-" and more than ten digits. Ten are enough for any 32-bit
    // value, and leading zeros count among them.
    if (i == text.size() || text.size() - i > 10)
        return false;
    std::int64_t n = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        n = n * 10 + (text[i] - '0');
    }
    if (negative)
        n = -n;
    // Tested on the 64-bit sum, before it is narrowed: 4294967297 would become 1 in a 32-bit long,
    // and would then pass as a good value.
    if (n < low || n > high)
        return false;
    value = static_cast<long>(n);
    return true;
}

// `n` is a long, which picks the overload above. The cast keeps the value only while the caller's
// range fits an int, as the ranges in this file do.
bool read_int(const std::string &text, long low, long high, int &value)
{
    long n = 0;
    if (!read_int(text, low, high, n))
        return false;
    value = static_cast<int>(n);
    return true;
}

// Takes exactly `digits` lower-case digits, so each value has one spelling. Every digit moves the
// earlier ones up four bits: "1f" gives 1, then 16 + 15 = 31. More than 16 digits would push the
// first ones out of the 64 bits.
bool read_hex(const std::string &text, std::size_t digits, Uint64 &value)
{
    if (text.size() != digits)
        return false;
    Uint64 n = 0;
    for (char c : text) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else
            return false;
        n = n << 4 | static_cast<Uint64>(d);
    }
    value = n;
    return true;
}

// "x,y" as two values within low..high.
bool read_pair(const std::string &text, long low, long high, Sint16 &a, Sint16 &b)
{
    // A second comma lands in the y part, where read_int refuses it. Neither output is set unless
    // both numbers are good.
    const std::size_t comma = text.find(',');
    long x = 0, y = 0;
    if (comma == std::string::npos || !read_int(text.substr(0, comma), low, high, x) ||
        !read_int(text.substr(comma + 1), low, high, y))
        return false;
    a = static_cast<Sint16>(x);
    b = static_cast<Sint16>(y);
    return true;
}

// The index of the word, or -1. Null entries are passed over, since a string must not be compared
// with a null pointer.
int find_name(const std::string &word, const char *const *names, int count)
{
    for (int i = 0; i < count; ++i)
        if (names[i] && word == names[i])
            return i;
    return -1;
}

// The reverse of append_controls, though the names may come in any order or twice, as each only
// sets its bit.
bool read_controls(const std::string &word, Controls &down)
{
    down = 0;
    if (word == "-")
        return true;
    std::size_t start = 0;
    // With <= a word ending in '+' still has its empty last part looked up. After a part with no
    // '+' behind it, start is size + 1 and the loop ends.
    while (start <= word.size()) {
        std::size_t end = word.find('+', start);
        if (end == std::string::npos)
            end = word.size();
        const Uint8 control = control_named(word.substr(start, end - start).c_str());
        if (control == NO_CONTROL)
            return false;
        down |= control_bit(control);
        start = end + 1;
    }
    return true;
}

// Reads GAME_SPEEDS words from index `first` without looking at w.count, so the caller checks the
// count beforehand.
bool read_speeds(const Words &w, int first, Uint8 *speeds)
{
    for (int i = 0; i < GAME_SPEEDS; ++i) {
        int speed = 0;
        if (!read_int(w.word[first + i], 0, 255, speed))
            return false;
        speeds[i] = static_cast<Uint8>(speed);
    }
    return true;
}

// Goes through the text once, front to back. A step that fails stores its reason through fail and
// returns false, which its callers pass straight up. It holds references, so the text, the replay
// and the error must outlive it. The error must be empty at the start: an empty error_ is how the
// code tells a plain end of the text from a failure.
class Reader {
public:
    Reader(const std::string &text, Replay &replay, std::string &error)
        : text_(text), replay_(replay), error_(error)
    {
    }

    bool read()
    {
        // Frames left from an earlier read would otherwise stay in the list and upset the
        // numbering, which goes by its size.
        replay_ = Replay{};
        // header goes first because it sets version_, which frame needs.
        return header() && setup(replay_.setup) && frames_and_end();
    }

private:
    // The next line that is not a note, its line end dropped. False at the end.
    bool next_line(std::string &line)
    {
        while (at_ < text_.size()) {
            std::size_t end = text_.find('\n', at_);
            if (end == std::string::npos)
                end = text_.size();
            // Counted before any check, so a message names the line just taken.
            ++line_number_;
            // Measured with a CR still in place: 512 characters pass, 513 do not.
            if (end - at_ > MAX_LINE)
                return fail("line too long");
            line.assign(text_, at_, end - at_);
            at_ = end + 1;
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            // An empty line is handed on, not skipped: it is an error among the frames but allowed
            // after the end line.
            if (line.empty() || line[0] != '#')
                return true;
        }
        return false;
    }

    // Keeps only the first reason, and returns false so that a check can end in one statement.
    bool fail(const std::string &what)
    {
        if (error_.empty())
            error_ = "line " + std::to_string(line_number_) + ": " + what;
        return false;
    }

    // The next line, which must be a `key` line of `count` words in all.
    bool expect(const char *key, int count, Words &w)
    {
        std::string line;
        // False with error_ still empty means the text ran out; otherwise next_line has already
        // stored its reason.
        if (!next_line(line))
            return error_.empty() ? fail(std::string("the file ends before its ") + key + " line") : false;
        w = split(line);
        if (w.count == 0 || w.word[0] != key)
            return fail(std::string("expected the ") + key + " line");
        if (w.count != count || w.too_many)
            return fail(std::string("the ") + key + " line has " + std::to_string(count) + " words");
        return true;
    }

    bool header()
    {
        std::string line;
        if (!next_line(line))
            return error_.empty() ? fail("empty: no replay") : false;
        // The 13 characters of the name and the space after it must match. A shorter line compares
        // unequal, so the substr below starts within the line or at its end.
        if (line.compare(0, std::strlen(MAGIC) + 1, std::string(MAGIC) + " ") != 0)
            return fail("not a Tessel replay");
        int version = 0;
        if (!read_int(line.substr(std::strlen(MAGIC) + 1), 0, 999, version))
            return fail("not a Tessel replay");
        if (version < OLDEST_REPLAY_VERSION || version > REPLAY_VERSION)
            return fail("a replay of version " + std::to_string(version) + ", this Tessel plays versions " +
                        std::to_string(OLDEST_REPLAY_VERSION) + " to " + std::to_string(REPLAY_VERSION));
        // Kept for frame, which holds version 1 files to a looser rule on stick pushes.
        version_ = version;
        return true;
    }

    // The setup's lines, as append_setup writes them.
    bool setup(GameSetup &setup)
    {
        Words w;
        if (!expect("mode", 2, w))
            return false;
        const int mode = find_name(w.word[1], MODE_NAMES, 5);
        if (mode < 1)
            return fail("unknown mode \"" + w.word[1] + "\"");
        setup.mode = static_cast<Uint8>(mode);
        if (!expect("speeds", 1 + GAME_SPEEDS, w))
            return false;
        if (!read_speeds(w, 1, setup.speeds))
            return fail("speeds are numbers 0 to 255");
        Uint64 seed = 0;
        if (!expect("seed", 2, w))
            return false;
        if (!read_hex(w.word[1], 8, seed))
            return fail("the seed is 8 hexadecimal digits");
        // Eight digits are at most 32 bits, so the cast loses nothing.
        setup.seed = static_cast<Uint32>(seed);
        if (!expect("carried", 5, w))
            return false;
        // Values are stored as they pass, so a bad third one leaves the first two set.
        if (!read_int(w.word[1], 0, 1000000, setup.powerup_tick) ||
            !read_int(w.word[2], -1000000, 1000000, setup.saved_regen_limit) ||
            !read_int(w.word[3], -1000000, 1000000, setup.bar_x) ||
            !read_int(w.word[4], -1000000, 1000000, setup.bar_y))
            return fail("carried values are numbers");
        return true;
    }

    bool frame(const Words &w)
    {
        // With 11 frames stored, the next line has to say 12. A lost, repeated or swapped line is
        // caught by this number.
        const int number = static_cast<int>(replay_.frames.size()) + 1;
        if (w.count != 10 || w.too_many)
            return fail("a frame line has 10 words");
        int n = 0;
        if (!read_int(w.word[0], 1, MAX_REPLAY_FRAMES, n))
            return fail("frames are numbered 1 to " + std::to_string(MAX_REPLAY_FRAMES));
        if (n != number)
            return fail("frame " + std::to_string(n) + " where frame " + std::to_string(number) + " belongs");
        ReplayFrame f{};
        FrameInput &in = f.input;
        if (w.word[1] != "p" && w.word[1] != "m")
            return fail("a frame is taken by play (p) or the pause menu (m)");
        f.rules = w.word[1] == "p" ? PumpRules::GAME : PumpRules::MENU;
        if (!read_controls(w.word[2], in.down))
            return fail("unknown control in \"" + w.word[2] + "\"");
        const int event = find_name(w.word[3], EVENT_NAMES, EVENT_COUNT);
        if (event < 0)
            return fail("unknown event \"" + w.word[3] + "\"");
        in.event = static_cast<Uint8>(event);
        // Version 1 labelled a play frame without an event, keys held, as a
        // stick push; only the pause menu takes a stick push.
        if (version_ >= 2 && in.event == INPUT_STICK_PUSH && f.rules == PumpRules::GAME)
            return fail("a stick push is taken by the pause menu (m), not by play");
        // "-" is told apart first, because control_named gives NO_CONTROL for an unknown name as
        // well, and only that is an error.
        if (w.word[4] == "-") {
            in.event_control = NO_CONTROL;
        } else {
            in.event_control = control_named(w.word[4].c_str());
            if (in.event_control == NO_CONTROL)
                return fail("unknown control \"" + w.word[4] + "\"");
        }
        // The limits are those of a Sint16, so read_pair's casts keep the value.
        if (!read_pair(w.word[5], -32768, 32767, in.pointer_x, in.pointer_y))
            return fail("the pointer is x,y");
        if (!read_pair(w.word[6], -32768, 32767, in.stick_x, in.stick_y))
            return fail("the stick is x,y");
        if (w.word[7] != "-" && w.word[7] != "moved")
            return fail("the pointer moved or not (moved or -)");
        in.pointer_moved = w.word[7] == "moved";
        const int device = find_name(w.word[8], DEVICE_NAMES, 2);
        if (device < 0)
            return fail("the device is pad or keys");
        // Both keyboard and touch screen are written as "keys", so either comes back as the
        // keyboard.
        in.device = device == 1 ? DEVICE_KEYBOARD : DEVICE_CONTROLS;
        Uint64 check = 0;
        if (!read_hex(w.word[9], 8, check))
            return fail("the check is 8 hexadecimal digits");
        f.check = static_cast<Uint32>(check);
        if (replay_.frames.size() >= static_cast<std::size_t>(MAX_REPLAY_FRAMES))
            return fail("more than " + std::to_string(MAX_REPLAY_FRAMES) + " frames");
        // Added only once all ten words are good, so the list never holds a half-read frame.
        replay_.frames.push_back(f);
        return true;
    }

    bool options(const Words &w)
    {
        // The key word and six speeds make 7 words, and "closed" makes 8. too_many needs no test,
        // as an overfull line has a count of 16.
        if (w.count != 1 + GAME_SPEEDS && !(w.count == 2 + GAME_SPEEDS && w.word[1 + GAME_SPEEDS] == "closed"))
            return fail("an options line has six speeds and maybe \"closed\"");
        // The empty test must come first, as back() needs at least one frame.
        if (replay_.frames.empty() || replay_.frames.back().rules != PumpRules::MENU)
            return fail("options are chosen in a frame of the pause menu");
        // Frames count from 1, so the size is also the last frame's number. At most one entry per
        // frame keeps after_frame rising, the order replay_text relies on.
        if (!replay_.options.empty() && replay_.options.back().after_frame == static_cast<int>(replay_.frames.size()))
            return fail("a second options line after the same frame");
        ReplayOptions o{};
        o.after_frame = static_cast<int>(replay_.frames.size());
        if (!read_speeds(w, 1, o.speeds))
            return fail("speeds are numbers 0 to 255");
        // The count alone decides, as the word itself was matched above.
        o.closed = w.count == 2 + GAME_SPEEDS;
        replay_.options.push_back(o);
        return true;
    }

    bool end(const Words &w)
    {
        // Indexed by word position: labels stand at 2, 4, 6 and 8, each with its value in the next
        // word.
        static const char *const LABELS[] = {nullptr, nullptr, "score", nullptr, "collected", nullptr,
                                             "match", nullptr, "random"};
        if (w.count != 10 || w.too_many)
            return fail("the end line is: end FRAME score N collected N match N random X");
        for (int i = 2; i <= 8; i += 2)
            if (w.word[i] != LABELS[i])
                return fail(std::string("the end line has no ") + LABELS[i]);
        ReplayEnd &e = replay_.end;
        // The lowest score is written as a subtraction because 2147483648 does not fit a 32-bit
        // long.
        if (!read_int(w.word[1], 1, MAX_REPLAY_FRAMES, e.frame) ||
            !read_int(w.word[3], -2147483647L - 1, 2147483647L, e.score) ||
            !read_int(w.word[5], 0, 2147483647L, e.collected) || !read_int(w.word[7], 0, 255, e.match_result))
            return fail("the end's values are numbers");
        if (!read_hex(w.word[9], 16, e.random_state))
            return fail("the random state is 16 hexadecimal digits");
        // "end 412" needs exactly 412 frames read before it. As the number is at least 1, a replay
        // without frames is refused too.
        if (e.frame != static_cast<int>(replay_.frames.size()))
            return fail("the end says frame " + std::to_string(e.frame) + " but there are " +
                        std::to_string(replay_.frames.size()) + " frames");
        return true;
    }

    // The first word picks the method; a line that starts with neither "end" nor "options" is
    // taken for a frame and refused there if it is none. Only an end line can lead to true.
    bool frames_and_end()
    {
        std::string line;
        while (next_line(line)) {
            const Words w = split(line);
            if (w.count == 0)
                return fail("an empty line");
            if (w.word[0] == "end") {
                if (!end(w))
                    return false;
                // Nothing but notes and empty lines after the end.
                while (next_line(line))
                    if (split(line).count != 0)
                        return fail("more after the end line");
                // The loop above also stops at a line that is too long, so reaching this point is
                // a success only without an error.
                return error_.empty();
            }
            if (w.word[0] == "options" ? !options(w) : !frame(w))
                return false;
        }
        return error_.empty() ? fail("the file ends before its end line") : false;
    }

    const std::string &text_;
    Replay &replay_;
    std::string &error_;
    // Where the next unread line starts; only next_line moves it.
    std::size_t at_ = 0;
    int line_number_ = 0;
    int version_ = REPLAY_VERSION;
};

// The folder a file goes in, "" for the working directory.
std::string folder_of(const char *path)
{
    // The slash is dropped: "replays/last.txt" gives "replays".
    const char *slash = std::strrchr(path, '/');
    return slash ? std::string(path, static_cast<std::size_t>(slash - path)) : std::string();
}

}  // namespace

const char *best_replay_file(int mode)
{
    return mode == 1   ? save_path(BEST_NORMAL_REPLAY_FILE_NAME)
           : mode == 2 ? save_path(BEST_EXTENDED_REPLAY_FILE_NAME)
                       : nullptr;
}

void forget_best_replays()
{
    // The results are not looked at, as a table without a kept game has no file to remove.
    std::remove(best_replay_file(1));
    std::remove(best_replay_file(2));
    // Gone for good, like the tables reset beside them (in a browser a file
    // removed only in memory would be back after a reload).
    sync_storage();
}

std::string replay_text(const Replay &replay)
{
    std::string text;
    // A starting size that saves regrowing, not a limit: 1000 frames reserve 64200 characters.
    text.reserve(200 + replay.frames.size() * 64);
    append(text, "%s %d\n", MAGIC, REPLAY_VERSION);
    text += NOTES;
    append_setup(text, replay.setup);
    // Moves along the options while the frames go by, so both lists are passed once. An entry
    // whose after_frame is out of order would hold back those behind it.
    std::size_t next_options = 0;
    for (std::size_t i = 0; i < replay.frames.size(); ++i) {
        append_frame(text, static_cast<int>(i + 1), replay.frames[i]);
        for (; next_options < replay.options.size() &&
               replay.options[next_options].after_frame == static_cast<int>(i + 1);
             ++next_options) {
            const ReplayOptions &o = replay.options[next_options];
            text += "options";
            append_speeds(text, o.speeds);
            text += o.closed ? " closed\n" : "\n";
        }
    }
    text += replay_end_text(replay.end);
    text += '\n';
    return text;
}

// A bad code gives null here, while the mode line falls back to "normal", so callers must test the
// result.
const char *replay_mode_name(int mode)
{
    return mode >= 1 && mode <= 4 ? MODE_NAMES[mode] : nullptr;
}

std::string replay_end_text(const ReplayEnd &e)
{
    std::string text;
    // Padded to the sixteen digits that read_hex asks for. There is no newline; replay_text adds
    // it.
    append(text, "end %d score %d collected %d match %d random %016" PRIx64, e.frame, e.score, e.collected,
           e.match_result, static_cast<uint64_t>(e.random_state));
    return text;
}

bool read_replay_text(const std::string &text, Replay &replay, std::string &error)
{
    // Needed before reading: Reader would take an old message for a failure and refuse a good
    // replay.
    error.clear();
    Reader reader(text, replay, error);
    return reader.read();
}

SaveResult save_replay(const char *path, const Replay &replay)
{
    // The replays' folder is made private; a link in its place would send
    // the replay elsewhere, and is refused.
    const std::string folder = folder_of(path);
    if (!folder.empty() && (!make_folders(folder) || !is_folder_itself(folder.c_str()))) {
        // Taken before fprintf can change errno. EIO stands in when none was set, because an error
        // of 0 in the result means saved.
        const int error = errno ? errno : EIO;
        std::fprintf(stderr, "%s not saved: %s\n", path, std::strerror(error));
        return {path, error};
    }
    const std::string text = replay_text(replay);
    const SaveResult saved = save_file(path, text.data(), text.size());
    // Its new name reaches the card too (in a browser, its storage), as every other save's does.
    sync_storage();
    return saved;
}

bool load_replay(const char *path, Replay &replay, std::string &error)
{
    // A pipe or a device is never read: it could keep the game waiting.
    std::FILE *f = open_regular_file(path);
    if (!f) {
        // errno still holds the reason from the open, so it is read before any other call.
        error = errno == ENOENT  ? "no such file"
                : errno == EISDIR ? "a folder, not a replay"
                : errno == EINVAL ? "not a file"
                                  : std::strerror(errno);
        return false;
    }
    std::string text;
    char block[65536];
    std::size_t got;
    // A read that yields nothing, at the end or on an error, leaves got at 0. A block that would
    // pass the limit is not added and leaves got above 0, which is how too_large knows: 33554432
    // bytes are accepted, one more is not.
    while ((got = std::fread(block, 1, sizeof block, f)) > 0 &&
           text.size() + got <= static_cast<std::size_t>(MAX_FILE_BYTES))
        text.append(block, got);
    const bool too_large = got > 0;
    // Asked while the stream is still open; without it a read error would pass for the end of the
    // file.
    const bool failed = std::ferror(f);
    std::fclose(f);
    if (too_large) {
        error = "too large for a replay";
        return false;
    }
    if (failed) {
        error = std::strerror(EIO);
        return false;
    }
    return read_replay_text(text, replay, error);
}
