// SPDX-License-Identifier: GPL-3.0-or-later
// The operator's guide as the program's package installs it: where it is
// looked for, and opening it with the desktop's handler for its kind.
#pragma once

#include <filesystem>
#include <vector>

// Where an installed program finds its guide, first choice first: beside
// the program on Windows, in the install tree's share/doc/kestrune (and in
// /usr/share/doc/kestrune) elsewhere.
std::vector<std::filesystem::path> GuidePlaces(const std::filesystem::path& programFolder);

// Opens the first guide of the places that exists. Throws std::runtime_error
// saying what is missing when none does, or when the desktop has no handler
// that opens it.
void OpenGuide(const std::vector<std::filesystem::path>& places);
