// SPDX-License-Identifier: GPL-3.0-or-later
// One TCP client socket of the operating system that never blocks, closed
// with its handle. Error codes are the socket layer's own and never 0:
// errno values on POSIX systems, Winsock's codes on Windows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One address of a host, as the socket layer takes it.
struct SocketAddress {
    int family = 0;
    std::vector<unsigned char> bytes;
};

class SocketHandle {
  public:
    // What one read found: `count` bytes, nothing yet, or the end of the
    // connection (the other side closed it, or it failed).
    enum class Outcome { Bytes, Nothing, End };
    struct Read {
        Outcome outcome;
        std::size_t count;
    };

    SocketHandle() = default;
    ~SocketHandle();
    SocketHandle(const SocketHandle&) = delete;
    SocketHandle& operator=(const SocketHandle&) = delete;

    // The addresses of the host for a port given as a number, in the order
    // to try them. None when the host has none; `error` then holds the
    // resolver's code, else 0. The name is looked up while this waits.
    static std::vector<SocketAddress> Resolve(const std::string& host, const std::string& port,
                                              int& error);

    // Opens a socket for the address's family, closing the one open before:
    // 0, or the error.
    int Open(const SocketAddress& address);
    // Starts connecting the open socket to the address: 0 while the attempt
    // goes on (the socket turns writable when it ends), else the error.
    int Connect(const SocketAddress& address);
    // Whether the attempt has ended, asked without waiting.
    bool AttemptEnded() const;
    // The outcome of the attempt once the socket has turned writable: 0
    // when it is connected, else the error.
    int ConnectResult() const;
    // Up to `most` of the bytes received, into `into`, without waiting.
    Read Receive(char* into, std::size_t most);
    // Closes the socket; does nothing when none is open.
    void Close();

    // The socket to watch for readiness while one is open.
    std::intptr_t Descriptor() const { return descriptor_; }

    // Descriptor() when no socket is open.
    static constexpr std::intptr_t NoDescriptor = -1;

  private:
    std::intptr_t descriptor_ = NoDescriptor;
};
