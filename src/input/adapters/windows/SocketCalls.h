// SPDX-License-Identifier: GPL-3.0-or-later
// The calls under SocketHandle on Windows: Winsock 2 (ws2_32), sockets are
// SOCKETs and errors are Winsock's codes. posix/SocketCalls.h is the POSIX
// half; the build puts one of the two folders on the include path.
#pragma once

#include <winsock2.h>
#include <ws2tcpip.h>

#include <cstddef>

namespace socket_calls {

using Native = SOCKET;
constexpr Native NoSocket = INVALID_SOCKET;

// Starts Winsock 2.2 the first time a socket is needed and gives that
// start's outcome ever after: 0, or its error. It stays started until the
// program ends.
inline int Start() {
    static const int outcome = [] {
        WSADATA data;
        return ::WSAStartup(MAKEWORD(2, 2), &data);
    }();
    return outcome;
}

inline int LastError() {
    return ::WSAGetLastError();
}

// A non-blocking TCP socket that no child process inherits.
inline Native Open(int family) {
    const Native socket = ::WSASocketW(family, SOCK_STREAM, IPPROTO_TCP, nullptr, 0,
                                       WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
    u_long nonBlocking = 1;
    if (socket != INVALID_SOCKET && ::ioctlsocket(socket, FIONBIO, &nonBlocking) != 0) {
        const int error = ::WSAGetLastError();
        ::closesocket(socket);
        ::WSASetLastError(error);
        return INVALID_SOCKET;
    }
    return socket;
}

inline void Close(Native socket) {
    ::closesocket(socket);
}

// The errors of a non-blocking connect whose attempt goes on.
inline bool InProgress(int error) {
    return error == WSAEWOULDBLOCK || error == WSAEINPROGRESS;
}

// Whether the socket's connect attempt has ended, asked without waiting:
// select() counts a connected socket as writable and a failed attempt as
// an exception (WSAPoll reports no failed attempt).
inline bool AttemptEnded(Native socket) {
    fd_set writable;
    FD_ZERO(&writable);
    FD_SET(socket, &writable);
    fd_set failed;
    FD_ZERO(&failed);
    FD_SET(socket, &failed);
    timeval now{0, 0};
    return ::select(0, nullptr, &writable, &failed, &now) > 0;
}

// The error of an attempt that took too long.
constexpr int TimedOut = WSAETIMEDOUT;

inline bool WouldBlock(int error) {
    return error == WSAEWOULDBLOCK;
}

inline bool Interrupted(int error) {
    return error == WSAEINTR;
}

inline long Receive(Native socket, char* into, std::size_t most) {
    return ::recv(socket, into, static_cast<int>(most), 0);
}

}  // namespace socket_calls
