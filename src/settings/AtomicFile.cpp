// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/AtomicFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>
#include <utility>
#include <vector>

#include "settings/TemporaryFiles.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(int error, const std::string& what) {
    throw std::system_error(error, std::generic_category(), what);
}

// Closes a descriptor when it goes out of scope.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return fd_; }
    // Closes now and tells whether the close succeeded.
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

// Removes the temporary file unless the replacement went through.
class TemporaryFile {
  public:
    explicit TemporaryFile(std::string path) : path_(std::move(path)) {}
    ~TemporaryFile() {
        if (!kept_) {
            ::unlink(path_.c_str());
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::string& Path() const { return path_; }
    void Keep() { kept_ = true; }

  private:
    std::string path_;
    bool kept_ = false;
};

void MakeFolder(const fs::path& dir) {
    struct stat st {};
    if (::stat(dir.c_str(), &st) == 0) {
        if (!S_ISDIR(st.st_mode)) {
            Fail(ENOTDIR, "cannot use " + dir.string() + " as the settings folder");
        }
        return;
    }
    if (errno != ENOENT) {
        Fail(errno, "cannot reach the folder " + dir.string());
    }
    const fs::path parent = dir.parent_path();
    if (!parent.empty() && parent != dir) {
        MakeFolder(parent);
    }
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        Fail(errno, "cannot create the folder " + dir.string());
    }
}

void WriteAll(int fd, std::string_view content, const std::string& path) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail(errno, "cannot write " + path);
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
}

// Gives the new file the owner of the file it replaces. Only a process that
// may give files away (root) can keep another user's file theirs; any other
// refuses to take a file of another user over. A group that cannot be kept
// leaves the user's own, which is the safe side.
void KeepOwner(int fd, const struct stat& old, const std::string& file) {
    struct stat made {};
    if (::fstat(fd, &made) != 0) {
        Fail(errno, "cannot read the owner of the new " + file);
    }
    if (made.st_uid != old.st_uid) {
        if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
            Fail(errno, file + " belongs to another user, and the new file cannot keep that owner");
        }
    } else if (made.st_gid != old.st_gid) {
        [[maybe_unused]] const int kept = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
}

// Makes the rename itself durable. The new file is already in place when
// this runs, so a folder that cannot be flushed does not undo the save.
void FlushFolder(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

FileContent ReadFileUpTo(const fs::path& file, std::size_t maxBytes) {
    // Non-blocking so that a named pipe at the path cannot stall the caller.
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.Get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return {};
        }
        Fail(errno, "cannot open " + file.string());
    }
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0) {
        Fail(errno, "cannot read " + file.string());
    }
    if (!S_ISREG(st.st_mode)) {
        Fail(EINVAL, file.string() + " is not a regular file");
    }
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        return {FileContent::Found::TooLarge, {}};
    }
    std::string content;
    std::vector<char> buffer(16384);
    for (;;) {
        const ssize_t got = ::read(fd.Get(), buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail(errno, "cannot read " + file.string());
        }
        if (got == 0) {
            return {FileContent::Found::Text, std::move(content)};
        }
        content.append(buffer.data(), static_cast<std::size_t>(got));
        // The file has grown since the fstat.
        if (content.size() > maxBytes) {
            return {FileContent::Found::TooLarge, {}};
        }
    }
}

void ReplaceFileAtomically(const fs::path& file, std::string_view content,
                           const fs::path& keepOldAs) {
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    MakeFolder(dir.lexically_normal());

    std::string pattern = TemporaryFileTemplate(file).string();
    FileDescriptor fd(::mkostemp(pattern.data(), O_CLOEXEC));
    if (fd.Get() < 0) {
        Fail(errno, "cannot create a temporary file in " + dir.string());
    }
    TemporaryFile temporary(pattern);
    // Held until the new file is in place, so that the cleanup of another
    // instance leaves this file alone. Best effort: where there are no
    // locks, the file's age keeps it.
    const FileDescriptor lock(::fcntl(fd.Get(), F_DUPFD_CLOEXEC, 0));
    if (lock.Get() >= 0) {
        ::flock(lock.Get(), LOCK_EX | LOCK_NB);
    }

    struct stat old {};
    if (::stat(file.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        KeepOwner(fd.Get(), old, file.string());
        // Best effort: a file that cannot take the old permissions stays
        // private to the user, which is the safe side.
        ::fchmod(fd.Get(), old.st_mode & 07777);
    }
    WriteAll(fd.Get(), content, temporary.Path());
    if (::fsync(fd.Get()) != 0) {
        Fail(errno, "cannot flush " + temporary.Path());
    }
    if (!fd.Close()) {
        Fail(errno, "cannot write " + temporary.Path());
    }
    bool kept = false;
    if (!keepOldAs.empty()) {
        kept = ::rename(file.c_str(), keepOldAs.c_str()) == 0;
        // A file that has gone meanwhile leaves nothing to keep.
        if (!kept && errno != ENOENT) {
            Fail(errno, "cannot keep " + file.string() + " as " + keepOldAs.string());
        }
    }
    if (::rename(temporary.Path().c_str(), file.c_str()) != 0) {
        const int error = errno;
        if (kept) {
            ::rename(keepOldAs.c_str(), file.c_str());
        }
        Fail(error, "cannot replace " + file.string());
    }
    temporary.Keep();
    FlushFolder(dir);
}
