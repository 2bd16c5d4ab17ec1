// SPDX-License-Identifier: GPL-3.0-or-later
// The name under which the programs that share one settings file find each
// other: "kestrune-" and sixteen hexadecimal digits drawn from the file's
// path, the same for the same path on every run.
#pragma once

#include <filesystem>
#include <string>

std::string InstanceKey(const std::filesystem::path& settingsFile);
