// SPDX-License-Identifier: GPL-3.0-or-later
#include "LoopbackPeer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>

namespace {

// A send to a client that has gone fails instead of ending the tests.
#ifdef MSG_NOSIGNAL
constexpr int SendFlags = MSG_NOSIGNAL;
#else
constexpr int SendFlags = 0;
#endif

// Takes the socket by reference and clears it after closing, so a second call does nothing. The
// destructor relies on this when a test has already hung up or stopped listening.
void CloseIfOpen(socket_calls::Native& socket) {
    if (socket != socket_calls::NoSocket) {
        socket_calls::Close(socket);
        socket = socket_calls::NoSocket;
    }
}

}  // namespace

// Plays one end of a TCP connection on this machine: the constructor listens, Accept takes the
// client, Send and Hangup act on that connection. A failure here is reported to gtest and leaves
// the port text unset.
LoopbackPeer::LoopbackPeer() {
    if (socket_calls::Start() != 0) {
        ADD_FAILURE() << "no sockets";
        return;
    }
    listener_ = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    // The zeroed port asks the system for any free one, which getsockname reads back after the
    // bind.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ == socket_calls::NoSocket ||
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listener_, 1) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ADD_FAILURE() << "no listener on 127.0.0.1: error " << socket_calls::LastError();
        CloseIfOpen(listener_);
        return;
    }
    port_ = std::to_string(ntohs(address.sin_port));
}

LoopbackPeer::~LoopbackPeer() {
    Hangup();
    StopListening();
}

bool LoopbackPeer::Accept() {
    // Waits until a client connects.
    connection_ = ::accept(listener_, nullptr, nullptr);
    return connection_ != socket_calls::NoSocket;
}

bool LoopbackPeer::Send(const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // send may take fewer bytes than offered, so the loop goes on from what was taken. The cap
        // keeps the length within an int: 100000 bytes are offered as 65536 first.
        const int chunk = static_cast<int>(std::min<std::size_t>(bytes.size() - sent, 65536));
        const auto count = ::send(connection_, bytes.data() + sent, chunk, SendFlags);
        if (count <= 0) {
            return false;
        }
        sent += static_cast<std::size_t>(count);
    }
    return true;
}

void LoopbackPeer::Hangup() {
    CloseIfOpen(connection_);
}

void LoopbackPeer::StopListening() {
    CloseIfOpen(listener_);
}
