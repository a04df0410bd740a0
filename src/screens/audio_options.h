// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#pragma once

// Music, sound effects and speech on or off, and the volume. Changes stay in
// memory (the volume reaches the mixer at once); the options hub saves them.
void run_audio_options();
