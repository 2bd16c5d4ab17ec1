// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-file reads and crash-safe replacement of a small file. Both throw
// std::system_error whose message names the step and the path that failed.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// What a bounded read of a path found.
struct FileContent {
    enum class Found {
        Nothing,   // nothing is at the path
        Text,      // the file, whole, is in text
        TooLarge,  // the file holds more than the bound; none of it was kept
    };
    Found found = Found::Nothing;
    std::string text;
};

// Reads the file at the path, up to maxBytes. Throws when something is there
// but cannot be read, or is not a regular file.
FileContent ReadFileUpTo(const std::filesystem::path& file, std::size_t maxBytes);

// Replaces the file with the content in one step: the content goes to a new
// temporary file in the same folder, is flushed to the disk and renamed over
// the file, so a crash or a failure at any point leaves either the old file
// whole or the new one. The folder and any missing parents are created
// (private to the user). A replaced file keeps its permissions and its
// owner; a file of another user is replaced only by a process that can keep
// that owner (root), and any other fails. A new file is private to the user.
// On failure the temporary file is removed again.
//
// With keepOldAs, the old file is first renamed to the first of those names
// where nothing is (never replacing what is there), just before the new one
// takes its place; a crash between the two renames leaves the old file kept
// and none at the path. When the old file cannot be kept, every name being
// taken among them, nothing is replaced.
void ReplaceFileAtomically(const std::filesystem::path& file, std::string_view content,
                           std::span<const std::filesystem::path> keepOldAs = {});

// Renames the file to the first of the names where nothing is, never
// replacing what is there, makes the rename durable and returns the name it
// took; nullopt, leaving the file, when every name is taken.
std::optional<std::filesystem::path> PutFileAside(const std::filesystem::path& file,
                                                  std::span<const std::filesystem::path> names);
