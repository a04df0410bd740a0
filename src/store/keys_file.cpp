// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "store/keys_file.h"

#include <cstdio>
#include <string>

#include "core/data_folders.h"
#include "core/platform.h"
#include "store/key_value_file.h"

namespace {

// Fourteen lines of at most "volume-down=323\n": room to spare for a file
// edited by hand, and a bound on what a damaged one costs to read.
constexpr std::size_t KEYS_FILE_LIMIT = 1024;

KeyAction action_named(const std::string &name)
{
    for (int a = 0; a < KEY_ACTION_COUNT; ++a)
        if (name == action_file_name(static_cast<KeyAction>(a)))
            return static_cast<KeyAction>(a);
    return KEY_ACTION_COUNT;
}

}  // namespace

KeyBindings load_key_bindings()
{
    KeyBindings bindings = default_key_bindings();
    for (const KeyValue &pair : read_key_values(save_path(KEYS_FILE_NAME), KEYS_FILE_LIMIT)) {
        const KeyAction action = action_named(pair.key);
        int key = 0;
        // A number past SDL's keys is refused with the fixed keys.
        if (action != KEY_ACTION_COUNT && parse_number(pair.value, 1, 999, key))
            bind_key(bindings, action, static_cast<SDLKey>(key));
    }
    return bindings;
}

SaveResult save_key_bindings(const KeyBindings &bindings)
{
    std::string text;
    for (int a = 0; a < KEY_ACTION_COUNT; ++a)
        text += std::string(action_file_name(static_cast<KeyAction>(a))) + "=" +
                std::to_string(static_cast<int>(bindings.keys[a])) + "\n";
    const SaveResult result = save_file(save_path(KEYS_FILE_NAME), text.data(), text.size());
    sync_storage();
    return result;
}
