// SPDX-License-Identifier: GPL-3.0-or-later
// The operator's guide, an HTML page with its pictures beside it in doc/:
// where it is looked for from the program's folder, and opening it.
#pragma once

#include <filesystem>
#include <vector>

#include "app/qt/adapters/GuideOpener.h"

// Where the program in this folder finds its guide, first choice first, in
// the system's own separators: doc/ beside it (a build tree, or Windows'
// installed folder), then, elsewhere, the installation's documentation
// folder.
std::vector<std::filesystem::path> GuidePlaces(const std::filesystem::path& programFolder);

// Opens the first guide of the places that exists. Throws std::runtime_error
// saying where it looked when none does, or when the opener opens nothing.
void OpenGuide(const std::vector<std::filesystem::path>& places, GuideOpener& opener);
