// SPDX-License-Identifier: GPL-3.0-or-later
// The calls under the settings file's atomic replacement and its temporary
// files on Windows: files are handles and errors are system error codes.
// A flushed temporary file is put in place by ReplaceFileW (which keeps the
// replaced file's attributes and security) or, for a new file and when the
// old one is kept under another name, by MoveFileExW with write-through.
// Dates are compared as the file system keeps them, in FILETIME ticks of
// the system clock that stamps files.
#pragma once

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

namespace file_calls {

using Native = HANDLE;
inline const Native NoFile = INVALID_HANDLE_VALUE;

[[noreturn]] inline void Fail(DWORD error, const std::string& what) {
    throw std::system_error(static_cast<int>(error), std::system_category(), what);
}

inline DWORD LastError() {
    return ::GetLastError();
}

// The errors of a path where nothing is.
inline bool Missing(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

constexpr DWORD NotAFolder = ERROR_DIRECTORY;
constexpr DWORD NotAFile = ERROR_INVALID_PARAMETER;

inline bool Close(Native handle) {
    return ::CloseHandle(handle) != 0;
}

inline void Remove(const std::filesystem::path& path) {
    ::DeleteFileW(path.c_str());
}

enum class Entry { Folder, Other, Missing, Unreachable };

inline Entry EntryAt(const std::filesystem::path& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? Entry::Folder : Entry::Other;
    }
    return Missing(::GetLastError()) ? Entry::Missing : Entry::Unreachable;
}

// One made meanwhile counts as made.
inline bool MakeFolder(const std::filesystem::path& dir) {
    return ::CreateDirectoryW(dir.c_str(), nullptr) != 0 ||
           ::GetLastError() == ERROR_ALREADY_EXISTS;
}

// A folder is no file to read: it fails as one.
inline Native OpenToRead(const std::filesystem::path& file) {
    const DWORD attributes = ::GetFileAttributesW(file.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        ::SetLastError(NotAFile);
        return NoFile;
    }
    return ::CreateFileW(file.c_str(), GENERIC_READ,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

inline bool IsRegularFile(Native handle) {
    return ::GetFileType(handle) == FILE_TYPE_DISK;
}

inline bool SizeOf(Native handle, std::uintmax_t& size) {
    LARGE_INTEGER got{};
    if (::GetFileSizeEx(handle, &got) == 0) {
        return false;
    }
    size = static_cast<std::uintmax_t>(got.QuadPart);
    return true;
}

// The bytes read, 0 at the end, negative on an error.
inline long Read(Native handle, char* into, std::size_t most) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(most, 1 << 20));
    DWORD got = 0;
    return ::ReadFile(handle, into, chunk, &got, nullptr) == 0 ? -1 : static_cast<long>(got);
}

// The bytes written, negative on an error.
inline long Write(Native handle, const char* from, std::size_t most) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(most, 1 << 20));
    DWORD written = 0;
    return ::WriteFile(handle, from, chunk, &written, nullptr) == 0 ? -1
                                                                    : static_cast<long>(written);
}

// A new file named after the mkstemp template with its six characters drawn
// at random, open for writing; its name goes to path.
inline Native CreateTemporary(const std::filesystem::path& pattern, std::filesystem::path& path) {
    static constexpr std::wstring_view Characters =
        L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::uniform_int_distribution<std::size_t> pick(0, Characters.size() - 1);
    const std::wstring& text = pattern.native();
    const std::size_t first = text.find_last_not_of(L'X') + 1;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::wstring name = text;
        for (std::size_t i = first; i < name.size(); ++i) {
            name[i] = Characters[pick(random)];
        }
        path = name;
        const HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                            FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            return handle;
        }
        if (::GetLastError() != ERROR_FILE_EXISTS && ::GetLastError() != ERROR_ALREADY_EXISTS) {
            break;
        }
    }
    return NoFile;
}

// No lock: a save holds its temporary file open without sharing while it
// writes and flushes it, so no deletion takes it then, and its age keeps it
// from its close to its replacement.
inline Native LockAgainstCleanup(Native /*handle*/) {
    return NoFile;
}

// ReplaceFileW keeps the replaced file's attributes and security.
inline void TakeOwnerAndMode(Native /*handle*/, const std::filesystem::path& /*file*/) {}

inline bool Flush(Native handle) {
    return ::FlushFileBuffers(handle) != 0;
}

inline bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    return ::MoveFileExW(from.c_str(), to.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

// Renames without replacing anything: fails, with an error Taken tells,
// when something is at the new name.
inline bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    return ::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH) != 0;
}

inline bool Taken(DWORD error) {
    return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS;
}

// Puts the flushed temporary file in the file's place.
inline bool PutInPlace(const std::filesystem::path& temporary, const std::filesystem::path& file) {
    if (::GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES &&
        ::ReplaceFileW(file.c_str(), temporary.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                       nullptr, nullptr) != 0) {
        return true;
    }
    // No file there yet (or it went away meanwhile), or one that
    // ReplaceFileW cannot take: a rename that reaches the disk before it
    // returns.
    return Rename(temporary, file);
}

// The rename went to the disk with the move.
inline void FlushFolder(const std::filesystem::path& /*dir*/) {}

// FILETIME counts 100 ns ticks from 1601; the system clock counts from 1970.
constexpr std::int64_t TicksFrom1601To1970 = 116444736000000000;
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;

inline std::filesystem::file_time_type FileTimeOf(const FILETIME& time) {
    const std::int64_t ticks =
        (static_cast<std::int64_t>(time.dwHighDateTime) << 32 | time.dwLowDateTime) -
        TicksFrom1601To1970;
    const std::chrono::sys_time<Ticks> sys{Ticks(ticks)};
    return std::chrono::time_point_cast<std::filesystem::file_time_type::duration>(
        std::chrono::file_clock::from_sys(sys));
}

inline std::filesystem::file_time_type Now() {
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    return FileTimeOf(now);
}

struct CloseSearch {
    void operator()(HANDLE search) const { ::FindClose(search); }
};

// Removes the plain files of the folder whose names start with the prefix,
// that ours accepts and that were changed before the moment. Every file in
// the settings folder is the user's own (the folder lies in the user's
// profile), so no owner is compared here; nor is a lock (see
// LockAgainstCleanup).
template <typename Ours>
void RemoveStaleEntries(const std::filesystem::path& folder,
                        const std::filesystem::path::string_type& prefix,
                        std::filesystem::file_time_type changedBefore, Ours ours) {
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileExW((folder / (prefix + L"*")).c_str(), FindExInfoBasic,
                                             &found, FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    const std::unique_ptr<void, CloseSearch> closer(search);
    do {
        const DWORD notPlain =
            FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;
        if (ours(std::wstring(found.cFileName)) && (found.dwFileAttributes & notPlain) == 0 &&
            FileTimeOf(found.ftLastWriteTime) < changedBefore) {
            ::DeleteFileW((folder / found.cFileName).c_str());
        }
    } while (::FindNextFileW(search, &found) != 0);
}

}  // namespace file_calls
