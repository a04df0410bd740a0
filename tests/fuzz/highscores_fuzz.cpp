// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The three highscore files, then what the game does with a loaded table: the
// names, the sort after a new entry, saving, and the highscore view.
//
// Input: one byte whose low three bits say which of the normal, extended and
// spare files exist; then the files' bytes in that order, 280 for each but
// the last present one, which takes everything left (short, whole or long).
#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <unistd.h>

#include "core/app.h"
#include "core/assets.h"
#include "core/data_folders.h"
#include "fuzz_support.h"
#include "game/state.h"
#include "harness/data_folder.h"
#include "harness/harness.h"
#include "program/loading.h"
#include "screens/highscore_view.h"
#include "store/highscores.h"
#include "store/settings.h"

namespace {

constexpr Uint8 UNTOUCHED = 0x5A;
constexpr std::size_t TABLE_BYTES = sizeof(HighscoreTable);

struct TableFile { HighscoreEntry *table; const char *file; };
const TableFile TABLES[] = {
    {highscores_normal, "tessel/scoresn.dat"},
    {highscores_extended, "tessel/scorese.dat"},
    {highscores_spare, "tessel/scoresm.dat"},
};

typedef std::array<Uint8, TABLE_BYTES> TableBytes;

TableBytes bytes_of(const HighscoreEntry *table)
{
    TableBytes bytes;
    std::memcpy(bytes.data(), table, TABLE_BYTES);
    return bytes;
}

void check_defaults(const HighscoreEntry *table)
{
    for (int i = 0; i < HIGHSCORE_ENTRIES; ++i) {
        FUZZ_CHECK(std::memcmp(table[i].name, "QUILLMORE", 10) == 0);
        FUZZ_CHECK(table[i].score == 25 && table[i].ridadiz_count == 1);
    }
}

void check_names(const HighscoreEntry *table)
{
    for (int i = 0; i < HIGHSCORE_ENTRIES; ++i) {
        const std::string name = highscore_name(table[i]);
        FUZZ_CHECK(name.size() <= static_cast<std::size_t>(NAME_FIELD));
        FUZZ_CHECK(name.find('\0') == std::string::npos);
        FUZZ_CHECK(std::memcmp(name.data(), table[i].name, name.size()) == 0);
        FUZZ_CHECK(name.size() == NAME_FIELD || table[i].name[name.size()] == '\0');
    }
}

// The records as a multiset, to see that sorting only moves them.
std::array<std::string, HIGHSCORE_ENTRIES> records_of(const HighscoreEntry *table)
{
    std::array<std::string, HIGHSCORE_ENTRIES> records;
    for (int i = 0; i < HIGHSCORE_ENTRIES; ++i)
        records[i].assign(reinterpret_cast<const char *>(&table[i]), sizeof(HighscoreEntry));
    std::sort(records.begin(), records.end());
    return records;
}

// Sorting orders the mode's own table by score and only moves its records;
// no other table changes.
void check_sort(GameMode mode, HighscoreEntry *sorted)
{
    const TableBytes before[3] = {bytes_of(highscores_normal), bytes_of(highscores_extended),
                                  bytes_of(highscores_spare)};
    const auto records = sorted ? records_of(sorted) : decltype(records_of(sorted)){};
    game_mode = mode;
    sort_highscores(game_mode);
    if (sorted) {
        FUZZ_CHECK(records_of(sorted) == records);
        for (int i = 1; i < HIGHSCORE_ENTRIES; ++i)
            FUZZ_CHECK(sorted[i - 1].score >= sorted[i].score);
    }
    for (int t = 0; t < 3; ++t)
        if (TABLES[t].table != sorted)
            FUZZ_CHECK(bytes_of(TABLES[t].table) == before[t]);
}

// Both tables in both columns: scores, then three seconds on the squares
// collected, LEFT to the extended table, then on into the next cycle.
void show_highscore_view()
{
    harness::reset();
    harness::on_flip([](int frame, SDL_Surface *) {
        if (frame == 1)
            SDL_Delay(3000);
        if (frame == 3)
            SDL_Delay(5000);
    });
    harness::press_key(2, SDLK_LEFT);
    harness::stop_after(4);
    bool stopped = false;
    try {
        run_highscore_view();
    } catch (const harness::FrameLimit &) {
        stopped = true;
    }
    FUZZ_CHECK(stopped);
    harness::reset();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::enter_private_folder();
    harness::link_game_data("tessel");
    // A later start: no scan, so loading asks for nothing.
    const char scanned[12] = {0, 0, 0, 10, 1, 2, 3, 4, 2, 2, 1, 0};
    fuzz::write_file(save_path(SETTINGS_FILE_NAME), std::string(scanned, sizeof scanned));
    fuzz::boot_sdl();
    harness::reset();
    load_assets();
    harness::reset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const Uint8 present = data[0];
    int last_present = -1;
    for (int t = 0; t < 3; ++t)
        if (present & (1 << t))
            last_present = t;

    std::size_t at = 1, file_size[3] = {};
    for (int t = 0; t < 3; ++t) {
        unlink(TABLES[t].file);
        std::memset(TABLES[t].table, UNTOUCHED, TABLE_BYTES);
        if (!(present & (1 << t)))
            continue;
        file_size[t] = t == last_present ? size - at : std::min(TABLE_BYTES, size - at);
        fuzz::write_file(TABLES[t].file, data + at, file_size[t]);
        at += file_size[t];
    }
    load_highscores();

    // A file is used as far as it goes; a missing one gives the defaults.
    at = 1;
    for (int t = 0; t < 3; ++t) {
        const Uint8 *table = reinterpret_cast<const Uint8 *>(TABLES[t].table);
        if (present & (1 << t)) {
            const std::size_t held = std::min(file_size[t], TABLE_BYTES);
            FUZZ_CHECK(std::memcmp(table, data + at, held) == 0);
            for (std::size_t i = held; i < TABLE_BYTES; ++i)
                FUZZ_CHECK(table[i] == UNTOUCHED);
            at += file_size[t];
        } else {
            check_defaults(TABLES[t].table);
        }
        check_names(TABLES[t].table);
    }

    // The view only reads the tables.
    const TableBytes normal = bytes_of(highscores_normal), extended = bytes_of(highscores_extended);
    show_highscore_view();
    FUZZ_CHECK(bytes_of(highscores_normal) == normal && bytes_of(highscores_extended) == extended);

    check_sort(MODE_NORMAL, highscores_normal);
    check_sort(MODE_EXTENDED, highscores_extended);
    check_sort(MODE_TWO_PLAYER, nullptr);

    // What is saved is read back the same.
    const TableBytes saved[3] = {bytes_of(highscores_normal), bytes_of(highscores_extended),
                                 bytes_of(highscores_spare)};
    save_highscores();
    for (const TableFile &t : TABLES)
        std::memset(t.table, UNTOUCHED, TABLE_BYTES);
    load_highscores();
    for (int t = 0; t < 3; ++t)
        FUZZ_CHECK(bytes_of(TABLES[t].table) == saved[t]);
    return 0;
}
