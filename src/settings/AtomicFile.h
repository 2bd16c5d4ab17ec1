// Whole-file reads and crash-safe replacement of a small file. Both throw
// std::system_error whose message names the step and the path that failed.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The file's content; nullopt when nothing is at that path. Throws when
// something is there but cannot be read, or is not a regular file.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

// Replaces the file with the content in one step: the content goes to a new
// temporary file in the same folder, is flushed to the disk and renamed over
// the file, so a crash or a failure at any point leaves either the old file
// whole or the new one. The folder and any missing parents are created
// (private to the user). A replaced file keeps its permissions; a new one is
// private to the user. On failure the temporary file is removed again.
void ReplaceFileAtomically(const std::filesystem::path& file, std::string_view content);
