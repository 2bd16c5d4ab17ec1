// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/adapters/posix/FlockInstanceClaim.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "app/InstanceKey.h"
#include "app/qt/adapters/SystemInstanceClaim.h"

namespace {

// The socket's address, when its path fits one.
std::optional<sockaddr_un> AddressOf(const std::filesystem::path& file) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string& path = file.native();
    // The path needs room for its terminating zero: with Linux's 108-byte sun_path, 107 characters
    // fit and 108 do not.
    if (path.size() >= sizeof address.sun_path) {
        return std::nullopt;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

void CloseIfOpen(int& descriptor) {
    if (descriptor >= 0) {
        ::close(descriptor);
        // Marks the descriptor as closed, so that a second call can't close a number the system
        // has since given to another file.
        descriptor = -1;
    }
}

// A connection from another user is no request.
bool FromThisUser(int connection) {
    ucred peer{};
    socklen_t size = sizeof peer;
    // The kernel reports the user the peer had when it connected; a failed query counts as another
    // user.
    return ::getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           peer.uid == ::getuid();
}

}  // namespace

FlockInstanceClaim::FlockInstanceClaim(const std::filesystem::path& folder, const std::string& key)
    : lockFile_(folder / (key + ".lock")), socketFile_(folder / (key + ".socket")) {}

// The thread is joined first, because it polls and accepts on listening_ until it ends.
FlockInstanceClaim::~FlockInstanceClaim() {
    StopListening();
    // Only the instance that bound the socket removes it; one that was refused the lock leaves the
    // holder's socket alone.
    if (listening_ >= 0) {
        // Gone before the lock, so that no later holder's socket is taken.
        ::unlink(socketFile_.c_str());
        CloseIfOpen(listening_);
    }
    CloseIfOpen(lock_);
}

// Gives false only when another holder has the lock; other failures count as taken, so they don't
// keep the program from starting.
bool FlockInstanceClaim::Take() {
    // An empty folder leaves a bare file name without a parent: no lock is made, and Listen later
    // finds no socket and does nothing.
    if (lockFile_.parent_path().empty()) {
        return true;
    }
    // O_CLOEXEC keeps the lock out of programs started from here; an inherited descriptor would
    // hold it after this process had ended.
    lock_ = ::open(lockFile_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock_ < 0) {
        // Where no lock can be made, nothing can be shared either.
        return true;
    }
    if (::flock(lock_, LOCK_EX | LOCK_NB) != 0) {
        // Read before the close, which may change errno.
        const bool held = errno == EWOULDBLOCK;
        CloseIfOpen(lock_);
        return !held;
    }
    const std::optional<sockaddr_un> address = AddressOf(socketFile_);
    // The lock alone makes the claim; without a socket, requests just can't reach this holder.
    if (!address) {
        return true;
    }
    // A socket left by a holder that ended without removing it.
    ::unlink(socketFile_.c_str());
    // Not blocking, so that accept4 returns if a connection has gone between the poll and the
    // accept.
    listening_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listening_ >= 0 &&
        (::bind(listening_, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0 ||
         ::listen(listening_, 4) != 0)) {
        CloseIfOpen(listening_);
    }
    return true;
}

// The connection itself is the whole request; no bytes are sent.
bool FlockInstanceClaim::AskHolderToRaise() {
    const std::optional<sockaddr_un> address = AddressOf(socketFile_);
    if (!address) {
        return false;
    }
    // Not blocking: a holder that takes no requests leaves the asker waiting
    // for nothing.
    const int connection = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (connection < 0) {
        return false;
    }
    // Succeeds as soon as the connection is queued, so true means that a listening socket was
    // reached, not that the listener has run yet.
    const bool reached =
        ::connect(connection, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0;
    ::close(connection);
    return reached;
}

// Needs a Take that bound the socket. asked runs on the server thread, not on the caller's.
void FlockInstanceClaim::Listen(std::function<void()> asked) {
    std::array<int, 2> ends{};
    // The pipe is made last, so the earlier refusals leave no descriptors behind.
    if (listening_ < 0 || server_.joinable() || ::pipe2(ends.data(), O_CLOEXEC) != 0) {
        return;
    }
    stopRead_ = ends[0];
    stopWrite_ = ends[1];
    server_ = std::thread([this, asked = std::move(asked)] { Serve(asked); });
}

void FlockInstanceClaim::StopListening() {
    if (!server_.joinable()) {
        return;
    }
    // The byte wakes the poll in Serve. The descriptors are closed only after the join, since the
    // thread still watches them. Not to be called from the listener: the thread can't join itself.
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(stopWrite_, &byte, 1);
    server_.join();
    CloseIfOpen(stopRead_);
    CloseIfOpen(stopWrite_);
}

void FlockInstanceClaim::Serve(const std::function<void()>& asked) {
    std::array<pollfd, 2> watched{pollfd{listening_, POLLIN, 0}, pollfd{stopRead_, POLLIN, 0}};
    while (true) {
        if (::poll(watched.data(), watched.size(), -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        // Tested before the socket, so a stop wins over connections still queued.
        if (watched[1].revents != 0) {
            return;
        }
        const int connection = ::accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) {
            continue;
        }
        const bool request = FromThisUser(connection);
        ::close(connection);
        if (request) {
            asked();
        }
    }
}

namespace {

// $XDG_RUNTIME_DIR, or else a folder of this user's own in the temporary
// folder, made private; empty when neither can be had.
std::filesystem::path RuntimeFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // A relative value is passed over, as it would name another folder for each working directory.
    if (runtime != nullptr && std::filesystem::path(runtime).is_absolute()) {
        return runtime;
    }
    std::error_code failed;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(failed);
    if (failed) {
        return {};
    }
    // For user 1000 and /tmp this is /tmp/kestrune-1000. The result of mkdir is not needed: the
    // folder often exists already, and the test below decides.
    std::filesystem::path own = temporary / ("kestrune-" + std::to_string(::getuid()));
    ::mkdir(own.c_str(), 0700);
    // Only a real folder of this user's that nobody else may enter.
    struct stat status {};
    // lstat doesn't follow a symbolic link, so a link is refused as no folder. Mode 0755 leaves
    // 055 under the mask and is refused; 0700 leaves 0.
    if (::lstat(own.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) ||
        status.st_uid != ::getuid() || (status.st_mode & 077) != 0) {
        return {};
    }
    return own;
}

}  // namespace

std::unique_ptr<InstanceClaim> MakeInstanceClaim(const std::filesystem::path& settingsFile) {
    const std::filesystem::path folder = settingsFile.empty() ? "" : RuntimeFolder();
    return std::make_unique<FlockInstanceClaim>(folder, InstanceKey(settingsFile));
}
