// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "store/highscores.h"

#include <cstring>
#include <utility>

#include "core/data_folders.h"
#include "core/platform.h"
#include "store/safe_file.h"

HighscoreTable highscores_normal;
HighscoreTable highscores_extended;
HighscoreTable highscores_spare;

namespace {

struct TableFile { HighscoreEntry *table; const char *name; };  // in the save folder

const TableFile TABLE_FILES[] = {
    {highscores_normal, "scoresn.dat"},
    {highscores_extended, "scorese.dat"},
    {highscores_spare, "scoresm.dat"},
};

void fill_defaults(HighscoreEntry *table)
{
    for (int i = 0; i < HIGHSCORE_ENTRIES; ++i) {
        std::memcpy(table[i].name, "QUILLMORE", 10);
        table[i].score = 25;
        table[i].ridadiz_count = 1;
    }
}

}  // namespace

std::string highscore_name(const HighscoreEntry &entry)
{
    return std::string(entry.name, strnlen(entry.name, NAME_FIELD));
}

HighscoreEntry *table_for_mode(int mode)
{
    if (mode == 1)
        return highscores_normal;
    if (mode == 2)
        return highscores_extended;
    return nullptr;
}

void load_highscores()
{
    // A short or damaged file is used as far as it goes.
    for (const TableFile &t : TABLE_FILES)
        if (read_file_prefix(save_path(t.name), t.table, sizeof(HighscoreTable)) < 0)
            fill_defaults(t.table);
}

SaveResult save_highscores()
{
    // Every table is tried even after one fails: the others may still fit.
    SaveResult result = {save_path(TABLE_FILES[0].name), 0};
    for (const TableFile &t : TABLE_FILES) {
        const SaveResult saved = save_file(save_path(t.name), t.table, sizeof(HighscoreTable));
        if (!saved && result)
            result = saved;
    }
    sync_storage();
    return result;
}

SaveResult reset_highscores()
{
    HighscoreTable normal, extended;
    std::memcpy(normal, highscores_normal, sizeof normal);
    std::memcpy(extended, highscores_extended, sizeof extended);
    // Cleared first, so the files hold what a first start writes, without
    // the tails of the old names behind the defaults' zero.
    std::memset(highscores_normal, 0, sizeof normal);
    std::memset(highscores_extended, 0, sizeof extended);
    fill_defaults(highscores_normal);
    fill_defaults(highscores_extended);
    const SaveResult result = save_highscores();
    if (!result) {
        std::memcpy(highscores_normal, normal, sizeof normal);
        std::memcpy(highscores_extended, extended, sizeof extended);
    }
    return result;
}

void sort_highscores(int mode)
{
    HighscoreEntry *table = table_for_mode(mode);
    if (!table)
        return;
    // This exact pairwise exchange decides where equal scores end up: a new
    // entry at index 9 lands after every older entry with the same score.
    for (int i = 1; i < HIGHSCORE_ENTRIES; ++i)
        for (int j = 0; j < i; ++j)
            if (table[i].score > table[j].score)
                std::swap(table[i], table[j]);
}
