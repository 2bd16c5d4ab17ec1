// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file on Windows: bounded reads, and replacement through a
// temporary file in the same folder that is flushed and then put in place
// by ReplaceFileW (which keeps the replaced file's attributes and security)
// or, for a new file and when the old one is kept under another name, by
// MoveFileExW with write-through.
#include "settings/AtomicFile.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "settings/TemporaryFiles.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(DWORD error, const std::string& what) {
    throw std::system_error(static_cast<int>(error), std::system_category(), what);
}

// Closes a handle when it goes out of scope.
class Handle {
  public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    Handle(Handle&& other) noexcept : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) {}
    ~Handle() {
        if (Valid()) {
            ::CloseHandle(handle_);
        }
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return handle_; }
    // Closes now and tells whether the close succeeded.
    bool Close() {
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return ::CloseHandle(handle) != 0;
    }

  private:
    HANDLE handle_;
};

// Removes the temporary file unless the replacement went through.
class TemporaryFile {
  public:
    explicit TemporaryFile(fs::path path) : path_(std::move(path)) {}
    ~TemporaryFile() {
        if (!kept_) {
            ::DeleteFileW(path_.c_str());
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const fs::path& Path() const { return path_; }
    void Keep() { kept_ = true; }

  private:
    fs::path path_;
    bool kept_ = false;
};

bool Missing(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

void MakeFolder(const fs::path& dir) {
    const DWORD attributes = ::GetFileAttributesW(dir.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            Fail(ERROR_DIRECTORY, "cannot use " + dir.string() + " as the settings folder");
        }
        return;
    }
    const DWORD error = ::GetLastError();
    if (!Missing(error)) {
        Fail(error, "cannot reach the folder " + dir.string());
    }
    const fs::path parent = dir.parent_path();
    if (!parent.empty() && parent != dir) {
        MakeFolder(parent);
    }
    if (::CreateDirectoryW(dir.c_str(), nullptr) == 0 && ::GetLastError() != ERROR_ALREADY_EXISTS) {
        Fail(::GetLastError(), "cannot create the folder " + dir.string());
    }
}

// A new file beside the settings file, open for writing, named after
// TemporaryFileTemplate with its six characters drawn at random.
Handle CreateTemporary(const fs::path& file, fs::path& path) {
    static constexpr std::wstring_view Characters =
        L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::uniform_int_distribution<std::size_t> pick(0, Characters.size() - 1);
    const std::wstring pattern = TemporaryFileTemplate(file).native();
    const std::size_t first = pattern.find_last_not_of(L'X') + 1;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::wstring name = pattern;
        for (std::size_t i = first; i < name.size(); ++i) {
            name[i] = Characters[pick(random)];
        }
        path = name;
        Handle handle(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
        if (handle.Valid()) {
            return handle;
        }
        if (::GetLastError() != ERROR_FILE_EXISTS && ::GetLastError() != ERROR_ALREADY_EXISTS) {
            break;
        }
    }
    Fail(::GetLastError(), "cannot create a temporary file in " + path.parent_path().string());
}

void WriteAll(HANDLE handle, std::string_view content, const fs::path& path) {
    while (!content.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(content.size(), 1 << 20));
        DWORD written = 0;
        if (::WriteFile(handle, content.data(), chunk, &written, nullptr) == 0) {
            Fail(::GetLastError(), "cannot write " + path.string());
        }
        content.remove_prefix(written);
    }
}

bool Moved(const fs::path& from, const fs::path& to) {
    return ::MoveFileExW(from.c_str(), to.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

// Puts the flushed temporary file in the settings file's place.
void PutInPlace(const fs::path& temporary, const fs::path& file) {
    if (::GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES &&
        ::ReplaceFileW(file.c_str(), temporary.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                       nullptr, nullptr) != 0) {
        return;
    }
    // No file there yet (or it went away meanwhile), or one that
    // ReplaceFileW cannot take: a rename that reaches the disk before it
    // returns.
    if (!Moved(temporary, file)) {
        Fail(::GetLastError(), "cannot replace " + file.string());
    }
}

// Moves the old file to keepOldAs, then the temporary file in its place; a
// failure of the second move puts the old file back.
void PutInPlaceKeeping(const fs::path& temporary, const fs::path& file, const fs::path& keepOldAs) {
    const bool kept = Moved(file, keepOldAs);
    // A file that has gone meanwhile leaves nothing to keep.
    if (!kept && !Missing(::GetLastError())) {
        Fail(::GetLastError(), "cannot keep " + file.string() + " as " + keepOldAs.string());
    }
    if (!Moved(temporary, file)) {
        const DWORD error = ::GetLastError();
        if (kept) {
            Moved(keepOldAs, file);
        }
        Fail(error, "cannot replace " + file.string());
    }
}

}  // namespace

FileContent ReadFileUpTo(const fs::path& file, std::size_t maxBytes) {
    const DWORD attributes = ::GetFileAttributesW(file.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        if (Missing(error)) {
            return {};
        }
        Fail(error, "cannot open " + file.string());
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        Fail(ERROR_INVALID_PARAMETER, file.string() + " is not a regular file");
    }
    Handle handle(::CreateFileW(file.c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle.Valid()) {
        const DWORD error = ::GetLastError();
        if (Missing(error)) {
            return {};
        }
        Fail(error, "cannot open " + file.string());
    }
    if (::GetFileType(handle.Get()) != FILE_TYPE_DISK) {
        Fail(ERROR_INVALID_PARAMETER, file.string() + " is not a regular file");
    }
    LARGE_INTEGER size{};
    if (::GetFileSizeEx(handle.Get(), &size) == 0) {
        Fail(::GetLastError(), "cannot read " + file.string());
    }
    if (static_cast<std::uint64_t>(size.QuadPart) > maxBytes) {
        return {FileContent::Found::TooLarge, {}};
    }
    std::string content;
    std::vector<char> buffer(16384);
    for (;;) {
        DWORD got = 0;
        if (::ReadFile(handle.Get(), buffer.data(), static_cast<DWORD>(buffer.size()), &got,
                       nullptr) == 0) {
            Fail(::GetLastError(), "cannot read " + file.string());
        }
        if (got == 0) {
            return {FileContent::Found::Text, std::move(content)};
        }
        content.append(buffer.data(), got);
        // The file has grown since its size was taken.
        if (content.size() > maxBytes) {
            return {FileContent::Found::TooLarge, {}};
        }
    }
}

void ReplaceFileAtomically(const fs::path& file, std::string_view content,
                           const fs::path& keepOldAs) {
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    MakeFolder(dir.lexically_normal());

    fs::path path;
    Handle handle = CreateTemporary(file, path);
    TemporaryFile temporary(path);
    WriteAll(handle.Get(), content, temporary.Path());
    if (::FlushFileBuffers(handle.Get()) == 0) {
        Fail(::GetLastError(), "cannot flush " + temporary.Path().string());
    }
    if (!handle.Close()) {
        Fail(::GetLastError(), "cannot write " + temporary.Path().string());
    }
    if (keepOldAs.empty()) {
        PutInPlace(temporary.Path(), file);
    } else {
        PutInPlaceKeeping(temporary.Path(), file, keepOldAs);
    }
    temporary.Keep();
}
