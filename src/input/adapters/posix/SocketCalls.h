// SPDX-License-Identifier: GPL-3.0-or-later
// The calls under SocketHandle on POSIX systems: sockets are descriptors
// and errors are errno values. windows/SocketCalls.h is the Winsock half;
// the build puts one of the two folders on the include path.
#pragma once

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace socket_calls {

using Native = int;
constexpr Native NoSocket = -1;

// Nothing needs starting before the first socket.
inline int Start() {
    return 0;
}

inline int LastError() {
    return errno;
}

// A non-blocking TCP socket that no child process inherits.
inline Native Open(int family) {
    return ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP);
}

inline void Close(Native socket) {
    ::close(socket);
}

// The errors of a non-blocking connect whose attempt goes on; an
// interrupted one goes on too.
inline bool InProgress(int error) {
    return error == EINPROGRESS || error == EINTR;
}

// Whether the socket's connect attempt has ended, asked without waiting:
// it is writable once connected, and reports an error once failed.
inline bool AttemptEnded(Native socket) {
    pollfd watched{socket, POLLOUT, 0};
    return ::poll(&watched, 1, 0) > 0;
}

// The error of an attempt that took too long.
constexpr int TimedOut = ETIMEDOUT;

inline bool WouldBlock(int error) {
    return error == EAGAIN || error == EWOULDBLOCK;
}

inline bool Interrupted(int error) {
    return error == EINTR;
}

inline long Receive(Native socket, char* into, std::size_t most) {
    return ::recv(socket, into, most, 0);
}

}  // namespace socket_calls
