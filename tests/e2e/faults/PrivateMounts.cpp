// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrivateMounts.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

// Gives the process mounts of its own, to be hidden, filled or made read-only. This one string is
// the state the free functions share: empty means the mounts are granted, and it starts non-empty,
// so MountPrivateSharedMemory does nothing until EnterPrivateMountNamespace has succeeded.
std::string& Refusal() {
    static std::string reason = "the private mount namespace was never asked for";
    return reason;
}

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

bool WriteProcFile(const char* path, const std::string& text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    // The kernel takes an ID map in a single write, so a short write counts as failure.
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return written;
}

// A user namespace in which this user is itself and holds the rights over
// the mount namespace made with it.
bool EnterUserAndMountNamespace() {
    // Read before unshare, since until the maps are written the new namespace reports the overflow
    // IDs instead.
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
        return false;
    }
    // Inside ID, outside ID, count: user 1000 gives "1000 1000 1".
    const std::string uidMap = std::to_string(uid) + " " + std::to_string(uid) + " 1";
    const std::string gidMap = std::to_string(gid) + " " + std::to_string(gid) + " 1";
    // The order matters: without privileges, gid_map can be written only after setgroups is
    // denied.
    return WriteProcFile("/proc/self/uid_map", uidMap) &&
           WriteProcFile("/proc/self/setgroups", "deny") &&
           WriteProcFile("/proc/self/gid_map", gidMap);
}

}  // namespace

void EnterPrivateMountNamespace() {
    // The plain unshare needs CAP_SYS_ADMIN; the fallback does not, but fails in a process that
    // already has several threads.
    if (::unshare(CLONE_NEWNS) != 0 && !EnterUserAndMountNamespace()) {
        Refusal() = std::string("no private mount namespace (") + std::strerror(errno) + ")";
        return;
    }
    // Mounts made from here on must not travel back to the system's namespace.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        Refusal() = std::string("cannot make the mounts private (") + std::strerror(errno) + ")";
        return;
    }
    Refusal().clear();
}

void MountPrivateSharedMemory() {
    if (!MountsRefused().empty()) {
        return;
    }
    // Mode 1777 lets every user create files but delete only their own, as is usual for /dev/shm.
    if (::mount("kestrune-shm", "/dev/shm", "tmpfs", MS_NOSUID | MS_NODEV, "mode=1777") != 0) {
        Refusal() =
            std::string("cannot mount a tmpfs over /dev/shm (") + std::strerror(errno) + ")";
    }
}

const std::string& MountsRefused() {
    return Refusal();
}

TinyFileSystem::TinyFileSystem(const std::filesystem::path& at, std::size_t bytes)
    : at_(at), bytes_(bytes) {
    // tmpfs rounds the size up to whole pages, so 1000 bytes become 4096 where pages are 4 KiB.
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
    if (::mount("kestrune-tiny", at_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) !=
        0) {
        Fail("cannot mount a tmpfs at " + at_.string());
    }
}

// A lazy unmount succeeds even while files in it are still open.
TinyFileSystem::~TinyFileSystem() {
    ::umount2(at_.c_str(), MNT_DETACH);
}

void TinyFileSystem::MakeReadOnly() {
    const std::string options = "size=" + std::to_string(bytes_);
    // A remount replaces the flags, so the first mount's are repeated. It fails while a file there
    // is open for writing.
    if (::mount(nullptr, at_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV,
                options.c_str()) != 0) {
        Fail("cannot make " + at_.string() + " read-only");
    }
}

void TinyFileSystem::Fill() {
    const std::string filler = (at_ / "filler").string();
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        Fail("cannot create " + filler);
    }
    const std::vector<char> block(512, 'x');
    // Halves from 512 down to 1 each time a write falls short, so the last gap is filled too.
    for (std::size_t size = block.size(); size > 0; size /= 2) {
        while (::write(fd, block.data(), size) == static_cast<ssize_t>(size)) {
        }
    }
    ::close(fd);
}

// Both paths must exist. The covered file is only hidden, and shows again after the unmount.
BoundFile::BoundFile(const std::filesystem::path& from, const std::filesystem::path& over)
    : over_(over) {
    if (::mount(from.c_str(), over_.c_str(), nullptr, MS_BIND, nullptr) != 0) {
        Fail("cannot put " + from.string() + " over " + over_.string());
    }
}

BoundFile::~BoundFile() {
    ::umount2(over_.c_str(), MNT_DETACH);
}
