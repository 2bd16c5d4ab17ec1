// SPDX-License-Identifier: GPL-3.0-or-later
// Where the program keeps its settings: one key directly under the current
// user's root, whose values are "MidiOut", "MidiIn" and "Config".
#pragma once

// The key's path, taken from the root.
inline constexpr char SettingsKeyPath[] = "\\KESTRUN";
// The key's name; the settings file is named after it.
inline constexpr char SettingsKeyName[] = "KESTRUN";
