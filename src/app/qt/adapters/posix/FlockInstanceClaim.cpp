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
#include <string>
#include <utility>
#include <vector>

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

// Why the folder is no place for the claim, as the end of a sentence that
// names it; empty when it is one.
std::string RefusalOf(const FlockInstanceClaim::Place& place) {
    struct stat status {};
    if (::lstat(place.folder.c_str(), &status) != 0 && errno == ENOENT && place.make) {
        std::filesystem::path folder;
        for (const auto& part : place.folder) {
            folder /= part;
            if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
                break;
            }
        }
    }
    if (::lstat(place.folder.c_str(), &status) != 0) {
        return std::string("cannot be reached (") + std::strerror(errno) + ")";
    }
    if (S_ISLNK(status.st_mode)) {
        return "is a symbolic link";
    }
    if (!S_ISDIR(status.st_mode)) {
        return "is not a folder";
    }
    if (status.st_uid != ::geteuid()) {
        return "is not this user's own";
    }
    if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        return "is writable by others";
    }
    return {};
}

// The byte a close request sends before it hangs up.
constexpr char CloseByte = 'C';

// Whether a program listens on the socket; reached when the connection
// went through. A close request sends its byte on that connection.
bool Answers(const std::filesystem::path& socketFile, bool& reached,
             InstanceRequest request = InstanceRequest::Raise) {
    const std::optional<sockaddr_un> address = AddressOf(socketFile);
    if (!address) {
        return false;
    }
    // Not blocking: a holder that takes no requests leaves the asker waiting
    // for nothing.
    const int connection = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (connection < 0) {
        return false;
    }
    reached =
        ::connect(connection, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0;
    // A full backlog: someone listens there.
    const bool answers = reached || errno == EAGAIN;
    if (reached && request == InstanceRequest::Close) {
        reached = ::send(connection, &CloseByte, 1, MSG_NOSIGNAL) == 1;
    }
    ::close(connection);
    return answers;
}

// What a taken connection asks: the close byte, or a hang-up (or, from an
// asker that neither sends nor hangs up within a second, nothing more) for
// the window.
InstanceRequest RequestOn(int connection) {
    pollfd readable{connection, POLLIN, 0};
    char byte = 0;
    if (::poll(&readable, 1, 1000) == 1 && ::recv(connection, &byte, 1, 0) == 1 &&
        byte == CloseByte) {
        return InstanceRequest::Close;
    }
    return InstanceRequest::Raise;
}

}  // namespace

FlockInstanceClaim::FlockInstanceClaim(std::vector<Place> places, const std::string& key)
    : places_(std::move(places)), key_(key) {}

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

bool FlockInstanceClaim::Take() {
    if (places_.empty()) {
        return true;
    }
    std::vector<std::filesystem::path> own;
    std::string refusals;
    for (const Place& place : places_) {
        const std::string refused = RefusalOf(place);
        if (!refused.empty()) {
            refusals += (refusals.empty() ? "" : ", ") + place.folder.string() + " " + refused;
            continue;
        }
        own.push_back(place.folder);
        if (lock_ >= 0) {
            continue;
        }
        const std::filesystem::path lockFile = place.folder / (key_ + ".lock");
        const int lock =
            ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600);
        if (lock < 0) {
            refusals += (refusals.empty() ? "" : ", ") + lockFile.string() + " cannot be opened (" +
                        std::strerror(errno) + ")";
            continue;
        }
        if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(lock);
            if (error == EWOULDBLOCK) {
                socketFile_ = place.folder / (key_ + ".socket");
                return false;
            }
            refusals += (refusals.empty() ? "" : ", ") + lockFile.string() + " takes no lock (" +
                        std::strerror(error) + ")";
            continue;
        }
        lock_ = lock;
        socketFile_ = place.folder / (key_ + ".socket");
    }
    // A holder whose lock file was removed, or that claimed in another of
    // the places, still answers on its socket.
    for (const std::filesystem::path& folder : own) {
        const std::filesystem::path socketFile = folder / (key_ + ".socket");
        if (Answers(socketFile, knocked_)) {
            CloseIfOpen(lock_);
            socketFile_ = socketFile;
            return false;
        }
    }
    if (lock_ < 0) {
        trouble_ = "no place of this user's own takes the claim (" + refusals + ")";
        return true;
    }
    OpenRequests();
    return true;
}

void FlockInstanceClaim::OpenRequests() {
    const std::optional<sockaddr_un> address = AddressOf(socketFile_);
    if (!address) {
        return;
    }
    // A socket left by a holder that ended without removing it.
    ::unlink(socketFile_.c_str());
    listening_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listening_ >= 0 &&
        (::bind(listening_, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0 ||
         ::listen(listening_, 4) != 0)) {
        CloseIfOpen(listening_);
    }
}

bool FlockInstanceClaim::AskHolder(InstanceRequest request) {
    if (knocked_ && request == InstanceRequest::Raise) {
        return true;
    }
    bool reached = false;
    Answers(socketFile_, reached, request);
    return reached;
}

void FlockInstanceClaim::Listen(std::function<void(InstanceRequest)> asked) {
    std::array<int, 2> ends{};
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

void FlockInstanceClaim::Serve(const std::function<void(InstanceRequest)>& asked) {
    std::array<pollfd, 2> watched{pollfd{listening_, POLLIN, 0}, pollfd{stopRead_, POLLIN, 0}};
    while (true) {
        if (::poll(watched.data(), watched.size(), -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        if (watched[1].revents != 0) {
            return;
        }
        const int connection = ::accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) {
            continue;
        }
        if (FromThisUser(connection)) {
            const InstanceRequest request = RequestOn(connection);
            ::close(connection);
            asked(request);
        } else {
            ::close(connection);
        }
    }
}

std::unique_ptr<InstanceClaim> MakeInstanceClaim(const std::filesystem::path& settingsFile) {
    std::vector<FlockInstanceClaim::Place> places;
    if (!settingsFile.empty()) {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        if (runtime != nullptr && std::filesystem::path(runtime).is_absolute()) {
            places.push_back({runtime, false});
        }
        places.push_back({settingsFile.parent_path(), true});
    }
    return std::make_unique<FlockInstanceClaim>(std::move(places), InstanceKey(settingsFile));
}
