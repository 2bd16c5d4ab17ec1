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

    // The addresses to try for the host, in order, without looking up any
    // name: "localhost" gives the loopback addresses, IPv4 first; any other
    // host must be a numeric address. None when the host is neither; `error`
    // then holds the resolver's code, else 0.
    static std::vector<SocketAddress> Addresses(const std::string& host, std::uint16_t port,
                                                int& error);
    // The error of an attempt given up because it took too long.
    static int TimedOut();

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
