// SPDX-License-Identifier: GPL-3.0-or-later
// The other end for the tests of the socket adapter: a TCP server of plain
// blocking system sockets on 127.0.0.1, at a port the system picks, for one
// connection.
#pragma once

#include <string>

#include "SocketCalls.h"

class LoopbackPeer {
  public:
    // Listens; a test that uses a peer that could not fails.
    LoopbackPeer();
    ~LoopbackPeer();
    LoopbackPeer(const LoopbackPeer&) = delete;
    LoopbackPeer& operator=(const LoopbackPeer&) = delete;

    const std::string& Port() const { return port_; }
    // Takes the connection a client has made; waits for one.
    bool Accept();
    // Sends all of the bytes on the connection; false when it cannot.
    bool Send(const std::string& bytes);
    // Closes the connection: the client reads its end.
    void Hangup();
    // Closes the listener: connecting to Port() is refused from then on.
    void StopListening();

  private:
    socket_calls::Native listener_ = socket_calls::NoSocket;
    socket_calls::Native connection_ = socket_calls::NoSocket;
    std::string port_;
};
