// SPDX-License-Identifier: GPL-3.0-or-later
// The calls under the settings file's atomic replacement and its temporary
// files on POSIX systems: files are descriptors and errors are errno
// values. windows/FileCalls.h is the Windows half; the build puts one of
// the two folders on the include path.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace file_calls {

using Native = int;
constexpr Native NoFile = -1;

[[noreturn]] inline void Fail(int error, const std::string& what) {
    throw std::system_error(error, std::generic_category(), what);
}

inline int LastError() {
    return errno;
}

// The errors of a path where nothing is.
inline bool Missing(int error) {
    return error == ENOENT || error == ENOTDIR;
}

constexpr int NotAFolder = ENOTDIR;
constexpr int NotAFile = EINVAL;

inline bool Close(Native fd) {
    return ::close(fd) == 0;
}

inline void Remove(const std::filesystem::path& path) {
    ::unlink(path.c_str());
}

enum class Entry { Folder, Other, Missing, Unreachable };

inline Entry EntryAt(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        return S_ISDIR(st.st_mode) ? Entry::Folder : Entry::Other;
    }
    return errno == ENOENT ? Entry::Missing : Entry::Unreachable;
}

// A new folder is private to the user. One made meanwhile counts as made.
inline bool MakeFolder(const std::filesystem::path& dir) {
    return ::mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST;
}

// Non-blocking so that a named pipe at the path cannot stall the caller.
inline Native OpenToRead(const std::filesystem::path& file) {
    return ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
}

inline bool IsRegularFile(Native fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

inline bool SizeOf(Native fd, std::uintmax_t& size) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        return false;
    }
    size = static_cast<std::uintmax_t>(st.st_size);
    return true;
}

// The bytes read, 0 at the end, negative on an error.
inline long Read(Native fd, char* into, std::size_t most) {
    for (;;) {
        const ssize_t got = ::read(fd, into, most);
        if (got >= 0 || errno != EINTR) {
            return static_cast<long>(got);
        }
    }
}

// The bytes written, negative on an error.
inline long Write(Native fd, const char* from, std::size_t most) {
    for (;;) {
        const ssize_t written = ::write(fd, from, most);
        if (written >= 0 || errno != EINTR) {
            return static_cast<long>(written);
        }
    }
}

// A new file named after the mkstemp template, open for writing and
// private to the user; its name goes to path.
inline Native CreateTemporary(const std::filesystem::path& pattern, std::filesystem::path& path) {
    std::string name = pattern.string();
    const Native fd = ::mkostemp(name.data(), O_CLOEXEC);
    path = name;
    return fd;
}

// A second descriptor of the temporary file, locked and held until the new
// file is in place, so that the cleanup of another instance leaves the
// file alone. Best effort: where there are no locks, the file's age keeps
// it.
inline Native LockAgainstCleanup(Native fd) {
    const Native lock = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (lock >= 0) {
        ::flock(lock, LOCK_EX | LOCK_NB);
    }
    return lock;
}

// Gives the new file the owner and permissions of the file it replaces.
// Only a process that may give files away (root) can keep another user's
// file theirs; any other refuses to take a file of another user over. A
// group that cannot be kept leaves the user's own, and permissions that
// cannot be taken leave the file private to the user: the safe side.
inline void TakeOwnerAndMode(Native fd, const std::filesystem::path& file) {
    struct stat old {};
    if (::stat(file.c_str(), &old) != 0 || !S_ISREG(old.st_mode)) {
        return;
    }
    struct stat made {};
    if (::fstat(fd, &made) != 0) {
        Fail(errno, "cannot read the owner of the new " + file.string());
    }
    if (made.st_uid != old.st_uid) {
        if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
            Fail(errno, file.string() +
                            " belongs to another user, and the new file cannot keep that owner");
        }
    } else if (made.st_gid != old.st_gid) {
        [[maybe_unused]] const int kept = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
    ::fchmod(fd, old.st_mode & 07777);
}

inline bool Flush(Native fd) {
    return ::fsync(fd) == 0;
}

inline bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

// Renames without replacing anything: fails, with an error Taken tells,
// when something is at the new name. A file system that cannot rename so
// gets a hard link, which fails the same way on a name that is taken.
inline bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
    if (::link(from.c_str(), to.c_str()) != 0) {
        return false;
    }
    ::unlink(from.c_str());
    return true;
}

inline bool Taken(int error) {
    return error == EEXIST;
}

// Puts the flushed temporary file in the file's place.
inline bool PutInPlace(const std::filesystem::path& temporary, const std::filesystem::path& file) {
    return Rename(temporary, file);
}

// Makes the rename itself durable. The new file is already in place when
// this runs, so a folder that cannot be flushed does not undo the save.
inline void FlushFolder(const std::filesystem::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

inline std::filesystem::file_time_type FileTimeOf(const timespec& time) {
    const std::chrono::sys_time<std::chrono::nanoseconds> sys{
        std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec)};
    return std::chrono::time_point_cast<std::filesystem::file_time_type::duration>(
        std::chrono::file_clock::from_sys(sys));
}

inline std::filesystem::file_time_type Now() {
    // The coarse clock is the one the kernel stamps files with.
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return FileTimeOf(now);
}

// Removes the entry when it is a regular file of this user changed before
// the moment that no save holds locked: it is opened first, so that what
// is checked is what goes.
inline void RemoveIfStale(int folder, const char* name,
                          std::filesystem::file_time_type changedBefore) {
    const int fd =
        ::openat(folder, name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        return;
    }
    struct stat opened {};
    struct stat named {};
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid() &&
        FileTimeOf(opened.st_mtim) < changedBefore && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_dev == opened.st_dev && named.st_ino == opened.st_ino) {
        ::unlinkat(folder, name, 0);
    }
    ::close(fd);
}

struct CloseFolder {
    void operator()(DIR* folder) const { ::closedir(folder); }
};

// Removes the stale entries of the folder whose names start with the
// prefix and that ours accepts.
template <typename Ours>
void RemoveStaleEntries(const std::filesystem::path& folder,
                        const std::filesystem::path::string_type& /*prefix*/,
                        std::filesystem::file_time_type changedBefore, Ours ours) {
    const std::unique_ptr<DIR, CloseFolder> entries(::opendir(folder.c_str()));
    if (!entries) {
        return;
    }
    const int fd = ::dirfd(entries.get());
    while (const dirent* entry = ::readdir(entries.get())) {
        if (ours(std::filesystem::path::string_type(entry->d_name))) {
            RemoveIfStale(fd, entry->d_name, changedBefore);
        }
    }
}

}  // namespace file_calls
