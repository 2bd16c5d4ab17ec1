// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/TemporaryFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t RandomPart = 6;

std::string Prefix(const fs::path& file) {
    return "." + file.filename().string() + ".";
}

fs::path FolderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

bool IsLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

fs::file_time_type FileTimeOf(const timespec& time) {
    const std::chrono::sys_time<std::chrono::nanoseconds> sys{
        std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec)};
    return std::chrono::time_point_cast<fs::file_time_type::duration>(
        std::chrono::file_clock::from_sys(sys));
}

bool IsTemporaryFileName(const fs::path& file, const std::string& name) {
    const std::string prefix = Prefix(file);
    return name.size() == prefix.size() + RandomPart && name.starts_with(prefix) &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       IsLetterOrDigit);
}

struct CloseFolder {
    void operator()(DIR* folder) const { ::closedir(folder); }
};

}  // namespace

fs::path TemporaryFileTemplate(const fs::path& file) {
    return FolderOf(file) / (Prefix(file) + std::string(RandomPart, 'X'));
}

fs::file_time_type FileClockNow() {
    // The coarse clock is the one the kernel stamps files with.
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return FileTimeOf(now);
}

void RemoveStaleTemporaryFiles(const fs::path& file, fs::file_time_type changedBefore) {
    const std::unique_ptr<DIR, CloseFolder> folder(::opendir(FolderOf(file).c_str()));
    if (!folder) {
        return;
    }
    const int fd = ::dirfd(folder.get());
    while (const dirent* entry = ::readdir(folder.get())) {
        const std::string name = entry->d_name;
        struct stat st {};
        if (!IsTemporaryFileName(file, name) ||
            ::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            continue;
        }
        if (S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            FileTimeOf(st.st_mtim) < changedBefore) {
            ::unlinkat(fd, name.c_str(), 0);
        }
    }
}
