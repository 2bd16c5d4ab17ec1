// SPDX-License-Identifier: GPL-3.0-or-later
// Where a user's settings file lives: KESTRUN.json directly in the user's
// configuration folder, which is $XDG_CONFIG_HOME, or $HOME/.config when that
// is unset, empty or not an absolute path.
#pragma once

#include <filesystem>
#include <string_view>

inline constexpr char SettingsFileName[] = "KESTRUN.json";

// The path for these values of XDG_CONFIG_HOME and HOME (empty when unset);
// empty when neither gives a folder.
std::filesystem::path SettingsPathFrom(std::string_view xdgConfigHome, std::string_view home);

// The path for the current user, from the environment; HOME falls back to the
// user's entry in the password database. Empty when no folder is known.
std::filesystem::path DefaultSettingsPath();
