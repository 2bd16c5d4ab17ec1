// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file's temporary files on Windows, with the names of the
// POSIX build, so that both builds know each other's leftovers. Dates are
// compared as the file system keeps them, in FILETIME ticks of the system
// clock that stamps files.
#include "settings/TemporaryFiles.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t RandomPart = 6;

// FILETIME counts 100 ns ticks from 1601; the system clock counts from 1970.
constexpr std::int64_t TicksFrom1601To1970 = 116444736000000000;
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;

std::wstring Prefix(const fs::path& file) {
    return L"." + file.filename().wstring() + L".kestrune-save-";
}

fs::path FolderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

bool IsLetterOrDigit(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9');
}

bool IsTemporaryFileName(const fs::path& file, const std::wstring& name) {
    const std::wstring prefix = Prefix(file);
    return name.size() == prefix.size() + RandomPart && name.starts_with(prefix) &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       IsLetterOrDigit);
}

fs::file_time_type FileTimeOf(const FILETIME& time) {
    const std::int64_t ticks =
        (static_cast<std::int64_t>(time.dwHighDateTime) << 32 | time.dwLowDateTime) -
        TicksFrom1601To1970;
    const std::chrono::sys_time<Ticks> sys{Ticks(ticks)};
    return std::chrono::time_point_cast<fs::file_time_type::duration>(
        std::chrono::file_clock::from_sys(sys));
}

struct CloseSearch {
    void operator()(HANDLE search) const { ::FindClose(search); }
};

}  // namespace

fs::path TemporaryFileTemplate(const fs::path& file) {
    return FolderOf(file) / (Prefix(file) + std::wstring(RandomPart, L'X'));
}

fs::file_time_type FileClockNow() {
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    return FileTimeOf(now);
}

// Every file in the settings folder is the user's own (the folder lies in
// the user's profile), so no owner is compared here. Nor is a lock: a save
// holds its temporary file open without sharing while it writes and flushes
// it, so no deletion takes it then, and the age given keeps it from its
// close to its replacement.
void RemoveStaleTemporaryFiles(const fs::path& file, fs::file_time_type changedBefore) {
    const fs::path folder = FolderOf(file);
    WIN32_FIND_DATAW found{};
    const HANDLE search =
        ::FindFirstFileExW((folder / (Prefix(file) + L"*")).c_str(), FindExInfoBasic, &found,
                           FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    const std::unique_ptr<void, CloseSearch> closer(search);
    do {
        const DWORD notPlain =
            FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;
        if (IsTemporaryFileName(file, found.cFileName) &&
            (found.dwFileAttributes & notPlain) == 0 &&
            FileTimeOf(found.ftLastWriteTime) < changedBefore) {
            ::DeleteFileW((folder / found.cFileName).c_str());
        }
    } while (::FindNextFileW(search, &found) != 0);
}
