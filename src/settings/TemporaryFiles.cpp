// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/TemporaryFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

// Names the temporary files that stand beside a file during its replacement and clears away
// leftovers. The template and the name test share the prefix and this length, so a file made from
// the template is recognised later. The cleanup picks folder entries by name and then checks each
// through an open descriptor before it removes the name.
constexpr std::size_t RandomPart = 6;

std::string Prefix(const fs::path& file) {
    return "." + file.filename().string() + ".kestrune-save-";
}

fs::path FolderOf(const fs::path& file) {
    // A bare file name has no parent path, and an empty folder name cannot be opened, so the
    // current folder is named outright.
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

bool IsLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

fs::file_time_type FileTimeOf(const timespec& time) {
    // The file clock may count from another epoch than the system clock, so the stamp is converted
    // and its count is not reused as it is.
    const std::chrono::sys_time<std::chrono::nanoseconds> sys{
        std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec)};
    return std::chrono::time_point_cast<fs::file_time_type::duration>(
        std::chrono::file_clock::from_sys(sys));
}

bool IsTemporaryFileName(const fs::path& file, const std::string& name) {
    const std::string prefix = Prefix(file);
    // For KESTRUN.json the prefix has 28 characters, so only names of 34 pass. The length is
    // tested first, which keeps the iterator below within the name.
    return name.size() == prefix.size() + RandomPart && name.starts_with(prefix) &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       IsLetterOrDigit);
}

struct CloseFolder {
    void operator()(DIR* folder) const { ::closedir(folder); }
};

// Removes the entry when it is a stale temporary file of this user that no
// save holds: it is opened first, so that what is checked is what goes.
void RemoveIfStale(int folder, const char* name, fs::file_time_type changedBefore) {
    // The type is not known before the open: O_NOFOLLOW refuses a symbolic link, and O_NONBLOCK
    // keeps a named pipe from stalling the call.
    const int fd =
        ::openat(folder, name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        return;
    }
    struct stat opened {};
    struct stat named {};
    // The order matters: the name is looked up again only once the lock is held, and equal device
    // and inode numbers show that it still leads to the file that was checked.
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid() &&
        FileTimeOf(opened.st_mtim) < changedBefore && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_dev == opened.st_dev && named.st_ino == opened.st_ino) {
        ::unlinkat(folder, name, 0);
    }
    ::close(fd);
}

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
    // This descriptor belongs to the folder stream, which closes it; it must not be closed
    // separately.
    const int fd = ::dirfd(folder.get());
    while (const dirent* entry = ::readdir(folder.get())) {
        if (IsTemporaryFileName(file, entry->d_name)) {
            RemoveIfStale(fd, entry->d_name, changedBefore);
        }
    }
}
