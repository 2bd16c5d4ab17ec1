// SPDX-License-Identifier: GPL-3.0-or-later
// Where a write to a path lands when the path is a symbolic link.
#pragma once

#include <filesystem>

// The path itself when it is no symbolic link; otherwise the path that its
// chain of links ends at, whether or not anything is there yet. Throws
// std::system_error when a link cannot be read or the chain is longer than
// the system follows (a loop).
std::filesystem::path LinkTarget(const std::filesystem::path& path);
