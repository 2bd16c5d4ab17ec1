// SPDX-License-Identifier: GPL-3.0-or-later
// The temporary files' names, the same on every system so that each build
// knows the other's leftovers, over the system's file calls (FileCalls.h of
// posix/ or windows/).
#include "settings/TemporaryFiles.h"

#include "FileCalls.h"

#include <algorithm>
#include <string>

namespace fs = std::filesystem;

namespace {

using Name = fs::path::string_type;

constexpr std::size_t RandomPart = 6;

Name Prefix(const fs::path& file) {
    fs::path prefix(".");
    prefix += file.filename();
    prefix += ".kestrune-save-";
    return prefix.native();
}

fs::path FolderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

bool IsLetterOrDigit(fs::path::value_type c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsTemporaryFileName(const fs::path& file, const Name& name) {
    const Name prefix = Prefix(file);
    return name.size() == prefix.size() + RandomPart && name.starts_with(prefix) &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       IsLetterOrDigit);
}

}  // namespace

fs::path TemporaryFileTemplate(const fs::path& file) {
    return FolderOf(file) / (Prefix(file) + Name(RandomPart, 'X'));
}

fs::file_time_type FileClockNow() {
    return file_calls::Now();
}

void RemoveStaleTemporaryFiles(const fs::path& file, fs::file_time_type changedBefore) {
    file_calls::RemoveStaleEntries(
        FolderOf(file), Prefix(file), changedBefore,
        [&](const Name& name) { return IsTemporaryFileName(file, name); });
}
